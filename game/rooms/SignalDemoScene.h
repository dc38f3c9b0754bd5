#pragma once
// A playable room under the signal-line sheet, built from code: a camera, a painted backdrop
// (a buffer-world control room with its signal console) and the sheet: a quad renderer one unit
// before the camera, just large enough to cover the view, with `CrackleC` and the
// "Quillow/SignalLine" shader.
#include "platform/core/MathUtil.h"

namespace quillow {

class CrackleC;
class Transform;
class World;

struct SignalDemoOptions {
  // The specks' and line's colour; brighter than the component's default so the effect reads
  // in a still picture.
  Color color{0.78f, 1.0f, 0.9f, 0.35f};
};

class SignalDemoScene {
 public:
  SignalDemoScene() = delete;

  static constexpr const char* SCENE_NAME = "SignalRoom";
  // An orthographic camera at z = -10 showing VIEWHALFHEIGHT world units above and below.
  static constexpr float VIEWHALFHEIGHT = 3.6f;
  // The console with the signal screen, seen whole on every screen.
  static constexpr float CONSOLEHALFWIDTH = 3.0f;

  static CrackleC& Build(World& world, const SignalDemoOptions& options = {});
  // The sheet alone, `size` world units, placed under `parent` (a camera: it then follows the
  // view); for other rooms.
  static CrackleC& AddSheet(World& world, Transform* parent, Vector3 localPosition, Vector2 size,
                            const SignalDemoOptions& options = {});
  static void Register(World& world, const SignalDemoOptions& options = {});
};

}  // namespace quillow
