#pragma once
// Whole-file reads and writes. Writes replace the target in one step: the text goes to a temporary
// file in a staging folder on the same file system and is renamed over the target, so a crash or
// a full disk leaves either the old file or the new one, never a half-written mix.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quillow {

// The file's bytes, or nothing if it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Writes contents to target through a temporary file in stagingFolder (created if missing).
// On failure the target is left as it was, the temporary file is removed and error says why.
// The file is the owner's only (0600): saves, screenshots, reports and logs hold the player's
// name, the system's user name and pictures of the screen.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view contents,
                         const std::filesystem::path& stagingFolder, std::string* error = nullptr);

// Creates the folder and any missing parent as the owner's only (0700); folders already there are
// left as they are. True when the folder is there at the end.
bool CreatePrivateFolders(const std::filesystem::path& folder, std::string* error = nullptr);

// Removes the temporary files of writes that never finished (their process ended, or this one
// failed to clear them): a crash part-way through a write leaves one in the staging folder.
// Files of other live processes and files of any other name are left alone. Links are never
// followed: a staging folder that is a link is left alone, and so is a link inside it.
void RemoveAbandonedTemporaryFiles(const std::filesystem::path& stagingFolder);

// Copies source over target the same way: the target is replaced only by a complete copy.
bool CopyFileAtomically(const std::filesystem::path& source, const std::filesystem::path& target,
                        const std::filesystem::path& stagingFolder, std::string* error = nullptr);

namespace detail {
// The close() a write ends with; tests put a failing one in to see a fault disks rarely give.
using CloseFunction = int (*)(int);
CloseFunction& CloseForWrites();
}  // namespace detail

}  // namespace quillow
