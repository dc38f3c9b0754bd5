/*
 * Runs every active OnGUI override twice a frame and turns its control calls into two lists, one
 * of controls with their rectangles and one of draw commands. In the layout pass a laid-out call
 * only adds an entry to its caller's GuiLayout; in the repaint pass the same call takes its
 * computed rectangle back with Next(). Both passes must therefore make the same laid-out calls in
 * the same order. The mouse is read once before the passes, and hot_ carries a press from frame to
 * frame by control id. Results are built in pending lists and swapped in at the end, so outside
 * the passes readers see a finished frame.
 */
#include "platform/ui/Gui.h"

#include <algorithm>
#include <exception>
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/input/InputManager.h"
#include "platform/render/Texture.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/UiPainter.h"

// The build asks the linker for this symbol, so this file (and with it the start-up registration
// below) is part of every program even when nothing else names the GUI.
extern "C" void QuillowLinkEngineStartupServices() {}

namespace quillow {

namespace {
// Every run calls OnGUI, whether or not anything asked for the GUI before the first frame.
[[maybe_unused]] const bool STARTS_WITH_EVERY_RUN = [] {
  World::AddStartupService([](World& world) {
    world.Get<Gui>();
    world.Get<UiPainter>();
  });
  return true;
}();

// Shrinks a rectangle by a style's padding: with left 4 and a horizontal sum of 8, x 10 and width
// 100 become x 14 and width 92.
Rect Inset(const Rect& r, const RectOffset& o) {
  return Rect{r.x + o.left, r.y + o.top, r.width - o.Horizontal(), r.height - o.Vertical()};
}

// Calls line(text) for each line of the text, in place.
template <class F>
void ForEachLine(std::string_view text, F line) {
  // An empty text still gives one empty line, and a trailing newline gives a last empty one: "a\n"
  // calls line twice, so CalcSize counts two lines of height.
  std::size_t start = 0;
  while (true) {
    const auto nl = text.find('\n', start);
    line(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    if (nl == std::string_view::npos) return;
    start = nl + 1;
  }
}

// A fresh command or control in place of an old one, keeping the old one's string buffers, so a
// frame that draws what the last one drew allocates nothing.
void Reset(GuiDrawCommand& c) {
  // The strings are moved out first because the assignment below replaces the whole command. That
  // assignment puts every other field back to its default, so a texture, font or uv of an old
  // command cannot show up in a new one.
  std::string styleName = std::move(c.styleName);
  std::string text = std::move(c.text);
  styleName.clear();
  text.clear();
  c = GuiDrawCommand{};
  c.styleName = std::move(styleName);
  c.text = std::move(text);
}

// Record does not set pressed, so this reset is what clears it from a reused entry.
void Reset(GuiControl& c) {
  std::string label = std::move(c.label);
  label.clear();
  c = GuiControl{};
  c.label = std::move(label);
}

// The next free entry of a list of which the first used entries belong to this frame; those behind
// are leftovers to overwrite. With 5 entries and used at 2, entry 2 is reset and returned, and
// used becomes 3. The reference holds only until the next call on the same list, which may grow
// it.
template <class T>
T& NextOf(std::vector<T>& list, std::size_t& used) {
  if (used == list.size()) list.emplace_back();
  else Reset(list[used]);
  return list[used++];
}

// Folds one more value into a hash. The order of the values matters, and overflow simply wraps, as
// the type is unsigned.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) { return (h ^ v) * 0x100000001B3ull + (h >> 29); }
}  // namespace

Gui::Gui(World& world) : world_(&world) {
  // The input manager must take the host's input from the first frame's input phase on.
  world.Get<InputManager>();
  // The hook keeps this pointer, so the Gui must stay at its address for as long as the world runs
  // frames.
  world.AddFrameHook(FramePhase::Gui, [this] { RunPasses(); });
}

// Passing nullptr goes back to the default skin. BeginCaller does the same before each OnGUI, so a
// skin never leaks into the next caller or pass.
void Gui::SetSkin(std::shared_ptr<GuiSkin> skin) { skin_ = std::move(skin); }

const std::shared_ptr<GuiSkin>& Gui::DefaultSkin() {
  // Made on first use: its backgrounds are textures, uploaded only in runs that draw a GUI.
  if (!defaultSkin_) defaultSkin_ = std::make_shared<GuiSkin>();
  return defaultSkin_;
}

GuiSkin& Gui::Skin() { return skin_ ? *skin_ : *DefaultSkin(); }

// ---- the passes ----

void Gui::TakeMouse() {
  // Read once per frame, so all callers see the same mouse even if input changes during the
  // passes. The input's y grows upwards and is flipped here.
  const InputManager& input = world_->Get<InputManager>();
  const Vector3 mouse = input.MousePosition();
  mouse_ = ScreenToGuiPoint({mouse.x, mouse.y});
  held_ = input.GetMouseButton(0);
  down_ = input.GetMouseButtonDown(0);
  up_ = input.GetMouseButtonUp(0);
  downTaken_ = false;
}

// One frame of the GUI: all callers lay out first, then all repaint, and the finished lists are
// published at the end.
void Gui::RunPasses() {
  TakeMouse();
  // Only behaviours that draw GUI: the others are marked the first time they are called.
  std::vector<Component*>& callers = callers_;
  // The list is fixed before the passes, so index i means the same caller, and the same entry of
  // layouts_, in both. A behaviour created during an OnGUI waits for the next frame.
  callers.clear();
  for (Component* c : world_->Behaviours())
    if (!c->HasDefaultOnGUI() && c->IsActiveAndEnabled() && !c->IsDestroyed()) callers.push_back(c);
  // Grown here and not later, because layout_ points into this vector while a caller runs and a
  // resize would leave it dangling. It never shrinks, so layouts are reused.
  if (layouts_.size() < callers.size()) layouts_.resize(callers.size());
  // Only the counts go back to zero; the old entries stay for NextOf to overwrite.
  pendingControlsUsed_ = 0;
  pendingDrawnUsed_ = 0;
  for (GuiEventType pass : {GuiEventType::Layout, GuiEventType::Repaint}) {
    pass_ = pass;
    inPass_ = true;
    for (std::size_t i = 0; i < callers.size(); ++i) {
      Component* caller = callers[i];
      // Asked again in each pass, because an OnGUI that ran earlier in the loop may have disabled
      // or destroyed this caller, and a default OnGUI is known as such only after its first call.
      if (caller->HasDefaultOnGUI() || !caller->IsActiveAndEnabled() || caller->IsDestroyed()) continue;
      BeginCaller(i, *caller);
      try {
        caller->OnGUI();
      } catch (const std::exception& e) {
        world_->Log().Exception("OnGUI of a component on " + caller->Name() + " failed: " + e.what());
      } catch (...) {
        world_->Log().Exception("OnGUI of a component on " + caller->Name() + " failed");
      }
      // Reached after an exception too, so a failing OnGUI neither stops the other callers nor
      // leaves its layout open.
      EndCaller();
    }
  }
  inPass_ = false;
  pass_ = GuiEventType::Repaint;
  // A release ends every press, also one whose control was not drawn this frame.
  if (up_ || !held_) hot_ = 0;
  // Cuts off what an earlier, longer frame left: with 12 old entries and 9 used, the last 3 go.
  // Without this, FindControl and CoversScreenPoint would find controls that are no longer drawn.
  pendingControls_.resize(pendingControlsUsed_);
  pendingDrawn_.resize(pendingDrawnUsed_);
  controls_.swap(pendingControls_);
  drawn_.swap(pendingDrawn_);
}

// Gives each caller a clean start in each pass. Clearing occurrences_ makes the numbering of equal
// labels start over, which keeps control ids the same from frame to frame.
void Gui::BeginCaller(std::size_t index, Component& caller) {
  layout_ = &layouts_[index];
  caller_ = &caller;
  skin_ = nullptr;
  // The bottom entry stands for the whole screen, with its origin at 0, 0; EndArea never removes
  // it.
  areas_.assign(1, Area{{0, 0}});
  occurrences_.clear();
  lastRect_ = Rect{};
  const Rect screen{0, 0, static_cast<float>(world_->Screen().Width()), static_cast<float>(world_->Screen().Height())};
  if (pass_ == GuiEventType::Layout) layout_->BeginLayout(screen);
  else layout_->BeginReplay();
}

// The rectangles are computed once the caller has added all its entries, and before the repaint
// pass asks for them. A null layout_ then turns laid-out calls into no-ops.
void Gui::EndCaller() {
  if (pass_ == GuiEventType::Layout) layout_->Compute();
  layout_ = nullptr;
  caller_ = nullptr;
}

// ---- helpers ----

const GuiStyle& Gui::StyleOf(std::string_view name) { return Skin().GetStyle(name, world_); }

// Each call counts one more control of that kind and label, so call it exactly once per control
// drawn. A control whose label changes while it is pressed gets another id and loses the press.
std::uint64_t Gui::ControlId(GuiControlKind kind, const std::string& label) {
  // Stable across frames while the caller draws the same controls: caller, kind, label and the
  // how-many-th of them it is.
  const std::uint64_t key = Mix(std::hash<std::string_view>{}(label), static_cast<std::uint64_t>(kind) + 1);
  int n = 0;
  auto seen = std::find_if(occurrences_.begin(), occurrences_.end(), [key](const auto& o) { return o.first == key; });
  // The stored count is the number for the next one: the first "Save" button gets n 0 and stores
  // 1, the second gets n 1 and stores 2.
  if (seen == occurrences_.end()) occurrences_.emplace_back(key, 1);
  else n = seen->second++;
  const std::uint64_t h = Mix(key, static_cast<std::uint64_t>(n) + 0x9E3779B97F4A7C15ull);
  // The caller's address keeps equal controls of two behaviours apart. The lowest bit is set so
  // that an id is never 0, which in hot_ means that nothing is pressed.
  return (h ^ (reinterpret_cast<std::uintptr_t>(caller_) * 0x9E3779B97F4A7C15ull)) | 1;
}

// Origins on the stack are already absolute, so adding the innermost one is enough however deep
// the areas nest: in an area at 20, 20 a rectangle at 5, 10 lands at 25, 30.
Rect Gui::Absolute(Rect rect) const {
  const Vector2 o = areas_.empty() ? Vector2{0, 0} : areas_.back().origin;
  return Rect{rect.x + o.x, rect.y + o.y, rect.width, rect.height};
}

// An empty result means there is nothing to draw or click now: either this is the layout pass,
// which has just noted the size, or no OnGUI is running. Controls return their input unchanged
// then.
std::optional<Rect> Gui::Layout(Vector2 minSize, const GuiStyle& style, Options options) {
  if (!inPass_ || !layout_) return std::nullopt;
  if (pass_ == GuiEventType::Layout) {
    layout_->AddItem(minSize, style, options);
    return std::nullopt;
  }
  // Takes the entry that the matching AddItem made, purely by order. One call more or less than in
  // the layout pass would shift the rectangles of the controls after it.
  lastRect_ = layout_->Next();
  return lastRect_;
}

Vector2 Gui::CalcSize(const GuiContent& content, const GuiStyle& style) {
  Vector2 size{0, 0};
  if (content.image) size = {static_cast<float>(content.image->Width()), static_cast<float>(content.image->Height())};
  if (!content.text.empty()) {
    // The style's font wins, then the skin's, then the library's default. DrawContent chooses the
    // same way and must go on doing so, or texts would be drawn in another font than they were
    // measured in.
    auto font = style.font ? style.font : (Skin().font ? Skin().font : world_->Get<FontLibrary>().DefaultFont());
    const float fontSize = static_cast<float>(style.fontSize > 0 ? style.fontSize : Skin().fontSize);
    float width = 0;
    int lines = 0;
    ForEachLine(content.text, [&](std::string_view line) {
      width = std::max(width, font->MeasureWidth(line, fontSize));
      ++lines;
    });
    size.x += width;
    size.y = std::max(size.y, static_cast<float>(lines) * font->LineHeight(fontSize));
  }
  size += Vector2{style.padding.Horizontal(), style.padding.Vertical()};
  // A fixed size replaces the whole sum, padding included, so it has to come after the padding is
  // added.
  if (style.fixedWidth > 0) size.x = style.fixedWidth;
  if (style.fixedHeight > 0) size.y = style.fixedHeight;
  return size;
}

// Looks at the published controls, so during the passes it still answers for the frame before.
// Only areas count, not boxes or groups, and an area in the style "none" is mere grouping.
bool Gui::CoversScreenPoint(Vector2 screenPoint) const {
  const Vector2 point = ScreenToGuiPoint(screenPoint);
  return std::any_of(controls_.begin(), controls_.end(), [point](const GuiControl& c) {
    return c.kind == GuiControlKind::Area && c.label != "none" && c.rect.Contains(point);
  });
}

// Flips y: on a screen 600 high, 20 becomes 580. ScreenToGuiPoint is the same flip, so each undoes
// the other.
Vector2 Gui::GuiToScreenPoint(Vector2 guiPoint) const {
  return {guiPoint.x, static_cast<float>(world_->Screen().Height()) - guiPoint.y};
}

Vector2 Gui::ScreenToGuiPoint(Vector2 screenPoint) const {
  return {screenPoint.x, static_cast<float>(world_->Screen().Height()) - screenPoint.y};
}

std::optional<GuiControl> Gui::FindControl(std::string_view label, int occurrence) const {
  // The count goes down only on a matching label, because the comparison before it cuts the test
  // short. Occurrence 1 thus skips the first match and returns a copy of the second.
  for (const auto& c : controls_)
    if (c.label == label && occurrence-- == 0) return c;
  return std::nullopt;
}

void Gui::Record(GuiControlKind kind, const std::string& label, const Rect& rect, int index) {
  GuiControl& c = NextOf(pendingControls_, pendingControlsUsed_);
  c.kind = kind;
  c.label.assign(label);
  c.rect = rect;
  c.index = index;
}

void Gui::DrawBackground(const Rect& rect, const GuiStyle& style, std::uint64_t id) {
  // The pressed look wins over hover, and the id 0 of boxes, areas and groups can never be the
  // pressed one.
  const GuiStyleState& state = (id != 0 && hot_ == id) ? style.active
                               : rect.Contains(mouse_) ? style.hover
                                                       : style.normal;
  // A state without a background of its own shows the normal one, so a style need not fill in all
  // three.
  const GuiStyleState& shown = state.background ? state : style.normal;
  GuiDrawCommand& c = NextOf(pendingDrawn_, pendingDrawnUsed_);
  c.kind = GuiDrawCommand::Kind::Background;
  c.rect = rect;
  c.styleName.assign(style.Name());
  c.texture = shown.background;
}

void Gui::DrawContent(const Rect& rect, const GuiContent& content, const GuiStyle& style) {
  const Rect inner = Inset(rect, style.padding);
  if (content.image) {
    GuiDrawCommand& c = NextOf(pendingDrawn_, pendingDrawnUsed_);
    c.kind = GuiDrawCommand::Kind::Texture;
    // Alone, an image fills the padded rectangle; with a text it keeps its own pixel width, at
    // most the inner width, so a 16 wide image in a 100 wide inner rectangle takes 16.
    c.rect =
        content.text.empty()
            ? inner
            : Rect{inner.x, inner.y, std::min(inner.width, static_cast<float>(content.image->Width())), inner.height};
    c.styleName.assign(style.Name());
    c.texture = content.image;
  }
  if (!content.text.empty()) {
    GuiDrawCommand& c = NextOf(pendingDrawn_, pendingDrawnUsed_);
    c.kind = GuiDrawCommand::Kind::Text;
    c.rect = inner;
    c.styleName.assign(style.Name());
    c.text.assign(content.text);
    c.font = style.font ? style.font : (Skin().font ? Skin().font : world_->Get<FontLibrary>().DefaultFont());
    c.fontSize = style.fontSize > 0 ? style.fontSize : Skin().fontSize;
    // The text keeps the normal state's colour, also while the background shows hover or active.
    c.color = style.normal.textColor;
    c.alignment = style.alignment;
  }
}

// ---- controls ----

void Gui::DoLabel(const Rect& rect, const GuiContent& content, const GuiStyle& style, GuiControlKind kind) {
  if (kind == GuiControlKind::Box) DrawBackground(rect, style, 0);
  DrawContent(rect, content, style);
  Record(kind, content.Label(), rect);
}

// A click takes two steps, often frames apart: the press stores the id in hot_, and the release
// counts only if hot_ still holds this id and the mouse is over the button. Releasing elsewhere
// cancels the click.
bool Gui::DoButton(const Rect& rect, const GuiContent& content, const GuiStyle& style, GuiControlKind kind,
                   std::uint64_t id, int index) {
  bool clicked = false;
  if (down_ && !downTaken_ && rect.Contains(mouse_)) {
    hot_ = id;
    // Marks the press as used, so of overlapping controls only the first one called gets it.
    downTaken_ = true;
  } else if (up_ && hot_ == id) {
    clicked = rect.Contains(mouse_);
    hot_ = 0;
  }
  // Drawn after the mouse is handled, so a press shows in the same frame.
  DrawBackground(rect, style, id);
  DrawContent(rect, content, style);
  Record(kind, content.Label(), rect, index);
  // Record has just added this control, so it is the last used entry; nothing may be recorded in
  // between.
  pendingControls_[pendingControlsUsed_ - 1].pressed = hot_ == id;
  return clicked;
}

int Gui::DoToolbar(const Rect& rect, int selected, const std::vector<GuiContent>& contents, const GuiStyle& style) {
  // Also keeps the division below from dividing by zero.
  if (contents.empty()) return selected;
  const float width = rect.width / static_cast<float>(contents.size());
  int result = selected;
  for (std::size_t i = 0; i < contents.size(); ++i) {
    // Equal shares of the strip: 300 wide with 3 buttons gives buttons 100 wide at offsets 0, 100
    // and 200.
    const Rect button{rect.x + width * static_cast<float>(i), rect.y, width, rect.height};
    const std::uint64_t id = ControlId(GuiControlKind::ToolbarButton, contents[i].Label());
    // The loop goes on after a click, as the remaining buttons still have to be drawn and
    // recorded.
    if (DoButton(button, contents[i], style, GuiControlKind::ToolbarButton, id, static_cast<int>(i)))
      result = static_cast<int>(i);
  }
  return result;
}

float Gui::DoSlider(const Rect& rect, float value, float left, float right, const GuiStyle& slider,
                    const GuiStyle& thumb) {
  // Sliders have no label, so the style's name stands in and their order tells them apart. A
  // slider of the same style appearing before this one during a drag would take over its id.
  const std::uint64_t id = ControlId(GuiControlKind::Slider, slider.Name());
  const float thumbWidth = std::min(thumb.fixedWidth > 0 ? thumb.fixedWidth : 10.0f, rect.width);
  const float travel = rect.width - thumbWidth;
  auto fromMouse = [&] {
    // Half the thumb is taken off so that its centre follows the mouse. With x 20, width 210 and a
    // thumb of 10, travel is 200; a mouse at 125 gives (125 - 20 - 5) / 200 = 0.5, which is 20
    // between 0 and 40.
    const float t = travel > 0 ? std::clamp((mouse_.x - rect.x - thumbWidth * 0.5f) / travel, 0.0f, 1.0f) : 0.0f;
    return left + (right - left) * t;
  };
  if (down_ && !downTaken_ && rect.Contains(mouse_)) {
    hot_ = id;
    downTaken_ = true;
    value = fromMouse();
  } else if (hot_ == id && held_) {
    value = fromMouse();
  }
  // Works with the ends reversed too: 10 between 40 and 0 gives -30 / -40 = 0.75. Only the thumb's
  // place is clamped; a value outside the ends is returned as it came unless the mouse sets it.
  const float t = right != left ? std::clamp((value - left) / (right - left), 0.0f, 1.0f) : 0.0f;
  const float thumbHeight = thumb.fixedHeight > 0 ? thumb.fixedHeight : rect.height;
  const Rect thumbRect{rect.x + t * travel, rect.y + (rect.height - thumbHeight) * 0.5f, thumbWidth, thumbHeight};
  DrawBackground(rect, slider, id);
  DrawBackground(thumbRect, thumb, id);
  Record(GuiControlKind::Slider, slider.Name(), rect);
  pendingControls_[pendingControlsUsed_ - 1].pressed = hot_ == id;
  return value;
}

// Controls at fixed rectangles do nothing in the layout pass and take no layout entry, so their
// number may differ between the passes.
void Gui::Label(Rect rect, const GuiContent& content, std::string_view style) {
  if (inPass_ && pass_ == GuiEventType::Repaint)
    DoLabel(Absolute(rect), content, StyleOf(style), GuiControlKind::Label);
}

void Gui::Box(Rect rect, const GuiContent& content, std::string_view style) {
  if (inPass_ && pass_ == GuiEventType::Repaint) DoLabel(Absolute(rect), content, StyleOf(style), GuiControlKind::Box);
}

bool Gui::Button(Rect rect, const GuiContent& content, std::string_view style) {
  // Acting in the repaint pass alone also means that a click is reported once, though OnGUI runs
  // twice.
  if (!inPass_ || pass_ != GuiEventType::Repaint) return false;
  const std::uint64_t id = ControlId(GuiControlKind::Button, content.Label());
  return DoButton(Absolute(rect), content, StyleOf(style), GuiControlKind::Button, id);
}

int Gui::Toolbar(Rect rect, int selected, const std::vector<GuiContent>& contents, std::string_view style) {
  if (!inPass_ || pass_ != GuiEventType::Repaint) return selected;
  return DoToolbar(Absolute(rect), selected, contents, StyleOf(style));
}

float Gui::HorizontalSlider(Rect rect, float value, float left, float right, std::string_view slider,
                            std::string_view thumb) {
  if (!inPass_ || pass_ != GuiEventType::Repaint) return value;
  return DoSlider(Absolute(rect), value, left, right, StyleOf(slider), StyleOf(thumb));
}

void Gui::DrawTexture(Rect rect, const std::shared_ptr<Texture>& texture, GuiScaleMode mode) {
  if (!inPass_ || pass_ != GuiEventType::Repaint || !texture) return;
  Rect target = Absolute(rect);
  Rect uv{0, 0, 1, 1};
  const float aspect =
      texture->Height() > 0 ? static_cast<float>(texture->Width()) / static_cast<float>(texture->Height()) : 1;
  const float boxAspect = target.height > 0 ? target.width / target.height : 1;
  if (mode == GuiScaleMode::ScaleToFit) {
    // The whole picture, letterboxed.
    if (aspect > boxAspect) {
      // A 200 by 100 picture in a 100 by 100 box has aspect 2 against 1, so it becomes 50 high and
      // moves down by 25.
      const float h = target.width / aspect;
      target = Rect{target.x, target.y + (target.height - h) * 0.5f, target.width, h};
    } else {
      const float w = target.height * aspect;
      target = Rect{target.x + (target.width - w) * 0.5f, target.y, w, target.height};
    }
  } else if (mode == GuiScaleMode::ScaleAndCrop) {
    // The box filled, the picture's overhang cut off.
    if (aspect > boxAspect) {
      // Here the rectangle stays and the uv shrinks: for the same picture and box, part is 0.5 and
      // uv runs from 0.25 to 0.75 across, cutting a quarter off each side.
      const float part = boxAspect / aspect;
      uv = Rect{(1 - part) * 0.5f, 0, part, 1};
    } else {
      const float part = aspect / boxAspect;
      uv = Rect{0, (1 - part) * 0.5f, 1, part};
    }
  }
  GuiDrawCommand& c = NextOf(pendingDrawn_, pendingDrawnUsed_);
  c.kind = GuiDrawCommand::Kind::Texture;
  c.rect = target;
  c.texture = texture;
  c.uv = uv;
  Record(GuiControlKind::Texture, texture->Name(), target);
}

// ---- layout ----

void Gui::BeginArea(Rect rect, std::string_view style) {
  if (!inPass_ || !layout_) return;
  const GuiStyle& s = StyleOf(style);
  const Rect absolute = Absolute(rect);
  if (pass_ == GuiEventType::Layout) {
    layout_->BeginArea(absolute, s);
  } else {
    // The rectangle is already known, but the area's entry must be taken to keep the replay in
    // step.
    layout_->Next();
    DrawBackground(absolute, s, 0);
    Record(GuiControlKind::Area, s.Name(), absolute);
  }
  // Pushed in both passes, so that nested areas resolve to the same absolute rectangle in each.
  areas_.push_back(Area{{absolute.x, absolute.y}});
}

void Gui::EndArea() {
  if (!inPass_ || !layout_) return;
  if (pass_ == GuiEventType::Layout) layout_->EndArea();
  else layout_->Next();
  // A surplus EndArea leaves the screen's own entry in place.
  if (areas_.size() > 1) areas_.pop_back();
}

void Gui::BeginHorizontal(std::string_view style, Options options) {
  if (!inPass_ || !layout_) return;
  // The flag false means horizontal, true vertical. A group opens no area, so fixed rectangles
  // inside it stay relative to the area around it. Its background is drawn at the start and so
  // lies under its contents.
  if (pass_ == GuiEventType::Layout) layout_->BeginGroup(false, StyleOf(style), options);
  else DrawBackground(layout_->Next(), StyleOf(style), 0);
}

void Gui::EndHorizontal() {
  if (!inPass_ || !layout_) return;
  if (pass_ == GuiEventType::Layout) layout_->EndGroup();
  else layout_->Next();
}

void Gui::BeginVertical(std::string_view style, Options options) {
  if (!inPass_ || !layout_) return;
  if (pass_ == GuiEventType::Layout) layout_->BeginGroup(true, StyleOf(style), options);
  else DrawBackground(layout_->Next(), StyleOf(style), 0);
}

// The direction matters only when a group is opened; closing is the same for both.
void Gui::EndVertical() { EndHorizontal(); }

void Gui::Space(float pixels) {
  if (!inPass_ || !layout_) return;
  // A space draws nothing but has an entry, which the repaint pass must step over.
  if (pass_ == GuiEventType::Layout) layout_->AddSpace(pixels);
  else layout_->Next();
}

void Gui::FlexibleSpace() {
  if (!inPass_ || !layout_) return;
  if (pass_ == GuiEventType::Layout) layout_->AddFlexibleSpace();
  else layout_->Next();
}

void Gui::Label(const GuiContent& content, std::string_view style, Options options) {
  const GuiStyle& s = StyleOf(style);
  if (auto rect = Layout(CalcSize(content, s), s, options)) DoLabel(*rect, content, s, GuiControlKind::Label);
}

void Gui::Box(const GuiContent& content, std::string_view style, Options options) {
  const GuiStyle& s = StyleOf(style);
  if (auto rect = Layout(CalcSize(content, s), s, options)) DoLabel(*rect, content, s, GuiControlKind::Box);
}

bool Gui::Button(const GuiContent& content, std::string_view style, Options options) {
  const GuiStyle& s = StyleOf(style);
  auto rect = Layout(CalcSize(content, s), s, options);
  if (!rect) return false;
  // Asked for only once there is a rectangle, so the layout pass does not count controls.
  const std::uint64_t id = ControlId(GuiControlKind::Button, content.Label());
  return DoButton(*rect, content, s, GuiControlKind::Button, id);
}

int Gui::Toolbar(int selected, const std::vector<GuiContent>& contents, std::string_view style, Options options) {
  const GuiStyle& s = StyleOf(style);
  Vector2 widest{0, 0};
  // The largest width and height over all contents, as the buttons share the strip equally: widths
  // 40, 70 and 50 ask for 3 * 70 = 210.
  for (const auto& c : contents) widest = glm::max(widest, CalcSize(c, s));
  GuiStyle strip = s;  // a toolbar fills its row whatever its buttons' style says
  strip.stretchWidth = true;
  strip.fixedWidth = 0;
  auto rect = Layout({widest.x * static_cast<float>(contents.size()), widest.y}, strip, options);
  if (!rect) return selected;
  // The changed copy served the layout only; the buttons are drawn in the style as it was given.
  return DoToolbar(*rect, selected, contents, s);
}

float Gui::HorizontalSlider(float value, float left, float right, std::string_view slider, std::string_view thumb,
                            Options options) {
  const GuiStyle& s = StyleOf(slider);
  const GuiStyle& t = StyleOf(thumb);
  // The fallback width of 10 is the one DoSlider uses for its thumb, so the least room asked for
  // holds the thumb.
  const Vector2 thumbSize{t.fixedWidth > 0 ? t.fixedWidth : 10.0f, t.fixedHeight > 0 ? t.fixedHeight : 12.0f};
  auto rect = Layout(thumbSize + Vector2{s.padding.Horizontal(), s.padding.Vertical()}, s, options);
  if (!rect) return value;
  return DoSlider(*rect, value, left, right, s, t);
}

Rect Gui::GetRect(float width, float height, std::string_view style, Options options) {
  const GuiStyle& s = StyleOf(style);
  // Gives a zero rectangle in the layout pass, so code that draws by hand should use the result
  // only in the repaint pass.
  return Layout({width, height}, s, options).value_or(Rect{});
}

}  // namespace quillow
