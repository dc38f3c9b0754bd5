#pragma once
// A control that shows one option of a list. A click or a submit opens the list below it on its
// own canvas over everything else, with a full-screen blocker behind it; a click on an option
// chooses it, a click anywhere else closes the list. The caption text shows the chosen option.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace quillow {

class GameObject;
class Sprite;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  struct OptionData {
    std::string text;
    std::shared_ptr<Sprite> image;
  };
  // The list's canvases sort above everything a scene sets up.
  static constexpr int LIST_SORTING_ORDER = 30000;

  UiEvent<int> onValueChanged;

  const std::vector<OptionData>& Options() const { return options_; }
  void SetOptions(std::vector<OptionData> options);
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<OptionData>& options);
  void ClearOptions();

  // The chosen option's index, brought into the list's range (0 for an empty list).
  int Value() const { return value_; }
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  // The chosen option's text, "" for an empty list.
  std::string SelectedText() const;

  Text* CaptionText() const { return captionText_.Get(); }
  void SetCaptionText(Text* caption);
  void RefreshShownValue();

  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(list_); }
  // The open list's object (its items are named "Item <index>: <text>"), or nullptr.
  GameObject* ListObject() const { return list_.Get(); }

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;
  void OnDisable() override;

 private:
  int Clamp(int value) const;
  void Choose(int index);
  // The list and the blocker behind it, hung from the control where it stands now; false when the
  // control is on no canvas.
  bool BuildList();
  void DestroyList();

  std::vector<OptionData> options_;
  int value_ = 0;
  Ref<Text> captionText_;
  Ref<GameObject> list_;
  Ref<GameObject> blocker_;
  Subscription screenChanged_;
};

}  // namespace quillow
