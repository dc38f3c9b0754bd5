#include "game/input/DebugUIRender.h"

#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/render/Camera.h"

namespace quillow {

void DebugUIRender::Start() {
  if (Camera* camera = UICamera.Get()) camera->SetEnabled(false);
}

void DebugUIRender::OnGUI() {
  // The software compositor draws the main camera only; there is no call to draw another camera
  // on demand, so the UI camera stays undrawn here.
  if (Framework* framework = GetWorld().TryGet<Framework>()) framework->Input().SetInputSystemOn(false);
}

}  // namespace quillow
