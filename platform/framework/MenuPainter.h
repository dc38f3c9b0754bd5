#pragma once
// Draws the framework's own menus into the composed frame, above the canvases and below the
// immediate-mode GUI: each visible menu as a panel at its screen rectangle (faded with it), its
// visible elements inside, labels in the player's language. A run that wants its menus seen asks
// for it once: world.Get<MenuPainter>(). Menus made from a canvas are left to their canvas.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/MathUtil.h"

namespace quillow {

class FontFace;
class FramePainter;
class World;

class MenuPainter {
 public:
  static constexpr int MENU_LAYER = 1500;

  explicit MenuPainter(World& world);

  // The font resource labels are drawn with.
  std::string fontResource = "Fonts/Pretty_Neat";
  Color panelColor{0.08f, 0.09f, 0.14f, 0.88f};
  Color buttonColor{0.22f, 0.25f, 0.36f, 1.0f};
  Color buttonHoverColor{0.36f, 0.40f, 0.56f, 1.0f};
  Color textColor{0.95f, 0.93f, 0.86f, 1.0f};
  // The ring around the focused element (MenuSystem::FocusedElement).
  Color focusColor{0.98f, 0.84f, 0.36f, 1.0f};
  // The ring's width: this part of the screen's shorter side.
  static constexpr float FOCUS_RING_SHARE = 0.005f;

  // A label's pixel size: a line of the element at font scale 1 is this part of the screen's
  // shorter side.
  static constexpr float LINE_SHARE = 0.025f;
  // What a label keeps free on its left and right: this part of its box's shorter side.
  static constexpr float LABEL_INSET_SHARE = 0.08f;

  // The pixel size a label is drawn at in its box: the designed size, or where its widest word
  // or its wrapped lines would run past the box, the largest size at which they do not.
  static int FittedPixels(FontFace* face, std::string_view label, int pixels, const Rect& rect);

 private:
  void Draw(FramePainter& painter);

  World* world_;
};

}  // namespace quillow
