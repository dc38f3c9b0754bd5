/*
 * Turns an object about its local z axis, scaling each step by the frame's elapsed game time.
 */
#include "game/bugreport/rotate.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace quillow {

void rotate::Update() {
  Transform& t = GetTransform();
  const float degrees = vel * GetWorld().Clock().DeltaTime();
  t.SetLocalRotation(t.LocalRotation() * AngleAxis(degrees, Vector3(0, 0, 1)));
}

}  // namespace quillow
