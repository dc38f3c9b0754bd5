#pragma once
// Fits a room into the screen it gets: on the camera's object, it sizes an orthographic camera
// (and shifts it along its own right and up) so that the room's play area is shown whole, as
// large as it can be, centred in the screen's safe area. It fits when it wakes and again whenever
// the screen changes (a window resized, a device turned round), before the next frame.
//
// A room whose pieces are laid out differently on a portrait screen gives that layout's area as
// portraitPlayArea and moves its pieces in a handler of Arranged. A room whose controls, shown as
// designed, come out too small for a finger on a lying touch screen gives the spacing of its two
// closest controls and the area of a compact layout for such screens (CurrentLayout tells which).
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/MathUtil.h"

namespace quillow {

class Camera;

class CameraFit : public Component {
 public:
  // What every screen must show, in world units on the camera's view plane, measured from where
  // the room put the camera: x along the camera's right, y along its up.
  Rect playArea{-8, -4.5f, 16, 9};
  // The area on a portrait screen (taller than wide); empty: playArea there too.
  Rect portraitPlayArea{};
  // The area on a lying screen where the designed layout's controls, controlSpacingUnits apart
  // (world units, centre to centre), would be closer than the screen's touch target; empty (or a
  // spacing of 0): playArea on every lying screen.
  Rect compactPlayArea{};
  float controlSpacingUnits = 0;

  // Degrees the view turns about the camera's forward axis on an upright screen when the room
  // has a portrait area: a room laid out along its width (a long level) shows it along the
  // screen's height, larger. The portrait area is measured along the turned camera's right and
  // up. 0: the camera keeps its rotation.
  float portraitRollDegrees = 0;

  enum class Layout { Lying, Compact, Upright };

  // Raised after each fit with true on a portrait screen (false on a landscape or square one),
  // so a room can move its pieces for that shape.
  Event<bool> Arranged;

  // Adds the fit to a camera's object (or takes the one there) with these areas.
  static CameraFit& On(Camera& camera, const Rect& area, const Rect& portraitArea = {});
  // The area of this half width and half height around the camera.
  static Rect Around(float halfWidth, float halfHeight);

  void Awake() override;
  void OnDestroy() override;
  // Fits the camera to the screen as it is now.
  void Fit();

  // How far the view is turned now (portraitRollDegrees upright, else none), as a rotation of
  // the world: what lies flat under the camera and should look upright on the screen takes it.
  Quaternion ViewTurn() const;
  // The area fitted last, and its screen pixels per world unit.
  Rect FittedArea() const { return fitted_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  // The play area (of the current shape) as screen pixels, origin at the bottom left.
  Rect AreaOnScreen() const;
  // The rectangle of the current shape's play area that the fit uses, and which layout it is.
  Rect CurrentArea() const;
  Layout CurrentLayout() const;

 private:
  Vector3 home_{0, 0, 0};
  Quaternion homeRotation_{1, 0, 0, 0};
  bool homeKnown_ = false;
  Rect fitted_{};
  float pixelsPerUnit_ = 0;
  Subscription screenChanged_;
};

}  // namespace quillow
