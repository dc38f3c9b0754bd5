#include "game/puzzles/buffer/effects/FogOfWarManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "game/puzzles/buffer/effects/Revealer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"

namespace quillow {
namespace {

// The run's one manager. A weak reference, so a manager removed with its scene is never reached
// from the next one.
struct FogOfWarInstance {
  Ref<FogOfWarManager> manager;
};

constexpr float REVEALRAYLENGTH = 100.0f;

}  // namespace

FogOfWarManager* FogOfWarManager::Instance() {
  World* world = World::CurrentOrNull();
  if (!world) return nullptr;
  FogOfWarManager* manager = world->Get<FogOfWarInstance>().manager.Get();
  return manager && !manager->IsDestroyed() ? manager : nullptr;
}

void FogOfWarManager::Awake() {
  World& world = GetWorld();
  if (Renderer* renderer = mRenderer.Get()) renderer->SetEnabled(true);
  world.Get<FogOfWarInstance>().manager = this;

  Renderer* own = GetComponent<Renderer>();
  const std::shared_ptr<Material> material = own ? own->GetMaterial() : nullptr;
  if (!material) {
    world.Log().Error("Material for Fog Of War not found!");
    return;
  }
  const float scaleX = GetTransform().LossyScale().x;
  const float perUnit = static_cast<float>(_textureSize) / scaleX;
  if (!std::isfinite(perUnit) || std::abs(perUnit) > static_cast<float>(Texture::MAX_SIDE)) {
    world.Log().Error("FogOfWarManager: a world scale of " + std::to_string(scaleX) +
                      " on x gives no fog pixels per unit, so the fog stays as it is");
    return;
  }

  _texture = std::make_shared<Texture>(_textureSize, _textureSize, false);
  _texture->SetWrapMode(TextureWrapMode::Clamp);
  _pixels = _texture->MutablePixels();
  ClearPixels();
  drawn_ = false;
  material->SetMainTexture(_texture);
  _revealers.clear();
  _pixelsPerUnit = RoundToEvenInt(perUnit);
  _centerPixel = {static_cast<float>(_textureSize) * 0.5f, static_cast<float>(_textureSize) * 0.5f};
  ready = true;
}

void FogOfWarManager::OnDestroy() {
  auto& instance = GetWorld().Get<FogOfWarInstance>().manager;
  if (instance.Get() == this) instance = nullptr;
  ready = false;
}

void FogOfWarManager::RegisterRevealer(Revealer& revealer) {
  if (!ready) return;
  _revealers.clear();
  _revealers.emplace_back(revealer);
}

std::vector<Revealer*> FogOfWarManager::Revealers() const {
  std::vector<Revealer*> alive;
  for (const Ref<Revealer>& revealer : _revealers)
    if (Revealer* r = revealer.Get(); r && !r->IsDestroyed()) alive.push_back(r);
  return alive;
}

void FogOfWarManager::ClearPixels() {
  if (_pixels.empty()) return;
  // A few pixels set one by one, then copied over the rest in doubling blocks: a plain fill of
  // 4-byte pixels goes one pixel a step (20 us for the whole fog every frame), copies go at
  // memory speed.
  const Color32 fog = Color32::FromColor(_fogOfWarColor);
  const std::size_t total = _pixels.size();
  std::size_t done = std::min<std::size_t>(total, 16);
  std::fill_n(_pixels.data(), done, fog);
  while (done < total) {
    const std::size_t n = std::min(done, total - done);
    std::memcpy(_pixels.data() + done, _pixels.data(), n * sizeof(Color32));
    done += n;
  }
}

void FogOfWarManager::CreateCircle(int originX, int originY, int radius) {
  const int size = _texture ? _texture->Width() : 0;
  const long long r = static_cast<long long>(radius) * _pixelsPerUnit;
  if (size <= 0 || r < 0) return;
  const long long rr = r * r;
  // Only the rows and columns inside the texture are visited, so a huge radius costs no more
  // than the texture itself.
  const long long yFrom = std::max<long long>(-r, -static_cast<long long>(originY));
  const long long yTo = std::min<long long>(r, static_cast<long long>(size) - 1 - originY);
  for (long long dy = yFrom; dy <= yTo; ++dy) {
    long long half = static_cast<long long>(std::sqrt(static_cast<double>(rr - dy * dy)));
    while ((half + 1) * (half + 1) + dy * dy <= rr) ++half;
    while (half > 0 && half * half + dy * dy > rr) --half;
    const long long x0 = std::max<long long>(originX - half, 0);
    const long long x1 = std::min<long long>(originX + half, size - 1);
    if (x0 > x1) continue;
    // Clear is all zero bytes: one memset (a fill of four-byte pixels goes one at a time).
    Color32* row = _pixels.data() + static_cast<std::size_t>(originY + dy) * size;
    std::memset(static_cast<void*>(row + x0), 0, static_cast<std::size_t>(x1 - x0 + 1) * sizeof(Color32));
  }
}

void FogOfWarManager::Update() {
  if (!ready) return;
  World& world = GetWorld();
  Camera* camera = Camera::Main(world);
  const Vector3 m = GetTransform().Position();
  // The discs of this frame, worked out first: the fog is drawn again (restored, then cleared
  // in them) only when they differ from the last frame's, since the same discs make the same
  // picture. The registered list itself is walked, not a copy of the living ones.
  discs_.clear();
  for (const Ref<Revealer>& registered : _revealers) {
    Revealer* revealer = registered.Get();
    if (!revealer || revealer->IsDestroyed()) continue;
    if (!camera) break;
    const Vector3 screen = camera->WorldToScreenPoint(revealer->GetTransform().Position());
    const auto hit = world.Get<Physics>().Raycast(camera->ScreenPointToRay(Vector2{screen.x, screen.y}),
                                                  REVEALRAYLENGTH, _fogOfWarLayer);
    if (!hit) continue;
    const int x = RoundToEvenInt(_centerPixel.x + (hit->point.x - m.x) * static_cast<float>(_pixelsPerUnit));
    const int y = RoundToEvenInt(_centerPixel.y + (hit->point.z - m.z) * static_cast<float>(_pixelsPerUnit));
    discs_.push_back({x, y, revealer->radius});
  }
  if (drawn_ && discs_ == drawnDiscs_) return;
  if (!drawn_) {
    ClearPixels();
    for (const Disc& disc : discs_) CreateCircle(disc.x, disc.y, disc.radius);
    _texture->Apply(false);
  } else {
    // Only the rows the last discs cleared are restored to the fog, then the new discs cleared:
    // those rows are all that can have changed since the last upload.
    // The rows, and within them the columns, of both discs are all that can have changed.
    int low = _texture->Height(), high = -1, left = _texture->Width(), right = -1;
    const auto rowsOf = [&](const Disc& disc) {
      const long long r = static_cast<long long>(disc.radius) * _pixelsPerUnit;
      return std::pair{std::max<long long>(0, disc.y - r), std::min<long long>(_texture->Height() - 1, disc.y + r)};
    };
    const auto columnsOf = [&](const Disc& disc) {
      const long long r = static_cast<long long>(disc.radius) * _pixelsPerUnit;
      const long long from = std::max<long long>(0, disc.x - r),
                      to = std::min<long long>(_texture->Width() - 1, disc.x + r);
      if (from <= to) left = std::min(left, static_cast<int>(from)), right = std::max(right, static_cast<int>(to));
    };
    const Color32 fog = Color32::FromColor(_fogOfWarColor);
    const auto size = static_cast<std::size_t>(_texture->Width());
    for (const Disc& disc : drawnDiscs_) {
      const auto [from, to] = rowsOf(disc);
      const long long r = static_cast<long long>(disc.radius) * _pixelsPerUnit;
      const long long x0 = std::max<long long>(0, disc.x - r), x1 = std::min<long long>(size - 1, disc.x + r);
      if (from > to || x0 > x1) continue;
      // Only the disc's box is restored (the rest of its rows is fog already): its first row
      // filled pixel by pixel, the others copied from it (copies go at memory speed; a fill of
      // four-byte pixels does not).
      const auto width = static_cast<std::size_t>(x1 - x0 + 1);
      Color32* first = _pixels.data() + static_cast<std::size_t>(from) * size + static_cast<std::size_t>(x0);
      std::fill_n(first, width, fog);
      for (long long y = from + 1; y <= to; ++y)
        std::memcpy(
            static_cast<void*>(_pixels.data() + static_cast<std::size_t>(y) * size + static_cast<std::size_t>(x0)),
            first, width * sizeof(Color32));
      low = std::min(low, static_cast<int>(from)), high = std::max(high, static_cast<int>(to));
      columnsOf(disc);
    }
    for (const Disc& disc : discs_) {
      CreateCircle(disc.x, disc.y, disc.radius);
      const auto [from, to] = rowsOf(disc);
      if (from <= to) low = std::min(low, static_cast<int>(from)), high = std::max(high, static_cast<int>(to));
      columnsOf(disc);
    }
    _texture->ApplyRows(low, high, left, right);
  }
  drawnDiscs_.swap(discs_);
  drawn_ = true;
}

}  // namespace quillow
