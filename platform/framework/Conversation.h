#pragma once
// A conversation: a set of dialogue options offered in the framework's menu "Conversation", one
// per element "DialogueList1", "DialogueList2", ... The player clicks one; the menu goes off and
// the option's action list runs (it may speak, and may start this or another conversation again).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace quillow {

class ActionListAsset;

class Conversation : public Component {
 public:
  static constexpr const char* MENU = "Conversation";
  static constexpr const char* OPTION_ELEMENT = "DialogueList";

  struct Option {
    std::string label;
    // Labels of other languages, by language index.
    std::map<int, std::string> translations;
    std::shared_ptr<ActionListAsset> actionList;
    bool isOn = true;
  };
  std::vector<Option> options;

  // Shows the options that are on (as many as the menu has elements) and turns the menu on.
  // Without the menu nothing is shown (logged).
  void Interact();
  // Ends the conversation without a choice.
  void TurnOff();
  // What a click on the option's element does: the menu goes off, the option's list runs.
  void ChooseOption(int index);
  bool IsActive() const;

  void OnDestroy() override;

 private:
  bool active_ = false;
};

}  // namespace quillow
