// The demo room and its solution script, played through the input the way the program's
// autoplay plays it.
#include "tests/game/puzzles/mechanical/sigil_wheel/SigilWheelFixture.h"

#include "platform/render/Compositor.h"

namespace quillow {
namespace {

class SigilWheelDemoSceneTest : public testing::SigilWheelFixture {
 protected:
  // Screen points are asked for afresh before each click and drag, because earlier moves may have
  // turned the wheel or moved the pieces. Time to settle is added once, after the last move.
  void Play(const std::vector<SigilWheelMove>& moves) {
    for (const SigilWheelMove& move : moves) {
      if (move.kind == SigilWheelMove::Kind::TurnWheel) {
        for (int i = 0; i < move.clicks; ++i) {
          input.Click(SigilWheelSolution::WheelPoint(world(), move.clockwise));
          // The pause lets one step of the wheel finish before the next click arrives.
          StepSeconds(SigilWheelSolution::CLICKINTERVAL);
        }
        continue;
      }
      const Vector2 from = SigilWheelSolution::PiecePoint(world(), move.piece);
      const Vector2 to = SigilWheelSolution::GatePoint(world());
      input.PressMouse(from);
      // Starts at 1 because the press already stands at the first point; the last move, with a
      // fraction of 1, lands exactly on the gate before the release.
      for (int f = 1; f <= SigilWheelSolution::DRAGFRAMES; ++f)
        input.MoveMouse(from + (to - from) * (static_cast<float>(f) / SigilWheelSolution::DRAGFRAMES));
      input.ReleaseMouse();
    }
    StepSeconds(SigilWheelSolution::SETTLESECONDS);
  }
  // Brightness of the composed frame around a screen point.
  float Brightness(Vector2 at) {
    // Averages r + g + b over a square of 9 x 9 = 81 pixels, so the result runs from 0 for black
    // to 3 for white. The point must lie at least 4 pixels inside the frame.
    Compositor& compositor = world().Get<Compositor>();
    // The frame is composed anew so that the reading shows the current state of the scene.
    compositor.Compose();
    const Texture& frame = compositor.Frame();
    float sum = 0;
    for (int dy = -4; dy <= 4; ++dy)
      for (int dx = -4; dx <= 4; ++dx) {
        const Color c = frame.GetPixel(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy).ToColor();
        sum += c.r + c.g + c.b;
      }
    return sum / 81.0f;
  }
};

TEST_F(SigilWheelDemoSceneTest, TheSolutionScriptSolvesTheRoom) {
  struct Case {
    int pieces;
    int start;
  };
  for (const Case& c : {Case{4, 0}, Case{6, 3}, Case{5, 6}}) {
    SCOPED_TRACE(::testing::Message() << c.pieces << " pieces from index " << c.start);
    // A new world per case keeps the log counts below from adding up across cases.
    NewWorld();
    const SigilWheelDemoOptions options{.pieceCount = c.pieces, .startIndex = c.start};
    Load(options);
    const auto moves = SigilWheelSolution::Moves(options);
    // Also guards the end() - 1 below, which needs at least one move.
    ASSERT_FALSE(moves.empty());
    // Everything but the last drag.
    Play({moves.begin(), moves.end() - 1});
    // Holding back the last drag shows that the puzzle is not reported solved one piece early.
    EXPECT_FALSE(LogContains("SigilWheel Solved"));
    Play({moves.end() - 1, moves.end()});
    EXPECT_EQ(LogCount("Sigil wheel: a sigil clicks into its socket"), static_cast<std::size_t>(c.pieces));
    EXPECT_EQ(LogCount("SigilWheel Solved"), 1u);
    EXPECT_TRUE(LogContains("Sigil wheel: the seal opens"));
    for (int i = 0; i < c.pieces; ++i) EXPECT_TRUE(Piece(i).solved) << SigilWheelDemoScene::PieceName(i);
  }
}

TEST_F(SigilWheelDemoSceneTest, TheScriptTurnsTheShortWayAndBothWays) {
  const auto moves = SigilWheelSolution::Moves({.pieceCount = 4});
  int turns = 0, clockwise = 0;
  for (const SigilWheelMove& move : moves) {
    if (move.kind != SigilWheelMove::Kind::TurnWheel) continue;
    ++turns;
    clockwise += move.clockwise ? 1 : 0;
    EXPECT_GE(move.clicks, 1);
    // The wheel has eight positions, so the short way is never more than four steps: five one way
    // is three the other.
    EXPECT_LE(move.clicks, 4);
  }
  EXPECT_GT(clockwise, 0);
  // Fewer clockwise turns than turns in total means that at least one went the other way.
  EXPECT_LT(clockwise, turns);
}

TEST_F(SigilWheelDemoSceneTest, TheFrameShowsTheLockedSigilUnderTheGate) {
  Load();
  TurnTo(2);
  const float empty = Brightness(GatePoint());
  Drag(PiecePoint(0), GatePoint());
  // The drag leaves the pointer on the gate, so it is moved to the bare table to keep it out of
  // the second reading.
  input.MoveMouse(TablePoint());
  const float locked = Brightness(GatePoint());
  // The margin is on the 0 to 3 scale of Brightness, a sixth of the full range.
  EXPECT_GT(locked, empty + 0.5f) << "the empty socket is dark, the sun's medallion is bright";
  const std::filesystem::path png = dataFolder().Path() / "sigil_wheel.png";
  EXPECT_TRUE(world().Get<Compositor>().WriteFramePng(png));
  EXPECT_TRUE(std::filesystem::exists(png));
}

}  // namespace
}  // namespace quillow
