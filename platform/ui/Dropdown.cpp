/*
 * Keeps a list of options and the index of the chosen one, shows the choice in a caption and opens
 * a clickable list under the root canvas. A click or submit leads to Show, which builds the list
 * and a full-screen blocker behind it. Choosing a row goes through SetValue and then Hide, while a
 * click on the blocker only hides. The index stays inside the options, or at 0 when there are
 * none. While the list is open, a screen change rebuilds it.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/device/ScreenInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace quillow {

namespace {
// Anchors on opposite corners of the parent with no extra size make the rectangle cover the
// parent, whatever size that has.
void Stretch(RectTransform& rt) {
  rt.SetAnchors({0, 0}, {1, 1});
  rt.SetSizeDelta({0, 0});
  rt.SetAnchoredPosition({0, 0});
}

// A canvas of its own that sorts over the scene's and can be clicked.
void OwnCanvas(GameObject& object, int sortingOrder) {
  auto& canvas = object.AddComponent<Canvas>();
  canvas.SetOverrideSorting(true);
  canvas.SetSortingOrder(sortingOrder);
  object.AddComponent<GraphicRaycaster>();
}
}  // namespace

int Dropdown::Clamp(int value) const {
  // With no options the upper bound below would be -1, and std::clamp must not get a bound under
  // its lower one.
  if (options_.empty()) return 0;
  return std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::SetOptions(std::vector<OptionData> options) {
  options_ = std::move(options);
  // A shorter list can move the choice: index 5 with three new options becomes 2. onValueChanged
  // does not run for this.
  value_ = Clamp(value_);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) options_.push_back(OptionData{t, nullptr});
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::SetValue(int value) {
  const int clamped = Clamp(value);
  // Compared after clamping, so with three options and index 2 chosen, a call with 7 changes
  // nothing and notifies no one.
  if (clamped == value_) return;
  value_ = clamped;
  RefreshShownValue();
  // Invoked last, so a listener that reads the value or the caption finds the new choice.
  onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int value) {
  value_ = Clamp(value);
  RefreshShownValue();
}

std::string Dropdown::SelectedText() const {
  if (options_.empty()) return "";
  return options_[static_cast<std::size_t>(value_)].text;
}

void Dropdown::SetCaptionText(Text* caption) {
  captionText_ = caption;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (Text* caption = captionText_.Get()) caption->SetText(SelectedText());
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !IsInteractable()) return;
  Show();
}

void Dropdown::OnSubmit(BaseEventData&) {
  if (IsInteractable()) Show();
}

void Dropdown::OnDisable() {
  // The open list hangs under the root canvas and not under this control, so it has to be removed
  // here.
  Hide();
  Selectable::OnDisable();
}

void Dropdown::Show() {
  if (IsExpanded() || !IsInteractable()) return;
  if (!BuildList()) return;
  // A turned or resized screen moves the control: the open list is hung from it again at once.
  screenChanged_ = GetWorld().Screen().Changed.Subscribe([this] {
    if (!IsExpanded()) return;
    DestroyList();
    BuildList();
  });
}

bool Dropdown::BuildList() {
  const RectTransform* own = GetComponent<RectTransform>();
  Canvas* canvas = own ? own->GetCanvas() : nullptr;
  if (!canvas) return false;
  Canvas* root = canvas->RootCanvas();
  Transform& rootTransform = root->GetGameObject().GetTransform();
  World& world = GetWorld();
  const float scale = root->ScaleFactor();
  const Rect shown = own->ScreenRect();
  // The listeners below sit on objects outside this control, so they hold a Ref and check it at
  // each click instead of capturing this.
  const Ref<Dropdown> self(this);

  GameObject& blocker = world.CreateObject("Blocker", &rootTransform);
  Stretch(blocker.AddComponent<RectTransform>());
  // One below the list, so the blocker takes the clicks beside the list but not those on its rows.
  OwnCanvas(blocker, LIST_SORTING_ORDER - 1);
  blocker.AddComponent<Image>().SetColor(Color::Clear());
  blocker.AddComponent<Button>().onClick.AddListener([self] {
    if (Dropdown* d = self.Get()) d->Hide();
  });
  blocker_ = blocker;

  // The list hangs from the control's lower edge, one row of the control's height per option.
  const float itemHeight = shown.height / scale;
  GameObject& list = world.CreateObject("Dropdown List", &rootTransform);
  auto& listRect = list.AddComponent<RectTransform>();
  listRect.SetAnchors({0, 0}, {0, 0});
  // The pivot is the list's top left corner, which lands on the control's lower left one, so the
  // list extends downward.
  listRect.SetPivot({0, 1});
  listRect.SetAnchoredPosition(Vector2{shown.x, shown.y} / scale);
  // Screen pixels are divided by the scale to get canvas units: at scale 2, a control 60 pixels
  // high gives rows of 30 units, and four options make a list 120 units high.
  listRect.SetSizeDelta({shown.width / scale, itemHeight * static_cast<float>(options_.size())});
  OwnCanvas(list, LIST_SORTING_ORDER);
  list.AddComponent<Image>();
  list_ = list;

  for (std::size_t i = 0; i < options_.size(); ++i) {
    GameObject& item = world.CreateObject("Item " + std::to_string(i) + ": " + options_[i].text, &list.GetTransform());
    auto& itemRect = item.AddComponent<RectTransform>();
    itemRect.SetAnchors({0, 1}, {1, 1});
    itemRect.SetPivot({0.5f, 1});
    // Measured down from the list's top edge: with rows of 30 units, row 2 sits at -60.
    itemRect.SetAnchoredPosition({0, -itemHeight * static_cast<float>(i)});
    itemRect.SetSizeDelta({0, itemHeight});
    item.AddComponent<Image>().SetColor(static_cast<int>(i) == value_ ? Color{0.8f, 0.8f, 0.8f, 1} : Color::White());
    const int index = static_cast<int>(i);
    item.AddComponent<Button>().onClick.AddListener([self, index] {
      if (Dropdown* d = self.Get()) d->Choose(index);
    });
    GameObject& label = world.CreateObject("Item Label", &item.GetTransform());
    Stretch(label.AddComponent<RectTransform>());
    auto& text = label.AddComponent<Text>();
    text.SetText(options_[i].text);
    text.SetColor(Color::Black());
    text.SetAlignment(TextAnchor::MiddleLeft);
    // The label covers its whole row, so it must leave the clicks to the row's button.
    text.SetRaycastTarget(false);
    if (const Text* caption = captionText_.Get()) {
      text.SetFont(caption->GetFont());
      text.SetFontSize(caption->FontSize());
    }
  }
  return true;
}

void Dropdown::Hide() {
  screenChanged_.Reset();
  DestroyList();
}

// Leaves the screen subscription in place, because the rebuild after a screen change calls this
// too; only Hide ends the subscription.
void Dropdown::DestroyList() {
  if (GameObject* list = list_.Get()) GetWorld().Destroy(*list);
  if (GameObject* blocker = blocker_.Get()) GetWorld().Destroy(*blocker);
  list_.Reset();
  blocker_.Reset();
}

void Dropdown::Choose(int index) {
  // Listeners run before the list closes. Picking the row already chosen notifies no one but still
  // closes the list.
  SetValue(index);
  Hide();
}

}  // namespace quillow
