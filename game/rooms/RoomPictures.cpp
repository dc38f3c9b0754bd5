/*
 * Paints small textures in code and builds scene objects from them, and works out which part of
 * the world the main camera must keep in view. The view functions share one piece of state, the
 * CameraFit on the "Main Camera" object: PlayArea and UprightPlayArea read it, and both
 * IncludeInView forms create it when absent and then only widen it. An upright area whose width is
 * zero means the room has none of its own and uses the lying one.
 */
#include "game/rooms/RoomPictures.h"

#include <algorithm>
#include <cmath>

#include "game/rooms/RoomTexts.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraFit.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace quillow::rooms {

namespace {
// Scales red, green and blue to 55 percent, rounding down, and keeps alpha: 200 becomes 110.
Color32 Darker(Color32 c) {
  return {static_cast<std::uint8_t>(c.r * 0.55f), static_cast<std::uint8_t>(c.g * 0.55f),
          static_cast<std::uint8_t>(c.b * 0.55f), c.a};
}
}  // namespace

// A pixel belongs to the rim when it is less than `rim` pixels from any side. With w and h of 10
// and a rim of 4, only the pixels 4 and 5 each way keep the main colour; a rim of half the side or
// more covers the whole panel.
std::shared_ptr<Texture> RoomPictures::Panel(int w, int h, Color32 colour, int rim) {
  auto t = std::make_shared<Texture>(w, h, false);
  const Color32 edge = Darker(colour);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool onRim = x < rim || y < rim || x >= w - rim || y >= h - rim;
      t->SetPixel(x, y, onRim ? edge : colour);
    }
  t->Apply(false);
  return t;
}

// Colours each pixel by its distance from the centre, as a fraction of the radius c. With a side
// of 65, c is 32: nine pixels below the top middle the fraction is 23/32, just under 0.72, so it
// is body; one pixel below gives 31/32, rim; the edge pixel itself gives 1 and stays transparent,
// as the corners do.
std::shared_ptr<Texture> RoomPictures::Figure(int side, Color32 body, Color32 rim) {
  auto t = std::make_shared<Texture>(side, side, false);
  const float c = (static_cast<float>(side) - 1) / 2;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const float d = std::hypot(static_cast<float>(x) - c, static_cast<float>(y) - c) / c;
      t->SetPixel(x, y, d < 0.72f ? body : d < 1.0f ? rim : Color32{0, 0, 0, 0});
    }
  t->Apply(false);
  return t;
}

// Builds canvas, band and words as parent and child, so the one switch on the returned canvas
// shows or hides all three.
GameObject& RoomPictures::SolvedPlaque(World& world, const char* textKey) {
  GameObject& canvas = world.CreateObject("SolvedPlaque");
  canvas.AddComponent<Canvas>().SetSortingOrder(5);
  canvas.AddComponent<CanvasScaler>();
  GameObject& band = world.CreateObject("Band", &canvas.GetTransform());
  RectTransform& bandRect = RectTransform::Ensure(band);
  // The anchors are fractions of the parent: 20 to 80 percent across and 5 to 13 percent up. With
  // a size delta of zero the band is exactly that area at every resolution.
  bandRect.SetAnchors({0.2f, 0.05f}, {0.8f, 0.13f});
  bandRect.SetSizeDelta({0, 0});
  band.AddComponent<Image>().SetColor({0.10f, 0.16f, 0.12f, 0.88f});
  GameObject& line = world.CreateObject("Words", &band.GetTransform());
  RectTransform& lineRect = RectTransform::Ensure(line);
  lineRect.SetAnchors({0, 0}, {1, 1});
  lineRect.SetSizeDelta({0, 0});
  Text& text = line.AddComponent<Text>();
  RoomTexts::Translate(text, textKey);
  text.SetFont(world.Get<FontLibrary>().Load("Fonts/Pretty_Neat"));
  text.SetFontSize(22);
  text.SetAlignment(TextAnchor::MiddleCenter);
  text.SetColor({0.85f, 1.0f, 0.85f, 1});
  canvas.SetActive(false);
  return canvas;
}

namespace {
// The smallest rectangle holding both. An empty one at the origin still counts as a point and
// would stretch the result to (0, 0), so callers check for an unset area first.
Rect Union(const Rect& a, const Rect& b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return Rect{x0, y0, std::max(a.XMax(), b.XMax()) - x0, std::max(a.YMax(), b.YMax()) - y0};
}
Camera* MainCameraOf(World& world) {
  GameObject* eye = world.FindIncludingInactive("Main Camera");
  return eye ? eye->GetComponent<Camera>() : nullptr;
}
}  // namespace

// Returns an empty rectangle when there is no main camera.
Rect RoomPictures::PlayArea(World& world) {
  Camera* camera = MainCameraOf(world);
  if (!camera) return {};
  if (auto* fit = camera->GetGameObject().GetComponent<CameraFit>()) return fit->playArea;
  // Without a fit of its own, the 16:9 view less a margin at each side where the doors stand.
  const float h = camera->orthographicSize;
  // With an orthographic size of 4.5 the view is 8 units wide to each side, so the area reaches
  // 6.9.
  return CameraFit::Around(h * 16.0f / 9.0f - DOOR_MARGIN, h);
}

Rect RoomPictures::UprightPlayArea(World& world) {
  Camera* camera = MainCameraOf(world);
  auto* fit = camera ? camera->GetGameObject().GetComponent<CameraFit>() : nullptr;
  // Both sides must be positive; otherwise the lying area answers, or the empty one without a
  // camera.
  if (fit && fit->portraitPlayArea.width > 0 && fit->portraitPlayArea.height > 0) return fit->portraitPlayArea;
  return PlayArea(world);
}

void RoomPictures::IncludeInView(World& world, const Rect& lying, const Rect& upright) {
  Camera* camera = MainCameraOf(world);
  if (!camera) return;
  CameraFit* fit = camera->GetGameObject().GetComponent<CameraFit>();
  if (!fit) fit = &CameraFit::On(*camera, PlayArea(world));
  // A room without an upright layout of its own has its lying one upright too.
  const Rect uprightBase = fit->portraitPlayArea.width > 0 ? fit->portraitPlayArea : fit->playArea;
  // The upright base has to be read before this line. Read afterwards, a room without an upright
  // layout would take the lying extension into its upright area as well.
  fit->playArea = Union(fit->playArea, lying);
  fit->portraitPlayArea = Union(uprightBase, upright);
}

void RoomPictures::IncludeInView(World& world, const Rect& area) {
  Camera* camera = MainCameraOf(world);
  if (!camera) return;
  auto* fit = camera->GetGameObject().GetComponent<CameraFit>();
  if (!fit) {
    CameraFit::On(*camera, Union(PlayArea(world), area));
    return;
  }
  fit->playArea = Union(fit->playArea, area);
  // An unset upright area is left unset, so an upright screen goes on using the lying area, which
  // has just been widened.
  if (fit->portraitPlayArea.width > 0) fit->portraitPlayArea = Union(fit->portraitPlayArea, area);
}

// The position is local to the parent when there is one, otherwise in world space. The height
// follows from the picture's proportions.
GameObject& RoomPictures::Sprite(World& world, const char* name, std::shared_ptr<Texture> picture, float unitsWide,
                                 Vector3 position, bool flat, int sortingOrder, Transform* parent) {
  GameObject& object = world.CreateObject(name, parent);
  if (parent) object.GetTransform().SetLocalPosition(position);
  else object.GetTransform().SetPosition(position);
  if (flat) object.GetTransform().SetEulerAngles({90, 0, 0});
  // A picture 128 pixels wide shown 2 units wide needs 64 pixels per unit. The lower bound keeps a
  // width of zero from dividing by zero. This must be worked out before the picture is moved into
  // the sprite below.
  const float ppu = static_cast<float>(picture->Width()) / std::max(0.01f, unitsWide);
  auto& renderer = object.AddComponent<SpriteRenderer>();
  // The name is qualified because inside this class a plain Sprite means the method.
  renderer.SetSprite(quillow::Sprite::Create(std::move(picture), {0.5f, 0.5f}, ppu));
  renderer.SetSortingOrder(sortingOrder);
  return object;
}

}  // namespace quillow::rooms
