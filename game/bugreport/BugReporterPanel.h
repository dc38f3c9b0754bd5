#pragma once
// The bug reporter as a scene lays it out: a canvas with the toggle "ShowReportBugUIToggle"
// (hidden until the player asks for it), the form (name, title, description, report type, the
// screenshot slots with their paint and remove buttons, Send), the four message panels, the
// version label, and the painter with its skin, icons and colour wheel. Sizes are fractions of
// the screen, so it fits any window. The toggle opens the form and pauses the game; closing it
// resumes.
#include <string>
#include <vector>

#include "platform/core/BuildVersion.h"
#include "platform/core/Ref.h"
#include "platform/services/trello/TrelloClient.h"

namespace quillow {

class Button;
class Canvas;
class Dropdown;
class GameObject;
class InputField;
class Painter;
class RawImage;
class Toggle;
class UIManager;
class UsageExample;
class World;

struct BugReporterSettings {
  std::string key;
  std::string token;
  std::string board = "Quillow Bugs";
  std::string trelloUrl = TrelloConfig::DEFAULT_BASE_URL;
  TrelloTimeouts timeouts;
  std::vector<std::string> reportTypes{"Bug", "Idea", "Crash"};
  std::string version = BUILD_VERSION;
  int slots = 3;
};

class BugReporterPanel {
 public:
  static constexpr int SORTING_ORDER = 500;

  struct Parts {
    Ref<UsageExample> reporter;
    Ref<UIManager> form;
    Ref<Canvas> canvas;
    Ref<Toggle> toggle;
    Ref<GameObject> formPanel;
    Ref<InputField> playerName, title, description;
    Ref<Dropdown> reportType;
    Ref<Button> screenshotButton, sendButton;
    std::vector<Ref<RawImage>> slots;
    std::vector<Ref<Button>> paintButtons, removeButtons;
    Ref<GameObject> inProgress, success, fillInForm, failure;
    Ref<Painter> painter;
  };

  // Builds the reporter's objects (call from a scene builder).
  static Parts Build(World& world, const BugReporterSettings& settings);
};

}  // namespace quillow
