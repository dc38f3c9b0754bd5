#include "game/bugreport/Painter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/NumberText.h"
#include "platform/core/World.h"
#include "platform/device/ScreenInfo.h"
#include "platform/input/InputManager.h"
#include "platform/render/Texture.h"
#include "platform/ui/Gui.h"
#include "platform/ui/GuiSkin.h"

namespace quillow {

namespace {

// A stroke point counts as unset when it is (0, 0).
bool IsUnset(Vector2 p) { return glm::dot(p, p) < 9.9999994e-11f; }

// The screen lines the skin's sizes were chosen for, and the tool column's height at those sizes
// (gaps, labels, toolbar, slider, colour wheel and the three buttons).
constexpr float DESIGN_LINES = 1080;
constexpr float DESIGN_COLUMN_HEIGHT = 580;
// 9 mm at the 160 dpi the skin's text sizes were chosen for.
constexpr float DESIGN_FINGER = 56.7f;

}  // namespace

int Painter::Ratio() const { return std::max(1, drawingTextureDownScalingRatio); }

Rect Painter::Frame() const {
  const ScreenInfo& screen = GetWorld().Screen();
  const Rect safe = screen.SafeArea();
  return {safe.x, static_cast<float>(screen.Height()) - safe.YMax(), safe.width, safe.height};
}

Vector2 Painter::CanvasScale() const {
  // The canvas shows the whole screenshot (and the drawing over it) in the safe area's part.
  const ScreenInfo& screen = GetWorld().Screen();
  // A drawing made before the screen turned keeps its size: the canvas spans all of it.
  if (drawingTex &&
      (drawingTex->Width() != screen.Width() / Ratio() || drawingTex->Height() != screen.Height() / Ratio())) {
    const Rect canvas = ImageRect();
    return {canvas.width / static_cast<float>(std::max(1, drawingTex->Width())),
            canvas.height / static_cast<float>(std::max(1, drawingTex->Height()))};
  }
  if (const auto touch = TouchArrangement()) {
    const float r = static_cast<float>(Ratio());
    return {touch->canvas.width * r / static_cast<float>(std::max(1, screen.Width())),
            touch->canvas.height * r / static_cast<float>(std::max(1, screen.Height()))};
  }
  const Rect frame = Frame();
  const float s = canvasScaleRatio * static_cast<float>(Ratio());
  const float w = static_cast<float>(std::max(1, screen.Width()));
  const float h = static_cast<float>(std::max(1, screen.Height()));
  return {frame.width == w ? s : s * frame.width / w, frame.height == h ? s : s * frame.height / h};
}

float Painter::WheelSize() const { return colorCircleTex ? static_cast<float>(colorCircleTex->Width()) : 128.0f; }

float Painter::ToolScale() const {
  // Without a skin of its own the window keeps the GUI's built-in sizes.
  if (!gskin) return 1;
  const ScreenInfo& screen = GetWorld().Screen();
  const Rect frame = Frame();
  // The smallest thing a finger presses in the column: the skin's lowest button.
  float lowest = 0;
  for (const char* name : {"Tool", "ClearDrawing", "Save"})
    if (const GuiStyle* style = gskin->FindStyle(name); style && style->fixedHeight > 0)
      lowest = lowest > 0 ? std::min(lowest, style->fixedHeight) : style->fixedHeight;
  const float finger = lowest > 0 ? screen.TouchTargetPixels() / lowest : 1.0f;
  const float lines = std::min(frame.width, frame.height) / DESIGN_LINES;
  const float wanted = std::max({1.0f, finger, lines});
  // As far as the column still fits the window: its height, and its width for the wheel.
  const float byHeight = (0.9f - uIOffsets.toolsbox.y) * frame.height / DESIGN_COLUMN_HEIGHT;
  const float byWidth = 0.15f * frame.width / (WheelSize() + 8);
  const float k = std::max(1.0f, std::min({wanted, byHeight, byWidth}));
  // Tiny growths are not worth a skin of their own.
  return k < 1.02f ? 1.0f : k;
}

std::shared_ptr<GuiSkin> Painter::ScaledSkin(float k, float buttonHeight) {
  if (scaledSkin_ && scaledFor_ == k && scaledHeight_ == buttonHeight && scaledFrom_ == gskin.get()) return scaledSkin_;
  auto skin = std::make_shared<GuiSkin>(*gskin);
  skin->fontSize = static_cast<int>(std::lround(static_cast<float>(skin->fontSize) * k));
  const auto grow = [k](RectOffset& r) { r = {r.left * k, r.right * k, r.top * k, r.bottom * k}; };
  for (const char* name : {"PurpleBox", "Tool", "ClearDrawing", "Save", "label", "box", "button", "horizontalslider",
                           "horizontalsliderthumb", "ColorcirclePicker"}) {
    GuiStyle* style = skin->FindStyle(name);
    if (!style) continue;
    style->fontSize = static_cast<int>(std::lround(static_cast<float>(style->fontSize) * k));
    grow(style->padding);
    grow(style->margin);
    style->fixedWidth *= k;
    style->fixedHeight *= k;
  }
  // A finger's height for what is pressed or dragged: the buttons and the sliders (their thumbs
  // as high, and wide enough to see under a fingertip).
  if (buttonHeight > 0) {
    for (const char* name : {"Tool", "ClearDrawing", "Save", "horizontalslider", "horizontalsliderthumb"})
      if (GuiStyle* style = skin->FindStyle(name)) style->fixedHeight = std::max(style->fixedHeight, buttonHeight);
    if (GuiStyle* thumb = skin->FindStyle("horizontalsliderthumb"))
      thumb->fixedWidth = std::max(thumb->fixedWidth, 0.4f * buttonHeight);
  }
  scaledSkin_ = skin;
  scaledFor_ = k;
  scaledHeight_ = buttonHeight;
  scaledFrom_ = gskin.get();
  return skin;
}

std::optional<Painter::TouchPlaces> Painter::TouchArrangement() const {
  if (!gskin) return std::nullopt;
  const ScreenInfo& screen = GetWorld().Screen();
  const float finger = screen.TouchTargetPixels();
  float lowest = 0;
  for (const char* name : {"Tool", "ClearDrawing", "Save"})
    if (const GuiStyle* style = gskin->FindStyle(name); style && style->fixedHeight > 0)
      lowest = lowest > 0 ? std::min(lowest, style->fixedHeight) : style->fixedHeight;
  // Where the column grown as a whole reaches a finger's height, it stays as designed.
  if (finger <= 0 || lowest <= 0 || ToolScale() * lowest >= finger - 0.5f) return std::nullopt;
  const Rect frame = Frame();
  const float W = frame.width;
  const float H = frame.height;
  TouchPlaces p;
  p.window = {frame.x + uIOffsets.mainPainterBox.x * W, frame.y + uIOffsets.mainPainterBox.y * H, 0.9f * W, 0.9f * H};
  p.textScale = std::max({1.0f, finger / DESIGN_FINGER, std::min(W, H) / DESIGN_LINES});
  p.finger = finger;
  const float gap = uIOffsets.toolsbox.x * W;
  p.gapScale = 0.35f * p.textScale;
  // What the column holds besides the wheel: its gaps, two labels, the toolbar, the size slider
  // and the row of buttons; the wheel comes with a slider of its own. The sliders are a finger
  // high (and their margins).
  const float label = 26 * p.textScale;
  const float slider = finger + 8 * p.textScale;
  const float fixed = (50 + 50 + 20 + 35) * p.gapScale + 2 * label + finger + slider + finger;
  // The canvas has the drawing's shape (the screenshot's), also when the screen has turned since.
  const float aspect = drawingTex && drawingTex->Height() > 0
                           ? static_cast<float>(drawingTex->Width()) / static_cast<float>(drawingTex->Height())
                           : W / std::max(1.0f, H);
  if (W >= H) {
    // Lying: a column wide enough for three buttons side by side, the canvas beside it. Where the
    // column has no room left for a wheel of two fingers (a phone), the wheel and its slider
    // stand in a column of their own between the tools and the canvas.
    const float columnWidth = std::min(0.45f * p.window.width, std::max(0.15f * W, 3.4f * finger));
    p.column = {gap, uIOffsets.toolsbox.y * H, columnWidth, p.window.height - 2 * uIOffsets.toolsbox.y * H};
    const float wanted = std::min(WheelSize() * p.textScale, columnWidth - 8);
    p.wheel = std::clamp(p.column.height - fixed - slider, 0.0f, wanted);
    float left = p.column.XMax() + gap;
    if (p.wheel < 2 * finger) {
      const float side = std::min(WheelSize() * p.textScale, 2.2f * finger);
      p.wheelArea = {left, p.column.y, side + 8, p.column.height};
      p.wheel = std::clamp(p.column.height - slider - 2 * gap, 0.0f, side);
      left = p.wheelArea.XMax() + gap;
    }
    const float room = std::max(1.0f, p.window.width - gap - left);
    const float high = std::max(1.0f, p.window.height - 2 * gap);
    const float width = std::min(room, high * aspect);
    p.canvas = {left, (p.window.height - width / aspect) / 2, width, width / aspect};
  } else {
    // Upright: the canvas on top, the tools below it in two halves (the wheel on the right).
    const float half = (p.window.width - 3 * gap) / 2;
    p.column = {gap, p.window.height - gap - fixed, half, fixed};
    p.wheelArea = {2 * gap + half, p.column.y, half, fixed};
    p.wheel = std::clamp(fixed - slider - 2 * gap, 0.0f, std::min(WheelSize() * p.textScale, half - 8));
    const float high = std::max(1.0f, p.column.y - 2 * gap);
    const float room = std::max(1.0f, p.window.width - 2 * gap);
    const float width = std::min(room, high * aspect);
    p.canvas = {(p.window.width - width) / 2, gap, width, width / aspect};
  }
  return p;
}

Rect Painter::ImageRect() const {
  if (const auto touch = TouchArrangement())
    return {touch->window.x + touch->canvas.x, touch->window.y + touch->canvas.y, touch->canvas.width,
            touch->canvas.height};
  const Rect frame = Frame();
  const float W = frame.width;
  const float H = frame.height;
  const Vector2 canvas = uIOffsets.canvas();
  return {frame.x + (canvas.x + uIOffsets.mainPainterBox.x) * W, frame.y + (canvas.y + uIOffsets.mainPainterBox.y) * H,
          canvasScaleRatio * W, canvasScaleRatio * H};
}

void Painter::ClearDrawing() {
  if (drawingTextureDownScalingRatio < 1 && !ratioWarned) {
    ratioWarned = true;
    GetWorld().Log().Warning("Painter: a drawing texture down-scaling ratio of " +
                             std::to_string(drawingTextureDownScalingRatio) + " is taken as 1");
  }
  const int ratio = Ratio();
  // A new drawing is a fraction of the screen it is opened on; cleared, it keeps the size it has,
  // which is the screenshot's also after the screen has turned.
  const int width = drawingTex ? drawingTex->Width() : GetWorld().Screen().Width() / ratio;
  const int height = drawingTex ? drawingTex->Height() : GetWorld().Screen().Height() / ratio;
  drawingTex = std::make_shared<Texture>(width, height, false, true);
  drawingTex->SetName("PainterDrawing");
  drawingTex->Apply(false);
}

void Painter::OnEnable() {
  ClearDrawing();
  dragStart = dragEnd = preDrag = {0, 0};
}

void Painter::OnDisable() {
  // A copy: a callback may add or remove callbacks.
  const auto callbacks = _OnDisable;
  for (const auto& callback : callbacks)
    if (callback) callback();
  // Merged or dropped, the drawing is done with; the next opening starts a new one.
  drawingTex.reset();
}

Vector2 Painter::ClampCursor(Vector2 mouse, const Rect& rect) const {
  const Vector2 s = CanvasScale();
  const float x = std::clamp(mouse.x - rect.x, 0.0f, rect.width);
  // Below the canvas the point stays on its bottom edge, like the other three edges.
  const float fromTop = std::clamp(mouse.y - rect.y, 0.0f, rect.height);
  const float y = rect.height - fromTop;
  return {RoundToEven(x / s.x), RoundToEven(y / s.y)};
}

void Painter::Brush(Vector2 p1, Vector2 p2) {
  stroke.start = p1;
  // With no previous point the segment shrinks to a dot at p1 instead of running in from the
  // corner.
  stroke.end = IsUnset(p2) ? p1 : p2;
  stroke.width = brush.width;
  stroke.hardness = brush.hardness;
  stroke.color = brushColor;
  if (drawingTex) PaintOperations::PaintLine(stroke, *drawingTex);
}

void Painter::Eraser(Vector2 p1, Vector2 p2) {
  stroke.start = p1;
  stroke.end = IsUnset(p2) ? p1 : p2;
  stroke.width = eraser.width;
  stroke.hardness = eraser.hardness;
  // PaintLine overwrites without blending, so erased pixels become fully zero again and
  // MergeTextures leaves the screenshot under them alone.
  stroke.color = Color::Clear();
  if (drawingTex) PaintOperations::PaintLine(stroke, *drawingTex);
}

void Painter::Update() {
  InputManager& input = GetWorld().Get<InputManager>();
  const float H = static_cast<float>(GetWorld().Screen().Height());
  const Vector2 s = CanvasScale();
  imgRect = ImageRect();
  const Vector3 m = input.MousePosition();
  const Vector2 mouse{m.x, H - m.y};

  if (input.GetMouseButtonDown(0)) {
    if (imgRect.Contains(mouse)) {
      dragStart = {RoundToEven((mouse.x - imgRect.x) * s.x), RoundToEven((imgRect.YMax() - mouse.y) * s.y)};
      dragEnd = ClampCursor(mouse, imgRect);
    } else {
      dragStart = {0, 0};
    }
  }
  if (input.GetMouseButton(0)) {
    // A press that began off the canvas never paints, wherever the cursor goes.
    if (IsUnset(dragStart)) return;
    dragEnd = ClampCursor(mouse, imgRect);
    if (tool == Tool::Brush) Brush(dragEnd, preDrag);
    else if (tool == Tool::Eraser) Eraser(dragEnd, preDrag);
  }
  if (input.GetMouseButtonUp(0) && !IsUnset(dragStart)) {
    dragStart = {0, 0};
    dragEnd = {0, 0};
  }
  preDrag = dragEnd;
}

void Painter::OnGUI() {
  Gui& gui = GetWorld().Get<Gui>();
  // The window's parts are fractions of the safe area, so no tool lies under a camera cut-out
  // or the home-button bar.
  const Rect frame = Frame();
  const float W = frame.width;
  const float H = frame.height;
  if (gskin) gui.SetSkin(gskin);
  const auto touch = TouchArrangement();

  if (touch) {
    gui.BeginArea(touch->window, "PurpleBox");
    gui.SetSkin(ScaledSkin(touch->textScale, touch->finger));
    gui.BeginArea(touch->column);
  } else {
    gui.BeginArea(
        {frame.x + uIOffsets.mainPainterBox.x * W, frame.y + uIOffsets.mainPainterBox.y * H, 0.9f * W, 0.9f * H},
        "PurpleBox");
    // The tool column, grown for a finger or a screen of many lines (1: as the skin says).
    const float k = ToolScale();
    if (k != 1) gui.SetSkin(ScaledSkin(k, 0));
    gui.BeginArea({uIOffsets.toolsbox.x * W, uIOffsets.toolsbox.y * H, 0.15f * W, H});
  }
  const float k = touch ? touch->gapScale : ToolScale();
  const float wheel = touch ? touch->wheel : k != 1 ? WheelSize() * k : 0;
  const bool wheelBeside = touch && touch->wheelArea.width > 0;
  gui.Space(50 * k);
  gui.Label("Drawing Options");
  std::vector<GuiContent> icons;
  for (const auto& icon : toolIcons) icons.emplace_back(icon);
  tool = static_cast<Tool>(gui.Toolbar(static_cast<int>(tool), icons, "Tool"));
  gui.Space(50 * k);
  if (tool == Tool::Brush) {
    gui.Label("Size " + RoundedNumberText(brush.width, 1));
    brush.width = gui.HorizontalSlider(brush.width, 0, 40);
    gui.Space(20 * k);
    if (!wheelBeside) brushColor = PaintOperations::RGBCircle(gui, brushColor, "", colorCircleTex, wheel);
    gui.Space(35 * k);
  } else if (tool == Tool::Eraser) {
    gui.Label("Size " + RoundedNumberText(eraser.width, 1));
    eraser.width = gui.HorizontalSlider(eraser.width, 0, 50);
    gui.Space(!touch ? 211 * k : wheelBeside ? 55 * k : 55 * k + wheel + touch->finger + 8 * touch->textScale);
  }
  bool close = false;
  // With a finger the three buttons stand side by side, each a finger's height.
  if (touch) gui.BeginHorizontal();
  const auto press = [&](const GuiContent& content, std::string_view style) {
    return touch ? gui.Button(content, style, {Gui::MinWidth(touch->finger)}) : gui.Button(content, style);
  };
  const float between = touch ? 8 : 25 * k;
  if (press(GuiContent(clearDwatingIcon), "ClearDrawing")) ClearDrawing();
  gui.Space(between);
  if (press("Save", "Save")) {
    // Without a screenshot there is nothing to merge into; the painter still closes.
    if (baseTex && drawingTex) PaintOperations::MergeTextures(*baseTex, *drawingTex, drawingTextureDownScalingRatio);
    close = true;
  }
  gui.Space(between);
  if (press("Cancel", "Save")) close = true;
  if (touch) gui.EndHorizontal();
  gui.EndArea();
  if (wheelBeside && tool == Tool::Brush) {
    gui.BeginArea(touch->wheelArea);
    brushColor = PaintOperations::RGBCircle(gui, brushColor, "", colorCircleTex, wheel);
    gui.EndArea();
  }

  if (touch) {
    gui.DrawTexture(touch->canvas, baseTex);
    gui.DrawTexture(touch->canvas, drawingTex);
  } else {
    const Vector2 canvas = uIOffsets.canvas();
    const Rect canvasRect{canvas.x * W, canvas.y * H, canvasScaleRatio * W, canvasScaleRatio * H};
    gui.DrawTexture(canvasRect, baseTex);
    gui.DrawTexture(canvasRect, drawingTex);
  }
  gui.EndArea();

  if (close) SetEnabled(false);
}

}  // namespace quillow
