/*
 * Keeps the entry's text and focus, and passes edits through SetText, which cuts, stores, shows
 * and then announces the new text. Selection events switch focus on and off, and typing and
 * backspace work only between them. Leaving the selection while focused is what raises onEndEdit.
 */
#include "platform/ui/InputField.h"

#include "platform/core/Utf8.h"
#include "platform/core/World.h"
#include "platform/input/InputManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace quillow {

namespace {}  // namespace

std::string InputField::Limited(std::string text) const {
  if (characterLimit_ <= 0) return text;
  int characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only the first byte of a character counts, and the cut falls before one, so no character is
    // split: with a limit of 2, "aéb" is cut at byte 3 to "aé".
    if (Utf8::IsContinuation(text[i])) continue;
    if (++characters > characterLimit_) {
      text.resize(i);
      break;
    }
  }
  return text;
}

void InputField::SetText(std::string text) {
  text = Limited(std::move(text));
  // Comparing after the cut means that typing into a full field changes nothing and tells no
  // listener.
  if (text == text_) return;
  text_ = std::move(text);
  ShowText();
  onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string text) {
  text_ = Limited(std::move(text));
  ShowText();
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  // Setting the same text again cuts it to the new limit, and listeners hear of it only if it got
  // shorter.
  SetText(text_);
}

void InputField::SetTextComponent(Text* text) {
  textComponent_ = text;
  ShowText();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  placeholder_ = placeholder;
  ShowText();
}

void InputField::ShowText() {
  if (Text* t = textComponent_.Get()) t->SetText(text_);
  if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
}

bool InputField::AppendText(std::string_view typed) {
  if (!focused_ || !IsInteractable()) return false;
  std::string clean;
  // Line breaks end a one-line entry rather than going into it.
  for (char c : typed)
    if (c != '\n' && c != '\r') clean.push_back(c);
  SetText(text_ + clean);
  // True means the field took the input, even if the limit or dropped line breaks left the text
  // unchanged.
  return true;
}

void InputField::Backspace() {
  if (!focused_ || !IsInteractable() || text_.empty()) return;
  std::string shorter = text_;
  // Steps back to the character's first byte: "aé" is 3 bytes, so the cut moves from 2 to 1 and
  // leaves "a".
  std::size_t cut = shorter.size() - 1;
  while (cut > 0 && Utf8::IsContinuation(shorter[cut])) --cut;
  shorter.resize(cut);
  SetText(std::move(shorter));
}

void InputField::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button == PointerButton::Left) Select();
}

void InputField::OnSubmit(BaseEventData&) { Select(); }

void InputField::OnSelect(BaseEventData& eventData) {
  Selectable::OnSelect(eventData);
  focused_ = IsInteractable();
}

void InputField::OnDeselect(BaseEventData& eventData) {
  Selectable::OnDeselect(eventData);
  if (!focused_) return;
  // Focus is cleared before the listeners run, so they see the field as left and a second deselect
  // raises nothing.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::Update() {
  if (!focused_) return;
  InputManager& input = GetWorld().Get<InputManager>();
  if (input.GetKeyDown("backspace")) Backspace();
  if (input.GetKeyDown("return") || input.GetKeyDown("enter")) {
    // Gives up the selection only if this field still holds it; OnDeselect then reports the end of
    // the edit.
    if (EventSystem* es = EventSystem::Current(GetWorld()))
      if (es->CurrentSelectedGameObject() == &GetGameObject()) es->SetSelectedGameObject(nullptr);
  }
}

void InputField::OnDisable() {
  // Cleared before the base class runs, so a deselect that follows doesn't raise onEndEdit.
  focused_ = false;
  Selectable::OnDisable();
}

}  // namespace quillow
