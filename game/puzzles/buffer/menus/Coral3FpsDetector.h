#pragma once
// Guards a slow device: measures the frame rate over windows of m_refreshTime seconds of game
// time, logs each window's rate ("fps: " + rate), and on the first window below 25 frames a
// second pauses and removes the listed particle systems and stops measuring. With no particle
// systems listed it keeps measuring.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"

namespace quillow {

class Coral3FpsDetector : public Behaviour {
 public:
  static constexpr float SLOWFRAMERATE = 25.0f;

  float m_refreshTime = 0.5f;
  std::vector<Ref<ParticleSystem>> particleSystems;

  void Update() override;

  float LastFramerate() const { return m_lastFramerate; }
  bool Measuring() const { return fpsCalculate; }

 private:
  int m_frameCounter = 0;
  float m_timeCounter = 0;
  float m_lastFramerate = 0;
  bool fpsCalculate = true;
};

}  // namespace quillow
