/*
 * Swaps the sprite on this object's renderer for a PNG of the same name read from the raw data
 * folder. Each failure returns early, and the renderer is touched only in the last step, so the
 * old sprite stays until the new one is complete.
 */
#include "game/puzzles/mechanical/circle/LoadImageFromRawDataFolder.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/core/FileIO.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/device/DataFolders.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace quillow {

void LoadImageFromRawDataFolder::Start() {
  spriteR = GetComponent<SpriteRenderer>();
  SpriteRenderer* renderer = spriteR.Get();
  const std::shared_ptr<Sprite> current = renderer ? renderer->GetSprite() : nullptr;
  if (!current) {
    GetWorld().Log().Warning("LoadImageFromRawDataFolder on '" + GetGameObject().Name() + "' has no sprite to replace");
    return;
  }
  const std::string path = GetWorld().Folders().RawDataPath() + "/" + current->Name() + ".png";
  const std::optional<std::string> data = ReadWholeFile(path);
  if (!data) {
    GetWorld().Log().Warning("LoadImageFromRawDataFolder could not read '" + path + "'; '" + GetGameObject().Name() +
                             "' keeps its sprite");
    return;
  }
  const std::shared_ptr<Texture>& old = current->GetTexture();
  auto texture = std::make_shared<Texture>(old ? old->Width() : 2, old ? old->Height() : 2);
  // Only a view into data, which must stay alive until LoadImage returns.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(data->data());
  if (!texture->LoadImage(std::span<const std::uint8_t>(bytes, data->size()))) {
    GetWorld().Log().Warning("LoadImageFromRawDataFolder could not decode '" + path + "'; '" + GetGameObject().Name() +
                             "' keeps its sprite");
    return;
  }
  texture->SetName(current->Name());
  // Pivot and scale are fixed here, not taken from the old sprite.
  std::shared_ptr<Sprite> picture = Sprite::Create(texture, {0.5f, 0.5f}, PIXELS_PER_UNIT);
  if (!picture) return;
  // Keeping the name means the sprite still leads to the same file.
  picture->SetName(current->Name());
  renderer->SetSprite(std::move(picture));
}

}  // namespace quillow
