#include "game/input/DebugUIRender.h"

#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/render/Camera.h"
#include "platform/ui/Gui.h"

namespace quillow {

// The GUI passes are what this component lives on: make sure the run has them.
void DebugUIRender::Awake() { GetWorld().Get<Gui>(); }

void DebugUIRender::Start() {
  if (Camera* camera = UICamera.Get()) camera->SetEnabled(false);
}

void DebugUIRender::OnGUI() {
  // The software compositor draws the main camera only; there is no call to draw another camera
  // on demand, so the UI camera stays undrawn here.
  if (Framework* framework = GetWorld().TryGet<Framework>()) framework->Input().SetInputSystemOn(false);
}

}  // namespace quillow
