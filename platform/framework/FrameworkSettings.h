#pragma once
// The framework's global settings: one record per run, read and written directly by the game.
#include <string>
#include <vector>

namespace quillow {

// How the player is steering the game right now. The values are fixed: the game stores and
// compares them as numbers.
enum class InputMethod { MouseAndKeyboard = 0, KeyboardOrController = 1, TouchScreen = 2 };

// "MouseAndKeyboard", "KeyboardOrController" or "TouchScreen".
const char* InputMethodName(InputMethod method);

// What a save label shows after "Save 3": nothing, the date, date and time, or a custom format.
enum class SaveTimeDisplay { DateOnly = 0, TimeAndDate = 1, None = 2, CustomFormat = 3 };

// Whether player-input movement may run.
enum class RunLock { Free, AlwaysWalk, AlwaysRun };

struct FrameworkSettings {
  // Input.
  InputMethod inputMethod = InputMethod::MouseAndKeyboard;
  // Inventory items are dragged onto hotspots rather than picked and then clicked.
  bool inventoryDragDrop = false;
  // On touch screens the first tap on a hotspot selects it and a second tap interacts.
  bool doubleTapHotspots = true;
  RunLock runLock = RunLock::Free;
  // A drag (or stick push) longer than this runs instead of walks.
  float dragRunThreshold = 0.75f;
  // Gamepad cursor speed in pixels per frame (at 60 frames a second) per unit of cursor axis.
  float gamepadCursorSpeed = 4.0f;

  // Movement. 1 means characters stop exactly on their target; 0.9 stops them within 0.1 units.
  float destinationAccuracy = 0.9f;

  // Cursor: whether the system (main) cursor may be shown, and whether it is locked.
  bool allowMainCursor = false;
  bool lockSystemCursor = true;

  // Hotspots light up this long (seconds of real time) when asked to flash.
  float hotspotFlashDuration = 1.0f;

  // Save files: prefix + "_" + ID (+ "_" + profile when profiles are on) + ".save".
  std::string saveFileName = "Quillow";
  int maxSaves = 10;
  bool takeSaveScreenshots = false;
  bool useProfiles = false;
  bool allowPlayerSwitching = false;
  SaveTimeDisplay saveTimeDisplay = SaveTimeDisplay::TimeAndDate;
  // Date-format letters as the game writes them: yyyy yy MM M dd d HH H hh h mm m ss s tt.
  std::string customSaveFormat = "dd/MM/yy hh:mm";

  // A scene shown between two rooms (and before a save's room): "" for none. The framework's
  // scene changes and loads pass through it when the world has it.
  std::string loadingSceneName;

  // The scenes in build order: a scene's build number is its index here (-1 when not listed).
  std::vector<std::string> scenesInBuild;
};

}  // namespace quillow
