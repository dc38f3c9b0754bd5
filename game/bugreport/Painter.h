#pragma once
// Lets the player draw on a screenshot before it goes out with a bug report: a brush and an eraser
// paint into a drawing texture of a fraction of the screen's size that lies over the screenshot;
// "Save" merges the drawing into the screenshot, "Cancel" drops it. The window is immediate-mode
// GUI, redrawn every pass; the mouse is read every frame. The window's places and sizes are
// fractions of the screen's safe area.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/bugreport/PaintOperations.h"
#include "platform/core/Behaviour.h"
#include "platform/core/MathUtil.h"

namespace quillow {

class GuiSkin;
class Texture;

class Painter : public Behaviour {
 public:
  enum class Tool { Brush = 0, Eraser = 1, None = 2 };

  struct UIOffsets {
    Vector2 mainPainterBox{0.05f, 0.05f};
    Vector2 toolsbox{0.025f, 0.025f};
    float canvasBox = 0.2f;
    // The canvas's offset inside the window.
    Vector2 canvas() const { return {canvasBox, canvasBox * 0.5f}; }
  };
  struct BrushTool {
    float width = 1;
    float hardness = 50;
    float spacing = 10;
  };
  struct EraserTool {
    float width = 2;
    float hardness = 50;
  };

  // Settings.
  Tool tool = Tool::Brush;
  std::vector<std::shared_ptr<Texture>> toolIcons;
  std::shared_ptr<Texture> colorCircleTex;
  std::shared_ptr<Texture> clearDwatingIcon;
  Color brushColor{1, 1, 1, 1};
  int drawingTextureDownScalingRatio = 2;
  std::shared_ptr<GuiSkin> gskin;
  UIOffsets uIOffsets;
  float canvasScaleRatio = 0.675f;
  std::vector<std::function<void()>> _OnDisable;
  // The screenshot being painted on; shared so it outlives a slot that lets go of it meanwhile.
  std::shared_ptr<Texture> baseTex;

  // A cursor position in screen coordinates with the origin at the top left, as a point of the
  // drawing texture (kept on the canvas's edges when outside it).
  Vector2 ClampCursor(Vector2 mouse, const Rect& imgRect) const;
  void Brush(Vector2 p1, Vector2 p2);
  void Eraser(Vector2 p1, Vector2 p2);

  // For the reporter and tests: what the painter draws on (while it is open; none once it has
  // closed), and the brush and eraser records.
  const std::shared_ptr<Texture>& DrawingTexture() const { return drawingTex; }
  BrushTool& BrushSettings() { return brush; }
  EraserTool& EraserSettings() { return eraser; }
  // The canvas on the screen, origin at the top left (valid once the painter has run a frame).
  const Rect& CanvasRect() const { return imgRect; }
  // How much larger than the skin says the tool column is drawn: towards a finger's width on a
  // touch screen and with the lines of a large screen, as far as the column fits the window.
  float ToolScale() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnGUI() override;

 private:
  int Ratio() const;
  void ClearDrawing();
  Rect ImageRect() const;
  // The safe area in GUI coordinates (origin top left): what the window's fractions are of.
  Rect Frame() const;
  // Screen pixels of the canvas per drawing-texture pixel, across and up.
  Vector2 CanvasScale() const;
  float WheelSize() const;
  // The skin with every size of the painter's styles grown by k and what is pressed at least
  // buttonHeight high (kept while both stay).
  std::shared_ptr<GuiSkin> ScaledSkin(float k, float buttonHeight);
  // Where the column grown as a whole cannot reach a finger's height (phones, tablets): the
  // buttons side by side and the sliders each a finger's height, in a wider column beside the canvas (lying) or
  // below it with the colour wheel beside them (upright); the canvas in the safe area's shape.
  // GUI coordinates; column, wheel and canvas relative to the window.
  struct TouchPlaces {
    Rect window, column, canvas;
    Rect wheelArea;  // the colour wheel beside the column (upright, and lying on a phone); empty: in it
    float textScale = 1, gapScale = 1, finger = 0, wheel = 0;
  };
  std::optional<TouchPlaces> TouchArrangement() const;

  std::shared_ptr<Texture> drawingTex;
  BrushTool brush;
  EraserTool eraser;
  Vector2 dragStart{0, 0};
  Vector2 dragEnd{0, 0};
  Vector2 preDrag{0, 0};
  Rect imgRect;
  PaintStroke stroke;
  bool ratioWarned = false;
  std::shared_ptr<GuiSkin> scaledSkin_;
  float scaledFor_ = 0;
  float scaledHeight_ = 0;
  const GuiSkin* scaledFrom_ = nullptr;
};

}  // namespace quillow
