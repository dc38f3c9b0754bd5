#pragma once
// A one-line text entry. It takes typed text while it is the selected object (focused): hosts
// pass keyboard text through EventSystem::SendText. Leaving it tells the onEndEdit listeners. Its text component shows
// the text, and the placeholder is shown only while the text is empty.
#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace quillow {

class Graphic;
class Text;

class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& GetText() const { return text_; }
  // Cut to the character limit; listeners hear of a change.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  // Characters (not bytes); 0 means no limit.
  int CharacterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);

  Text* TextComponent() const { return textComponent_.Get(); }
  void SetTextComponent(Text* text);
  Graphic* Placeholder() const { return placeholder_.Get(); }
  void SetPlaceholder(Graphic* placeholder);

  bool IsFocused() const { return focused_; }
  // Typed text goes in at the end while focused; false when not focused or not interactable.
  bool AppendText(std::string_view typed);
  // Removes the last character while focused.
  void Backspace();

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;
  void OnDisable() override;
  // While focused: backspace removes a character, return (or the keypad's enter) ends the edit.
  void Update() override;

 private:
  std::string Limited(std::string text) const;
  void ShowText();

  std::string text_;
  int characterLimit_ = 0;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  bool focused_ = false;
};

}  // namespace quillow
