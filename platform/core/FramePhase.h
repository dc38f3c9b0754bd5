#pragma once

namespace quillow {

// Points in the frame where engine services hook in, in the order they run:
//  Input            the host's input for this frame is taken over (before time advances)
//  FixedStep        after the fixed update of every behaviour, once per fixed step (contacts)
//  BeforeUpdate     after start callbacks, before update
//  AfterUpdate      after update, before routines resume
//  Tweens           after routines resume
//  AfterLateUpdate  after late update
//  Gui              immediate-mode GUI layout and repaint passes
//  Render           the compositor draws the frame if asked
//  FrameEnd         after end-of-frame routines, removals and scene loads
enum class FramePhase {
  Input,
  FixedStep,
  BeforeUpdate,
  AfterUpdate,
  Tweens,
  AfterLateUpdate,
  Gui,
  Render,
  FrameEnd,
  Count
};

}  // namespace quillow
