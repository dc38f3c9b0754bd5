#pragma once
// A door of a room: a picture, a hotspot over it that walks the player to the door's step and
// then goes to the next room (the framework passes through "Loading" on the way), and this component, which keeps the
// hotspot's screen area over the picture wherever the camera looks (the buffer level's camera follows the player). A
// door shut until its room's puzzle is solved is built inactive; the solved sequence (or the room's progress on entry)
// opens it.
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"
#include "platform/render/Color32.h"

namespace quillow {
class ActionListAsset;
class GameObject;
class Hotspot;
class World;
}  // namespace quillow

namespace quillow::rooms {

struct DoorSettings {
  std::string name;         // the door object's name, e.g. "DoorToGreenhouse1"
  std::string label;        // the hotspot's label
  std::string destination;  // the room it leads to
  Vector3 centre{0, 0, 0};
  Vector2 size{1, 2};     // world units: x, then y (standing) or z (flat)
  bool flat = false;      // lies on the ground of a room seen from above
  Vector3 step{0, 0, 0};  // where the player walks before going through
  bool open = true;
  Color32 colour{120, 80, 50, 255};
  // What going through does instead of changing the room (a thing to use rather than a door).
  std::shared_ptr<ActionListAsset> use;
  // Where the door stands on an upright screen, when that is elsewhere (a room whose sides have
  // no room there).
  bool movesUpright = false;
  Vector3 uprightCentre{0, 0, 0};
  Vector3 uprightStep{0, 0, 0};
};

class RoomDoor : public Behaviour {
 public:
  // Half the picture's extent in the world, and where the door stands on a lying and on an
  // upright screen (the same place unless the room moves it).
  Vector3 half{0, 0, 0};
  Vector3 centre{0, 0, 0}, step{0, 0, 0};
  Vector3 uprightCentre{0, 0, 0}, uprightStep{0, 0, 0};
  Ref<Hotspot> hotspot;

  void Start() override { Place(); }
  void LateUpdate() override { Place(); }
  // The hotspot's area on screen now (pixels, origin bottom left).
  Rect ScreenArea() const;

  static GameObject& Build(World& world, const DoorSettings& settings);

 private:
  void Place();
};

}  // namespace quillow::rooms
