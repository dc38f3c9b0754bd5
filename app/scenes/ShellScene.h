#pragma once
// The shell room's names, menus and autosave look-ups, shared by its build (ShellScene.cpp), its
// menus (ShellSceneMenus.cpp) and its autoplay script (ShellSceneAutoplay.cpp).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace quillow {
class ActionListAsset;
class GameObject;
class World;
}  // namespace quillow

namespace quillow::app {

class AutoplayDriver;

namespace shell {

inline constexpr const char* LANGUAGE_MENU = "Language";
inline constexpr const char* DEVICE_MENU = "ShieldHarmonica";
inline constexpr const char* SCREEN_STRIP = "Kew1";

// The run's autosave file.
std::filesystem::path AutosavePath(World& world);
// When the autosave was last written, if it is there.
std::optional<std::filesystem::file_time_type> AutosaveStamp(const std::filesystem::path& path);
std::optional<std::filesystem::file_time_type> AutosaveStamp(World& world);

// An action list that runs in the background.
std::shared_ptr<ActionListAsset> List(const std::string& name);
// The shell's menus (ShellSceneMenus.cpp), the device panel beside the title panel.
void BuildMenus(World& world, GameObject& titlePanel);

// Plays the shell with keys and mouse clicks only; true once the credits have run to their end.
bool Autoplay(AutoplayDriver& driver);

}  // namespace shell
}  // namespace quillow::app
