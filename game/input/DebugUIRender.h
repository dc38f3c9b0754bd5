#pragma once
// A debugging aid: takes a user-interface camera out of the engine's own drawing and keeps the
// framework's input switched off while it exists, so the UI can be looked at undisturbed.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace quillow {

class Camera;

class DebugUIRender : public Behaviour {
 public:
  // Scene setting.
  Ref<Camera> UICamera;

  void Awake() override;
  void Start() override;
  // Every GUI pass.
  void OnGUI() override;
};

}  // namespace quillow
