// A thousand tweens running at once, a busy puzzle scene's worth: moves, turns, scales and
// fades, some of them inside sequences. Reports the frame's tween work per tween.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace quillow {
namespace {

constexpr int TWEENS = 1000;
constexpr float FRAME_SECONDS = 1.0f / 60.0f;
// Long enough that no tween ends while the benchmark runs.
constexpr float LONG = 1.0e6f;

class Tint : public Component {
 public:
  Color GetColor() const { return colour; }
  void SetColor(const Color& c) { colour = c; }
  Color colour;
};

void StartMix(World& world) {
  for (int i = 0; i < TWEENS; ++i) {
    GameObject& object = world.CreateObject("piece");
    switch (i % 5) {
      case 0:
        Tweens::DOMove(object, {10, 5, 0}, LONG).SetEase(Ease::InOutQuad);
        break;
      case 1:
        Tweens::DORotateBy(object, {0, 0, 360}, LONG);
        break;
      case 2:
        Tweens::DOScale(object, 2, LONG).SetEase(Ease::InOutBack);
        break;
      case 3:
        Tweens::DOFade(object.AddComponent<Tint>(), 0, LONG);
        break;
      case 4:
        Tweens::NewSequence(world).PrependInterval(0.1f).Append(Tweens::DOLocalMoveZ(object, -1.7f, LONG));
        break;
    }
  }
}

void BM_RunningTweens(benchmark::State& state) {
  World world;
  StartMix(world);
  world.Step(FRAME_SECONDS);  // every tween has read its start values
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) world.Step(FRAME_SECONDS);
  const auto elapsed = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
  state.counters["ns_per_tween"] = elapsed / (static_cast<double>(state.iterations()) * TWEENS);
  state.counters["tweens"] = world.Get<TweenManager>().ActiveCount();
}
BENCHMARK(BM_RunningTweens);

}  // namespace
}  // namespace quillow
