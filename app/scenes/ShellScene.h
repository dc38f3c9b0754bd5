#pragma once
// The shell room's names and autosave look-ups, shared by its build (ShellScene.cpp) and its
// autoplay script (ShellSceneAutoplay.cpp).
#include <filesystem>
#include <optional>

namespace quillow {
class World;
}

namespace quillow::app {

class AutoplayDriver;

namespace shell {

inline constexpr const char* LANGUAGE_MENU = "Language";
inline constexpr const char* DEVICE_MENU = "ShieldHarmonica";

// The run's autosave file.
std::filesystem::path AutosavePath(World& world);
// When the autosave was last written, if it is there.
std::optional<std::filesystem::file_time_type> AutosaveStamp(const std::filesystem::path& path);
std::optional<std::filesystem::file_time_type> AutosaveStamp(World& world);

// Plays the shell with keys and mouse clicks only; true once the credits have run to their end.
bool Autoplay(AutoplayDriver& driver);

}  // namespace shell
}  // namespace quillow::app
