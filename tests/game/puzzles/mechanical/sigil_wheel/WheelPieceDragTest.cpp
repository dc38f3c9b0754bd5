// Dragging a sigil piece with the mouse: the pick-up, following the pointer over the table, the
// lock at the right wheel index, the glide back (with a shake when it had barely moved), and the
// release that the button-up test missed.
#include "tests/game/puzzles/mechanical/sigil_wheel/SigilWheelFixture.h"

#include <algorithm>
#include <functional>

namespace quillow {
namespace {

// Piece 0 is the sun, which locks at index 2, and piece 1 the moon, which locks at 7.
class WheelPieceDragTest : public testing::SigilWheelFixture {};

constexpr float PIECE_Y = SigilWheelDemoScene::PIECEHEIGHT;

TEST_F(WheelPieceDragTest, ThePieceFollowsThePointerOverTheTableAtItsOwnHeightKeepingWhereItWasGrabbed) {
  Load();
  const Vector3 rest = PiecePosition(0);
  const float ppu = PixelsPerUnit();
  // Grabbed half a unit right of and a quarter below its centre.
  const Vector2 grab = PiecePoint(0) + Vector2(0.3f, -0.25f) * ppu;
  input.PressMouse(grab);
  EXPECT_TRUE(LogContains("mouse point: (3.75, 10.00, 1.00)")) << "the pointer's world point, in the camera's plane";
  EXPECT_TRUE(Piece(0).dragging);

  // Measured from the grab point, so the centre should move by exactly (-2, 1.5). Were the centre
  // to jump to the pointer, it would move by (-1.7, 1.25) instead and fail the checks below.
  input.MoveMouse(grab + Vector2(-2.0f, 1.5f) * ppu);
  const Vector3 moved = PiecePosition(0);
  EXPECT_NEAR(moved.x, rest.x - 2.0f, 1e-3f);
  EXPECT_NEAR(moved.z, rest.z + 1.5f, 1e-3f);
  EXPECT_EQ(moved.y, PIECE_Y);
  EXPECT_FALSE(LogContains("distance: ")) << "nothing is dropped while the button is held";
}

// The second case lies about 0.127 from the gate and the third 0.14, so together they pin the
// reach between those two distances.
TEST_F(WheelPieceDragTest, APieceLocksOnlyWhenDroppedOnItsLockedPictureWhileTheWheelStandsAtItsIndex) {
  struct Case {
    const char* label;
    int wheelIndex;
    Vector3 besideGate;  // world units from the gate
    bool locks;
  };
  // The sun locks at index 2.
  const Case cases[] = {
      {"on the gate at its index", 2, {0, 0, 0}, true},
      {"a little off the gate, still within reach", 2, {0.09f, 0, -0.09f}, true},
      {"just out of reach of the gate", 2, {0.14f, 0, 0}, false},
      {"on the gate one step early", 1, {0, 0, 0}, false},
      {"on the gate one step late", 3, {0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    NewWorld();
    Load();
    TurnTo(c.wheelIndex);
    const Vector3 rest = PiecePosition(0);
    // The piece is grabbed at its centre, so its centre ends up where the pointer is released.
    Drag(PiecePoint(0), ScreenOf(SigilWheelDemoScene::GatePosition() + c.besideGate));
    EXPECT_TRUE(LogContains("distance: "));
    EXPECT_EQ(Piece(0).solved, c.locks);
    EXPECT_EQ(LogContains("Sigil wheel: a sigil clicks into its socket"), c.locks) << "the piece-solved list";
    EXPECT_EQ(SoundSource("ClickInPlaceSound").IsPlaying(), c.locks);
    // The loose and the locked picture trade places through alpha alone: exactly one of them is
    // visible at a time.
    EXPECT_EQ(LooseColour(0).a, c.locks ? 0.0f : 1.0f);
    EXPECT_EQ(LockedColour(0).a, c.locks ? 1.0f : 0.0f);
    EXPECT_EQ(Piece(0).moving, !c.locks);
    // Longer than the half second a glide takes, so a piece that was refused is home by now.
    StepSeconds(0.6);
    if (c.locks) {
      // This line comes from the glide home, which a locked piece never starts.
      EXPECT_FALSE(LogContains("FinishedMove"));
      EXPECT_FALSE(Piece(0).moving);
    } else {
      EXPECT_TRUE(LogContains("FinishedMove"));
      EXPECT_TRUE(VectorsEqual(PiecePosition(0), rest)) << "glided back to where the drag began";
    }
  }
}

TEST_F(WheelPieceDragTest, ALockedPieceIgnoresInputAndStaysLockedAsTheWheelTurnsOn) {
  Load();
  TurnTo(2);
  Drag(PiecePoint(0), GatePoint());
  ASSERT_TRUE(Piece(0).solved);
  const Vector3 locked = PiecePosition(0);
  // Two of the wheel's eight steps are a quarter turn, which carries the socket well away from the
  // gate.
  Turn(true, 2);
  Drag(PiecePoint(0), TablePoint());
  // The one line is from the drag that locked the piece; the second drag never picked it up.
  EXPECT_EQ(LogCount("mouse point: "), 1u);
  EXPECT_TRUE(VectorsEqual(PiecePosition(0), locked));
  EXPECT_TRUE(Piece(0).solved);
  EXPECT_EQ(LooseColour(0).a, 0.0f);
  // The locked picture has gone round with its socket.
  EXPECT_GT(glm::length(SocketPoint(0) - GatePoint()), 100.0f);
}

// The wheel stands at 0 throughout. {2, 0} holds a 0 but not in front, so it does not lock, while
// {0, 2} does. An empty list never locks.
TEST_F(WheelPieceDragTest, OnlyTheFirstCorrectPositionCounts) {
  struct Case {
    std::vector<int> correctPositions;
    bool locks;
  };
  const Case cases[] = {
      {{2, 0}, false},
      {{0, 2}, true},
      {{5, 3, 0, 0}, false},
      {{}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.correctPositions));
    NewWorld();
    Load();  // the wheel stands at 0
    // Replaced after loading, so it overrides the list the room gave the piece. The drop point is
    // right in every case, which leaves the list to decide.
    Piece(0).correctPositions = c.correctPositions;
    // Right onto its locked picture, wherever the wheel has it now.
    Drag(PiecePoint(0), SocketPoint(0));
    EXPECT_EQ(Piece(0).solved, c.locks);
  }
}

// A click changes the index at once, from 0 to -1, and the wrap to 7 comes only when the step is
// over. Until then the moon's 7 does not match, even with the piece right on its socket.
TEST_F(WheelPieceDragTest, APieceDroppedWhileTheWheelTurnsIsMeasuredAgainstTheIndexBeforeItWraps) {
  // The moon locks at 7; one counter-clockwise step from 0 reaches it, through -1.
  Load();
  Wheel().rotationSteptime = 60;  // the socket hardly moves while the test drops the piece on it
  input.Click(WheelPoint(false));
  ASSERT_EQ(Wheel().currentIndex, -1);
  Drag(PiecePoint(1), SocketPoint(1));
  EXPECT_FALSE(Piece(1).solved);
  EXPECT_TRUE(Piece(1).moving);

  NewWorld();
  Load();
  // Turn waits for the step to end, so the index has wrapped by the time it is checked.
  Turn(false);
  ASSERT_EQ(Wheel().currentIndex, 7);
  Drag(PiecePoint(1), SocketPoint(1));
  EXPECT_TRUE(Piece(1).solved);
}

TEST_F(WheelPieceDragTest, APieceThatBarelyMovedShakesAsItSettlesAndAMovedOneGlidesStraightBack) {
  struct Case {
    const char* label;
    Vector3 moveBy;  // world units
    bool shakes;
  };
  const Case cases[] = {
      {"let go where it was grabbed", {0, 0, 0}, true},
      {"let go just beside its start", {0.1f, 0, 0.05f}, true},
      {"let go far from its start", {-2.5f, 0, -1.0f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    NewWorld();
    Load();
    const Vector3 rest = PiecePosition(0);
    Drag(PiecePoint(0), ScreenOf(rest + c.moveBy), 3);
    const Vector3 dropped = rest + c.moveBy;
    // The logged value is the distance squared: 0.0125 for the small move of (0.1, 0.05) and 7.25
    // for the far one of (-2.5, -1).
    EXPECT_NEAR(LoggedNumber("distanceTempToOrigin: "), glm::dot(c.moveBy, c.moveBy), 1e-4f);

    // The shake is the only thing that can lift the piece off its height or off the way home.
    float offHeight = 0, offLine = 0;
    for (int frame = 0; frame < 24; ++frame) {
      StepFrames(1);
      const Vector3 p = PiecePosition(0);
      offHeight = std::max(offHeight, std::abs(p.y - PIECE_Y));
      const Vector3 way = rest - dropped;
      // The share of the way home already covered: 0 at the drop, 1 at rest. A piece let go
      // exactly at its start has no way to go, and the test for zero avoids dividing by it; any
      // movement then counts as off the line.
      const float along = glm::dot(way, way) > 0 ? glm::dot(p - dropped, way) / glm::dot(way, way) : 0.0f;
      offLine = std::max(offLine, glm::length(p - (dropped + way * along)));
    }
    if (c.shakes) {
      // The two are summed because a shake may show in height, sideways or in both.
      EXPECT_GT(offHeight + offLine, 0.005f);
    } else {
      EXPECT_LT(offHeight, 1e-5f);
      EXPECT_LT(offLine, 1e-3f);
    }
    StepSeconds(0.2);
    EXPECT_TRUE(VectorsEqual(PiecePosition(0), rest)) << "back at rest where the drag began";
  }
}

TEST_F(WheelPieceDragTest, APieceCannotBePickedUpWhileItGlidesBack) {
  Load();
  Drag(PiecePoint(0), TablePoint());
  ASSERT_TRUE(Piece(0).moving);
  // Well inside the half-second glide, so the press below meets a piece that is still moving.
  StepSeconds(0.15);
  input.PressMouse(PiecePoint(0));
  // Still just the line from the first pick-up.
  EXPECT_EQ(LogCount("mouse point: "), 1u);
  EXPECT_FALSE(Piece(0).dragging);
  input.ReleaseMouse();

  // About 0.35 seconds into the glide after this wait, and about 0.55 after the next, so the two
  // checks stand on either side of its end.
  StepSeconds(0.2);
  EXPECT_FALSE(LogContains("FinishedMove")) << "the glide takes half a second";
  StepSeconds(0.2);
  EXPECT_TRUE(LogContains("FinishedMove"));
  EXPECT_FALSE(Piece(0).moving);
  input.PressMouse(PiecePoint(0));
  EXPECT_EQ(LogCount("mouse point: "), 2u);
  EXPECT_TRUE(Piece(0).dragging);
}

// Switching a piece off ends its routines, FinishedMove with them, and that routine alone lets
// go of `moving`: a piece switched off as it glides home must not stay unpickable for ever.
TEST_F(WheelPieceDragTest, APieceSwitchedOffWhileItGlidesBackIsHomeAndFreeOnceOn) {
  struct Case {
    const char* label;
    std::function<void(WheelPuzzlePiece&, bool)> set;
    int framesOff;
  };
  const Case cases[] = {
      {"object inactive for a moment", [](WheelPuzzlePiece& p, bool on) { p.GetGameObject().SetActive(on); }, 2},
      {"object inactive for a while", [](WheelPuzzlePiece& p, bool on) { p.GetGameObject().SetActive(on); }, 90},
      {"component disabled for a moment", [](WheelPuzzlePiece& p, bool on) { p.SetEnabled(on); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    NewWorld();
    Load();
    const Vector3 rest = PiecePosition(0);
    Drag(PiecePoint(0), TablePoint());
    StepFrames(3);
    ASSERT_TRUE(Piece(0).moving);

    // Taken before the switch-off and kept, so that switching it on again needs no lookup by name
    // of an object that may be inactive.
    WheelPuzzlePiece& piece = Piece(0);
    c.set(piece, false);
    StepFrames(c.framesOff);
    c.set(piece, true);
    StepFrames(1);
    EXPECT_FALSE(piece.moving);
    EXPECT_TRUE(VectorsEqual(PiecePosition(0), rest)) << "home, where the drag began";

    input.PressMouse(PiecePoint(0));
    EXPECT_TRUE(piece.dragging) << "it can be picked up again";
    // One line from the drag and one from this press. The log starts afresh with each new world,
    // so the count holds for every case.
    EXPECT_EQ(LogCount("mouse point: "), 2u);
    input.ReleaseMouse();
  }
}

// The piece misses the button-up and still believes it is dragged. The first frame after resuming
// sees that the button is no longer held, logs it and sets overwriteMouseUp; the second frame
// carries out the drop and clears both flags.
TEST_F(WheelPieceDragTest, AReleaseTheButtonUpTestMissedIsCaughtByTheHeldTestAndDropsOneFrameLater) {
  struct Case {
    const char* label;
    std::function<void(World&, bool)> hold;  // stops (false) and resumes (true)
  };
  const Case cases[] = {
      {"the puzzle was paused over the release",
       [](World& w, bool resume) {
         auto& wheel = *w.FindObjectOfType<WheelPuzzleControl>();
         resume ? wheel.MakeInteractable() : wheel.MakeNonInteractable();
       }},
      {"the piece was switched off over the release",
       [](World& w, bool resume) { w.FindIncludingInactive(SigilWheelDemoScene::PieceName(0))->SetActive(resume); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    NewWorld();
    Load();
    input.PressMouse(PiecePoint(0));
    input.MoveMouse(TablePoint());
    const Vector3 held = PiecePosition(0);
    c.hold(world(), false);
    input.ReleaseMouse();
    // The release is over by the time the piece listens again, so only the held test can notice
    // it.
    StepFrames(2);
    c.hold(world(), true);

    StepFrames(1);
    EXPECT_TRUE(LogContains("MouseUpAndDragging"));
    EXPECT_TRUE(Piece(0).overwriteMouseUp);
    EXPECT_FALSE(LogContains("distance: ")) << "the drop waits for the next pass";

    StepFrames(1);
    EXPECT_EQ(LogCount("distance: "), 1u);
    EXPECT_EQ(LogCount("MouseUpAndDragging"), 1u);
    EXPECT_FALSE(Piece(0).dragging);
    EXPECT_FALSE(Piece(0).overwriteMouseUp);
    EXPECT_TRUE(Piece(0).moving);
    // The drop is measured from where the piece was last held, as the squared distance to its rest
    // position.
    const Vector3 away = held - SigilWheelDemoScene::RestPosition(0, 4);
    EXPECT_NEAR(LoggedNumber("distanceTempToOrigin: "), glm::dot(away, away), 1e-3f);
  }
}

TEST_F(WheelPieceDragTest, TheDebugTintMarksPiecesAtTheirIndexAndIsTakenOffOnceWhenDebugEnds) {
  Load();
  TurnTo(2);
  Wheel().ToggleDebug();
  // One log line per frame, hence the three expected below.
  StepFrames(3);
  EXPECT_EQ(LooseColour(0), Color(0, 1, 0, 1));
  EXPECT_EQ(LooseColour(1), Color::White());
  EXPECT_EQ(LogCount("object: Sigil Sun Is Correct"), 3u) << "every frame while debugging";
  EXPECT_FALSE(LogContains("object: Sigil Moon Is Correct"));

  // One step on to index 3 takes the tint off, and the step back to 2 restores it, with debugging
  // on throughout.
  Turn(true);
  EXPECT_EQ(LooseColour(0), Color::White());
  Turn(false);
  EXPECT_EQ(LooseColour(0), Color(0, 1, 0, 1));

  Wheel().ToggleDebug();
  StepFrames(1);
  EXPECT_EQ(LooseColour(0), Color::White());
  // Set once the tint has been removed. The count taken next must not grow, which shows that the
  // per-frame check has stopped too.
  EXPECT_TRUE(Piece(0).undebuged);
  const std::size_t lines = LogCount("object: Sigil Sun Is Correct");
  StepFrames(3);
  EXPECT_EQ(LogCount("object: Sigil Sun Is Correct"), lines);
}

}  // namespace
}  // namespace quillow
