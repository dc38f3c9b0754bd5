/*
 * Offers a conversation's options through a menu and runs the action list of the chosen one.
 * Interact fills the menu's numbered elements, giving each a click list whose single action calls
 * ChooseOption, which closes the menu through TurnOff and starts the option's list. active_
 * records that this conversation opened the menu, so TurnOff does nothing otherwise.
 */
#include "platform/framework/Conversation.h"

#include "platform/core/World.h"
#include "platform/framework/Framework.h"

namespace quillow {

namespace {

// The click of one option's element, kept as a one-action list on the element.
class ActionChooseDialogueOption : public Action {
 public:
  ActionChooseDialogueOption(Ref<Conversation> conversation, int option)
      : conversation_(std::move(conversation)), option_(option) {
    category = ActionCategory::Engine;
    title = "Choose dialogue option";
  }
  float Run() override {
    if (Conversation* conversation = conversation_.Get()) conversation->ChooseOption(option_);
    return 0;
  }

 private:
  Ref<Conversation> conversation_;
  int option_;
};

}  // namespace

void Conversation::Interact() {
  Framework& framework = GetWorld().Get<Framework>();
  Menu* menu = framework.Menus().Find(MENU);
  if (!menu) {
    GetWorld().Log().Warning("Conversation '" + GetGameObject().Name() + "': there is no menu \"Conversation\"");
    return;
  }
  std::size_t next = 0;
  for (int i = 1;; ++i) {
    MenuElement* element = menu->GetElementWithName(OPTION_ELEMENT + std::to_string(i));
    // The first missing number ends the loop, so the elements must be numbered from 1 without
    // gaps.
    if (!element) break;
    while (next < options.size() && !options[next].isOn) ++next;
    if (next >= options.size()) {
      element->isVisible = false;
      element->clickActionList = nullptr;
      continue;
    }
    const Option& option = options[next];
    element->isVisible = true;
    element->label = option.label;
    for (const auto& [language, text] : option.translations) element->SetLabel(language, text);
    auto click = std::make_shared<ActionListAsset>("Dialogue option");
    click->actionListType = ActionListType::RunInBackground;
    // The action keeps the index in options, not the element's number: with option 1 off, the
    // second element shows option 2 and calls ChooseOption(2).
    click->Add<ActionChooseDialogueOption>(Ref<Conversation>(*this), static_cast<int>(next));
    element->clickActionList = std::move(click);
    ++next;
  }
  active_ = true;
  if (!menu->TurnOn()) menu->Recalculate();
}

void Conversation::TurnOff() {
  if (!active_) return;
  active_ = false;
  if (Menu* menu = GetWorld().Get<Framework>().Menus().Find(MENU)) menu->TurnOff();
}

void Conversation::ChooseOption(int index) {
  if (index < 0 || index >= static_cast<int>(options.size())) return;
  // The menu must go off before the list runs: that list may start this conversation again, and a
  // later TurnOff would close the newly opened menu.
  TurnOff();
  if (auto list = options[static_cast<std::size_t>(index)].actionList)
    GetWorld().Get<Framework>().ActionLists().Run(list);
}

bool Conversation::IsActive() const { return active_; }

void Conversation::OnDestroy() { TurnOff(); }

}  // namespace quillow
