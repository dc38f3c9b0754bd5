#include "platform/core/FileIO.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace quillow {

namespace fs = std::filesystem;

std::optional<std::string> ReadWholeFile(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(buffer).str();
}

namespace {

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

fs::path TemporaryName(const fs::path& folder, const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  return folder / (target.filename().string() + "." + std::to_string(::getpid()) + "." +
                   std::to_string(counter.fetch_add(1)) + ".tmp");
}

bool WriteAll(int fd, std::string_view contents) {
  const char* data = contents.data();
  std::size_t left = contents.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

bool WriteFileAtomically(const fs::path& target, std::string_view contents, const fs::path& stagingFolder,
                         std::string* error) {
  std::error_code ec;
  fs::create_directories(stagingFolder, ec);
  if (ec) {
    SetError(error, "cannot create " + stagingFolder.string() + ": " + ec.message());
    return false;
  }
  if (fs::is_directory(target, ec)) {
    SetError(error, target.string() + " is a folder");
    return false;
  }
  const fs::path temp = TemporaryName(stagingFolder, target);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    SetError(error, "cannot write " + temp.string() + ": " + std::strerror(errno));
    return false;
  }
  const bool written = WriteAll(fd, contents) && ::fsync(fd) == 0;
  const int writeErrno = errno;
  ::close(fd);
  if (!written) {
    fs::remove(temp, ec);
    SetError(error, "cannot write " + temp.string() + ": " + std::strerror(writeErrno));
    return false;
  }
  std::error_code renameError;
  fs::rename(temp, target, renameError);
  if (renameError) {
    fs::remove(temp, ec);  // its own code: the reason for the failure is the rename's
    SetError(error, "cannot replace " + target.string() + ": " + renameError.message());
    return false;
  }
  SyncFolder(target.parent_path().empty() ? fs::path(".") : target.parent_path());
  return true;
}

bool CopyFileAtomically(const fs::path& source, const fs::path& target, const fs::path& stagingFolder,
                        std::string* error) {
  auto contents = ReadWholeFile(source);
  if (!contents) {
    SetError(error, "cannot read " + source.string());
    return false;
  }
  return WriteFileAtomically(target, *contents, stagingFolder, error);
}

}  // namespace quillow
