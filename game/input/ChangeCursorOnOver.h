#pragma once
// The two looks of the framework's pointer cursor on a canvas: the larger picture of cursor icon
// 0 while over a button, and the pointer's own picture otherwise.
#include <memory>

#include "platform/core/Component.h"

namespace quillow {

class CursorSystem;
class Texture;

class ChangeCursorOnOver : public Component {
 public:
  // Fractions of the screen, as the framework sizes its cursors.
  static constexpr float OVER_BUTTON_SIZE = 0.04f;
  static constexpr float NORMAL_SIZE = 0.0185f;

  // The framework's cursor manager, and the pointer's picture when the component started.
  CursorSystem* cm = nullptr;
  std::shared_ptr<Texture> normalTexture;

  void MouseEntered();
  void MouseExited();

  void Start() override;
  void OnDisable() override { MouseExited(); }
  void OnDestroy() override { MouseExited(); }

 private:
  CursorSystem* FindCursorManager();
  bool started_ = false;
};

}  // namespace quillow
