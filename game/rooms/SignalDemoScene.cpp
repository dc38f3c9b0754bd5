/*
 * Builds a small room from code and puts a shader-driven sheet in front of its painted backdrop.
 * Register stores a builder that runs Build when the scene is loaded; Build makes the camera,
 * turns PaintRoom's pixels into a sprite and ends in AddSheet, which other rooms can also call
 * with their own parent. The backdrop's scale and the sheet's size both come from VIEWHALFHEIGHT,
 * so they keep covering the view if that changes.
 */
#include "game/rooms/SignalDemoScene.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "game/puzzles/buffer/signal/CrackleC.h"
#include "game/puzzles/buffer/signal/SignalLineShader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraFit.h"
#include "platform/render/QuadRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace quillow {
namespace {

constexpr int ROOMWIDTH = 320;
constexpr int ROOMHEIGHT = 180;

Color32 Rgb(int r, int g, int b) {
  return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255};
}

// Fills the half-open box from x0, y0 up to but not including x1, y1, clipped to the texture.
// PaintRoom relies on the clipping: its last wall panel starts at x 316 and would run to 376, but
// only the 4 columns inside the 320 are painted.
void Fill(Texture& t, int x0, int y0, int x1, int y1, Color32 c) {
  for (int y = std::max(0, y0); y < std::min(t.Height(), y1); ++y)
    for (int x = std::max(0, x0); x < std::min(t.Width(), x1); ++x) t.SetPixel(x, y, c);
}

// The control room: a wall fading upwards, a floor with seams, the signal console with its
// screen and dials, and cables running to the ceiling.
std::shared_ptr<Texture> PaintRoom() {
  auto room = std::make_shared<Texture>(ROOMWIDTH, ROOMHEIGHT, false);
  room->SetFilterMode(FilterMode::Point);
  for (int y = 0; y < ROOMHEIGHT; ++y) {
    // t climbs from 0 at the bottom row to just under 1 at the top, so the wall's red goes from 23
    // at row 48 to 37 at row 179.
    const float t = static_cast<float>(y) / ROOMHEIGHT;
    const Color32 wall =
        Rgb(static_cast<int>(18 + 20 * t), static_cast<int>(34 + 30 * t), static_cast<int>(48 + 34 * t));
    const Color32 floor = Rgb(26 + y / 3, 30 + y / 3, 36 + y / 3);
    for (int x = 0; x < ROOMWIDTH; ++x) room->SetPixel(x, y, y < 48 ? floor : wall);
  }
  for (int x = 0; x < ROOMWIDTH; x += 40) Fill(*room, x, 0, x + 1, 48, Rgb(20, 22, 28));
  Fill(*room, 0, 47, ROOMWIDTH, 49, Rgb(60, 84, 96));
  // Wall panels.
  for (int x = 12; x < ROOMWIDTH; x += 76) Fill(*room, x, 70, x + 60, 160, Rgb(30, 52, 68));
  // The console.
  Fill(*room, 96, 30, 224, 96, Rgb(52, 58, 66));
  Fill(*room, 100, 34, 220, 92, Rgb(70, 78, 88));
  Fill(*room, 112, 52, 208, 88, Rgb(8, 22, 18));
  // The product of sine and cosine stays within -1 and 1, so the trace keeps to rows 58 to 83,
  // inside the screen's 52 to 87.
  for (int x = 116; x < 204; ++x) {
    const int y = 70 + static_cast<int>(std::lround(12 * std::sin(x * 0.21) * std::cos(x * 0.05)));
    Fill(*room, x, y, x + 1, y + 2, Rgb(90, 230, 160));
  }
  for (int i = 0; i < 5; ++i)
    Fill(*room, 116 + i * 20, 38, 126 + i * 20, 46, i % 2 ? Rgb(200, 80, 60) : Rgb(220, 190, 70));
  // Cables.
  for (int i = 0; i < 3; ++i) Fill(*room, 132 + i * 26, 96, 135 + i * 26, ROOMHEIGHT, Rgb(24, 26, 30));
  room->Apply(false);
  return room;
}

}  // namespace

CrackleC& SignalDemoScene::Build(World& world, const SignalDemoOptions& options) {
  GameObject& eye = world.CreateObject("Main Camera");
  eye.GetTransform().SetPosition({0, 0, -10});
  auto& camera = eye.AddComponent<Camera>();
  camera.isMain = true;
  camera.orthographic = true;
  camera.orthographicSize = VIEWHALFHEIGHT;
  camera.backgroundColor = {0, 0, 0, 1};
  // The console and its screen in the middle of the room.
  CameraFit::On(camera, CameraFit::Around(CONSOLEHALFWIDTH, VIEWHALFHEIGHT));

  GameObject& backdrop = world.CreateObject("Control Room");
  // 180 pixels over 7.2 units gives 25 pixels per unit, so the 320-pixel width spans 12.8 units,
  // exactly 16:9. The console's 128 pixels become 5.12 units, which fits within twice
  // CONSOLEHALFWIDTH.
  const float ppu = static_cast<float>(ROOMHEIGHT) / (2 * VIEWHALFHEIGHT);
  backdrop.AddComponent<SpriteRenderer>().SetSprite(Sprite::Create(PaintRoom(), {0.5f, 0.5f}, ppu));

  // The sheet covers the view of any screen up to 16:9 and a little beyond.
  return AddSheet(world, nullptr, {0, 0, 0}, {2 * VIEWHALFHEIGHT * 16.0f / 9.0f + 0.2f, 2 * VIEWHALFHEIGHT + 0.2f},
                  options);
}

CrackleC& SignalDemoScene::AddSheet(World& world, Transform* parent, Vector3 localPosition, Vector2 size,
                                    const SignalDemoOptions& options) {
  GameObject& sheet = world.CreateObject("Signal Line", parent);
  sheet.GetTransform().SetLocalPosition(localPosition);
  auto& quad = sheet.AddComponent<QuadRenderer>();
  quad.size = size;
  auto& crackle = sheet.AddComponent<CrackleC>();
  crackle.shader = SignalLineShader::Register(world);
  crackle.color = options.color;
  return crackle;
}

void SignalDemoScene::Register(World& world, const SignalDemoOptions& options) {
  // The options are captured by copy, because the builder runs after Register has returned and the
  // default argument is a temporary.
  world.RegisterScene(SCENE_NAME, [options](World& w) { Build(w, options); });
}

}  // namespace quillow
