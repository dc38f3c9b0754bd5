/*
 * Advances a World it owns by a fixed frame time, with StepFrame as the one place that steps it.
 * Steps and typed text are noted by the InputRecorder, if there is one, before they take effect.
 */
#include "platform/host/headless/HeadlessHost.h"

#include <cmath>

#include "platform/render/Compositor.h"
#include "platform/replay/InputRecorder.h"
#include "platform/ui/EventSystem.h"

namespace quillow {

HeadlessHost::HeadlessHost(WorldConfig config, float frameSeconds)
    : world_(std::make_unique<World>(std::move(config))), frameSeconds_(frameSeconds > 0 ? frameSeconds : 1.0f / 60) {}

void HeadlessHost::StepFrame() {
  if (InputRecorder* recorder = world_->TryGet<InputRecorder>()) recorder->NoteStep(frameSeconds_, -1);
  world_->Step(frameSeconds_);
}

bool HeadlessHost::TypeText(std::string_view text) {
  if (InputRecorder* recorder = world_->TryGet<InputRecorder>()) recorder->NoteText(text);
  EventSystem* es = EventSystem::Current(*world_);
  return es && es->SendText(text);
}

void HeadlessHost::StepFrames(int count) {
  for (int i = 0; i < count; ++i) StepFrame();
}

void HeadlessHost::StepSeconds(double seconds) {
  // Rounds up: 0.6 seconds at 0.25 a frame is 2.4, so 3 frames. The small subtraction absorbs a
  // tiny rounding excess above a whole number.
  const int frames = static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-6));
  StepFrames(frames);
}

bool HeadlessHost::WriteFramePng(const std::filesystem::path& path) {
  return world_->Get<Compositor>().WriteFramePng(path);
}

}  // namespace quillow
