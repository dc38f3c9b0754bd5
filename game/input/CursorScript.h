#pragma once
// On touch screens there is no pointer to look at, so while a finger is held the framework's
// current cursor picture is shown in a canvas image, and hidden again when the finger lifts.
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace quillow {

class RawImage;
class Texture;

class CursorScript : public Behaviour {
 public:
  // Frames of touch before the picture shows, so a quick tap does not flash it.
  static constexpr int SHOW_AFTER_FRAMES = 11;

  // Scene settings.
  Ref<RawImage> CursorImageObject;
  std::shared_ptr<Texture> transparent;

  bool isActive = false;
  // Touch frames counted; reset only when the picture was showing, so short touches add up.
  int timer = 0;

  void Awake() override;
  void Update() override;
};

}  // namespace quillow
