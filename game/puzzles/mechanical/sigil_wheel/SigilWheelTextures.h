#pragma once
// The sigil wheel scene's pictures, painted when the scene is built: the backdrop, the tray the
// pieces wait in, the wheel with its eight sockets, the gate over the top socket, the sigil
// medallions (loose and locked), and the cursor icons.
#include <memory>
#include <vector>

namespace quillow {

class Texture;

class SigilWheelTextures {
 public:
  SigilWheelTextures() = delete;

  // Glyphs: sun, moon, eye, star, diamond, hourglass.
  static constexpr int GLYPHS = 6;

  static std::shared_ptr<Texture> Backdrop(int width, int height, float wheelU, float wheelV);
  // A tray of two columns and `rows` rows of resting places; pixelsPerUnit maps its layout.
  static std::shared_ptr<Texture> Tray(int rows, float pixelsPerUnit, float width, float rowSpacing,
                                       float columnSpacing);
  // socketGlyphs[i] is the glyph engraved in the socket that stands under the gate at wheel
  // index i (-1 for a plain socket); socketFraction is the sockets' distance from the centre
  // as a fraction of the wheel's radius.
  static std::shared_ptr<Texture> Wheel(int size, const std::vector<int>& socketGlyphs, float socketFraction);
  static std::shared_ptr<Texture> Gate();
  static std::shared_ptr<Texture> Medallion(int glyph, bool locked);

  static std::shared_ptr<Texture> PointerCursor();
  static std::shared_ptr<Texture> GrabCursor();
  // An arrow pointing down to the left, or down to the right.
  static std::shared_ptr<Texture> TurnCursor(bool downLeft);
};

}  // namespace quillow
