#include "game/bugreport/BugReportFormLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace quillow {

namespace {

// 9 mm at the 160 dpi the form's text sizes were chosen for.
constexpr float DESIGN_TOUCH_PIXELS = 56.7f;
// The screen lines the form's text sizes were chosen for.
constexpr float DESIGN_LINES = 1080;

// The part (fractions) of a parent rectangle, as a rectangle.
Rect Part(const Rect& parent, Vector2 min, Vector2 max) {
  return {parent.x + min.x * parent.width, parent.y + min.y * parent.height, (max.x - min.x) * parent.width,
          (max.y - min.y) * parent.height};
}

void Anchor(GameObject* object, const Rect& rect, const Rect& parent) {
  if (!object) return;
  RectTransform& rt = RectTransform::Ensure(*object);
  rt.SetAnchors({(rect.x - parent.x) / parent.width, (rect.y - parent.y) / parent.height},
                {(rect.XMax() - parent.x) / parent.width, (rect.YMax() - parent.y) / parent.height});
}

float Smallest(const Rect& r) { return std::min(r.width, r.height); }

}  // namespace

BugReportFormLayout::Placed BugReportFormLayout::Take(const Ref<GameObject>& object) const {
  Placed placed{object, {0, 0}, {1, 1}};
  if (GameObject* o = object.Get()) {
    const RectTransform& rt = RectTransform::Ensure(*o);
    placed.designMin = rt.AnchorMin();
    placed.designMax = rt.AnchorMax();
  }
  return placed;
}

void BugReportFormLayout::Bind(Pieces pieces) {
  toggle_ = Take(pieces.toggle);
  form_ = Take(pieces.form);
  heading_ = Take(pieces.heading);
  playerName_ = Take(pieces.playerName);
  title_ = Take(pieces.title);
  description_ = Take(pieces.description);
  reportType_ = Take(pieces.reportType);
  screenshot_ = Take(pieces.screenshot);
  send_ = Take(pieces.send);
  slots_.clear();
  paints_.clear();
  removes_.clear();
  for (const auto& o : pieces.slots) slots_.push_back(Take(o));
  for (const auto& o : pieces.paints) paints_.push_back(Take(o));
  for (const auto& o : pieces.removes) removes_.push_back(Take(o));
  texts_.clear();
  for (Text* text : GetGameObject().GetComponentsInChildren<Text>(true))
    texts_.push_back(
        {text, text->FontSize(), text->ResizeTextForBestFit(), text->ResizeTextMinSize(), text->ResizeTextMaxSize()});
  screenChanged_ = GetWorld().Screen().Changed.Subscribe([this] { Apply(); });
  Apply();
}

void BugReportFormLayout::SetToggleDesign(Vector2 min, Vector2 max) {
  toggle_.designMin = min;
  toggle_.designMax = max;
  Apply();
}

void BugReportFormLayout::OnDestroy() { screenChanged_.Reset(); }

bool BugReportFormLayout::DesignFits(const Rect& safe, float touch) const {
  if (touch <= 0) return true;
  if (Smallest(Part(safe, toggle_.designMin, toggle_.designMax)) < touch) return false;
  const Rect form = Part(safe, form_.designMin, form_.designMax);
  std::vector<const Placed*> controls{&playerName_, &title_, &description_, &reportType_, &screenshot_, &send_};
  for (const auto* group : {&paints_, &removes_})
    for (const Placed& p : *group) controls.push_back(&p);
  return std::all_of(controls.begin(), controls.end(),
                     [&](const Placed* p) { return Smallest(Part(form, p->designMin, p->designMax)) >= touch; });
}

void BugReportFormLayout::Apply() {
  const ScreenInfo& screen = GetWorld().Screen();
  const Vector2 size{static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
  if (size.x <= 0 || size.y <= 0) return;
  const Rect safe = screen.SafeArea();
  const float touch = screen.TouchTargetPixels();

  if (DesignFits(safe, touch)) ApplyDesign(safe, size);
  else ApplyTouch(safe, size, touch);

  // Where the texts grow, a word that does not fit its button at the grown size is made smaller,
  // down to its design size.
  textScale_ = std::max({1.0f, touch / DESIGN_TOUCH_PIXELS, std::min(size.x, size.y) / DESIGN_LINES});
  for (const SizedText& t : texts_) {
    Text* text = t.text.Get();
    if (!text) continue;
    const int grown = static_cast<int>(std::lround(static_cast<float>(t.designSize) * textScale_));
    text->SetFontSize(grown);
    const bool fits = textScale_ > 1;
    text->SetResizeTextForBestFit(t.bestFit || fits);
    text->SetResizeTextMinSize(fits ? t.designSize : t.minSize);
    text->SetResizeTextMaxSize(fits ? grown : t.maxSize);
  }
}

void BugReportFormLayout::ApplyDesign(const Rect& safe, Vector2 screen) {
  columns_ = 0;
  // The toggle and the form are fractions of the safe area; on a screen that is all safe area
  // they keep the very anchors they were built with.
  const bool whole = safe == Rect{0, 0, screen.x, screen.y};
  for (const Placed* p : {&toggle_, &form_}) {
    GameObject* o = p->object.Get();
    if (!o) continue;
    RectTransform& rt = RectTransform::Ensure(*o);
    if (whole) {
      rt.SetAnchors(p->designMin, p->designMax);
    } else {
      const Vector2 origin{safe.x, safe.y};
      const Vector2 span{safe.width, safe.height};
      rt.SetAnchors((origin + p->designMin * span) / screen, (origin + p->designMax * span) / screen);
    }
  }
  std::vector<const Placed*> inForm{&heading_,    &playerName_, &title_, &description_,
                                    &reportType_, &screenshot_, &send_};
  for (const auto* group : {&slots_, &paints_, &removes_})
    for (const Placed& p : *group) inForm.push_back(&p);
  for (const Placed* p : inForm)
    if (GameObject* o = p->object.Get()) RectTransform::Ensure(*o).SetAnchors(p->designMin, p->designMax);
}

void BugReportFormLayout::ApplyTouch(const Rect& safe, Vector2 screenSize, float touch) {
  const Rect screen{0, 0, screenSize.x, screenSize.y};
  const float gap = std::round(std::max(8.0f, 0.12f * touch));

  // The toggle in the top right corner, a finger's height and wide enough for its words.
  const Rect designToggle = Part(safe, toggle_.designMin, toggle_.designMax);
  const float toggleWidth = std::max(designToggle.width, 2.4f * touch);
  const float toggleHeight = std::max(designToggle.height, touch);
  const Rect toggle{designToggle.XMax() - toggleWidth, designToggle.YMax() - toggleHeight, toggleWidth, toggleHeight};
  Anchor(toggle_.object.Get(), toggle, screen);

  // The form above the version line: in one column below the toggle when the safe area is
  // tall enough for it, else in two columns beside the toggle, as high as the safe area.
  const float bottom = safe.y + 0.05f * safe.height;
  const float headingHeight = 0.75f * touch;
  // One column needs the heading, five rows of buttons and fields, and at least a finger's
  // height for the description and for the screenshots.
  const float oneColumnHeight = 2 * gap + headingHeight + 7 * touch + 7 * gap;
  columns_ = toggle.y - gap - bottom >= oneColumnHeight ? 1 : 2;
  Rect form;
  if (columns_ == 1) {
    const float width = std::min(safe.width - 2 * gap, std::max(0.59f * safe.width, 8 * touch));
    const float left = std::max(safe.x + gap, std::min(safe.x + 0.03f * safe.width, safe.XMax() - gap - width));
    form = {left, bottom, width, toggle.y - gap - bottom};
  } else {
    const float left = safe.x + gap;
    form = {left, bottom, toggle.x - gap - left, safe.YMax() - gap - bottom};
  }
  Anchor(form_.object.Get(), form, screen);

  const Rect inner{form.x + gap, form.y + gap, form.width - 2 * gap, form.height - 2 * gap};
  // Rows are taken from the top of a column down.
  struct Column {
    float x, width, y;
    Rect Take(float h, float g) {
      const Rect r{x, y - h, width, h};
      y -= h + g;
      return r;
    }
  };
  const auto place = [&](const Placed& p, const Rect& r) { Anchor(p.object.Get(), r, form); };
  const auto sendRow = [&](const Rect& row) {
    const float w = std::min(row.width, std::max(0.4f * row.width, 2 * touch));
    place(send_, {row.x + (row.width - w) / 2, row.y, w, row.height});
  };

  if (columns_ == 1) {
    Column all{inner.x, inner.width, inner.YMax()};
    place(heading_, all.Take(headingHeight, gap));
    const float flexible = std::max(2 * touch, all.y - inner.y - 5 * touch - 6 * gap);
    place(playerName_, all.Take(touch, gap));
    place(title_, all.Take(touch, gap));
    place(description_, all.Take(flexible / 2, gap));
    const Rect typeRow = all.Take(touch, gap);
    const float half = (typeRow.width - gap) / 2;
    place(reportType_, {typeRow.x, typeRow.y, half, typeRow.height});
    place(screenshot_, {typeRow.XMax() - half, typeRow.y, half, typeRow.height});
    // The screenshots side by side, each with its paint and remove buttons below it.
    const Rect pictures = all.Take(flexible / 2, gap);
    const Rect buttons = all.Take(touch, gap);
    const float count = static_cast<float>(std::max<std::size_t>(1, slots_.size()));
    const float slotWidth = (pictures.width - (count - 1) * gap) / count;
    const float button = (slotWidth - gap / 2) / 2;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      const float x = pictures.x + static_cast<float>(i) * (slotWidth + gap);
      place(slots_[i], {x, pictures.y, slotWidth, pictures.height});
      if (i < paints_.size()) place(paints_[i], {x, buttons.y, button, buttons.height});
      if (i < removes_.size()) place(removes_[i], {x + slotWidth - button, buttons.y, button, buttons.height});
    }
    sendRow(all.Take(touch, gap));
    return;
  }

  const float columnWidth = (inner.width - 2 * gap) / 2;
  Column leftColumn{inner.x, columnWidth, inner.YMax()};
  Column rightColumn{inner.XMax() - columnWidth, columnWidth, inner.YMax()};
  place(heading_, leftColumn.Take(headingHeight, gap));
  place(playerName_, leftColumn.Take(touch, gap));
  place(title_, leftColumn.Take(touch, gap));
  place(reportType_, leftColumn.Take(touch, gap));
  place(description_, leftColumn.Take(std::max(touch, leftColumn.y - inner.y), gap));
  place(screenshot_, rightColumn.Take(touch, gap));
  // The screenshots one under the other, each with its paint and remove buttons beside it.
  const float count = static_cast<float>(std::max<std::size_t>(1, slots_.size()));
  const float rowHeight = std::max(touch, (rightColumn.y - inner.y - touch - gap) / count - gap);
  const float button = std::max(touch, 0.25f * columnWidth);
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const Rect row = rightColumn.Take(rowHeight, gap);
    const float pictureWidth = std::min(row.width - 2 * button - 2 * gap, rowHeight * 16 / 9);
    const float buttonsLeft = row.XMax() - 2 * button - gap;
    place(slots_[i], {buttonsLeft - gap - pictureWidth, row.y, pictureWidth, row.height});
    if (i < paints_.size()) place(paints_[i], {buttonsLeft, row.y, button, row.height});
    if (i < removes_.size()) place(removes_[i], {row.XMax() - button, row.y, button, row.height});
  }
  sendRow(rightColumn.Take(touch, gap));
}

}  // namespace quillow
