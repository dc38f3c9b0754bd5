// The cursor over the puzzle: the turn arrows by quarter of the wheel, the grab cursor over a
// piece, and the pointer's own picture back when the pointer leaves or the puzzle goes away.
#include "tests/game/puzzles/mechanical/sigil_wheel/SigilWheelFixture.h"

namespace quillow {
namespace {

// Checks which picture and size the pointer carries as it moves over a loaded wheel puzzle. SetUp
// keeps the starting texture in arrow and parks the pointer on the bare table, so a test can tell
// when that picture is back. The cursor changes by two paths: at once, as the pointer enters or
// leaves something, and later, by a periodic hover test timed by the wheel's elapsed. Tests that
// must tell the two apart set elapsed to zero first. After NewWorld a test has to load again and
// read arrow afresh.
class WheelCursorTest : public testing::SigilWheelFixture {
 protected:
  void SetUp() override {
    Load();
    arrow = Pointer().texture;
    ASSERT_TRUE(arrow);
    input.MoveMouse(TablePoint());
  }
  // The signs of right and up pick the quarter. Half a radius along both axes puts the point about
  // 0.71 of the radius from the centre, inside the rim.
  Vector2 Quarter(float right, float up) {
    const float r = SigilWheelDemoScene::WHEELRADIUS * 0.5f;
    return ScreenOf(SigilWheelDemoScene::WheelCentre() + Vector3(right * r, 0, up * r));
  }
  void ExpectPointer(const std::shared_ptr<Texture>& texture, float size) {
    EXPECT_EQ(Pointer().texture, texture);
    EXPECT_FLOAT_EQ(Pointer().size, size);
  }
  // Packs the four flags into one number, so one comparison also proves the other quarters are
  // off: top right alone gives 2, but top left still set beside it would give 3.
  int QuarterFlags() {
    const WheelPuzzleControl& w = Wheel();
    return (w.topLeft ? 1 : 0) + (w.topRight ? 2 : 0) + (w.bottomLeft ? 4 : 0) + (w.bottomRight ? 8 : 0);
  }
  std::shared_ptr<Texture> arrow;
};

TEST_F(WheelCursorTest, EachQuarterOfTheWheelShowsTheArrowOfTheWayItsRimTurns) {
  struct Case {
    const char* label;
    float right, up;
    int icon;
    int flag;
  };
  // Left-half clicks turn counter-clockwise and right-half clicks clockwise, so the rim under the
  // pointer moves down-left in the top-left and bottom-right quarters, down-right in the others.
  const Case cases[] = {
      {"top left", -1, 1, WheelPuzzleControl::DOWNLEFTCURSORICON, 1},
      {"top right", 1, 1, WheelPuzzleControl::DOWNRIGHTCURSORICON, 2},
      {"bottom left", -1, -1, WheelPuzzleControl::DOWNRIGHTCURSORICON, 4},
      {"bottom right", 1, -1, WheelPuzzleControl::DOWNLEFTCURSORICON, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    input.MoveMouse(TablePoint());
    ExpectPointer(arrow, WheelPuzzleControl::NORMALCURSORSIZE);
    input.MoveMouse(Quarter(c.right, c.up));
    EXPECT_TRUE(Wheel().mouseOver);
    EXPECT_EQ(QuarterFlags(), c.flag);
    ExpectPointer(IconTexture(c.icon), WheelPuzzleControl::QUADRANTCURSORSIZE);
  }
  // From quarter to quarter without leaving the wheel.
  input.MoveMouse(Quarter(-1, 1));
  input.MoveMouse(Quarter(1, 1));
  EXPECT_EQ(QuarterFlags(), 2);
  ExpectPointer(IconTexture(WheelPuzzleControl::DOWNRIGHTCURSORICON), WheelPuzzleControl::QUADRANTCURSORSIZE);
}

TEST_F(WheelCursorTest, TheQuarterCursorIsNotSetAgainWithinAQuarterButIsRefreshedAtEveryHoverTest) {
  input.MoveMouse(Quarter(-1, 1));
  const auto turnArrow = IconTexture(WheelPuzzleControl::DOWNLEFTCURSORICON);
  ASSERT_EQ(Pointer().texture, turnArrow);
  // Something else changes the cursor while the pointer rests in the quarter.
  Pointer().texture = arrow;
  // Restarts the hover timer, so the 11 frames below fall short of the next hover test and the 2
  // after them reach it.
  Wheel().elapsed = 0;
  StepFrames(11);
  EXPECT_EQ(Pointer().texture, arrow);
  StepFrames(2);
  EXPECT_EQ(Pointer().texture, turnArrow);
  EXPECT_EQ(QuarterFlags(), 1);
}

TEST_F(WheelCursorTest, LeavingTheWheelGivesThePointerItsOwnPictureBack) {
  input.MoveMouse(Quarter(1, -1));
  input.MoveMouse(TablePoint());
  EXPECT_FALSE(Wheel().mouseOver);
  EXPECT_EQ(QuarterFlags(), 0);
  ExpectPointer(arrow, WheelPuzzleControl::NORMALCURSORSIZE);
  StepSeconds(0.5);
  ExpectPointer(arrow, WheelPuzzleControl::NORMALCURSORSIZE);
}

TEST_F(WheelCursorTest, TheHoverTestShowsTheGrabCursorOverAPieceAndLeavesTheCursorAloneOverNothing) {
  // A piece as created does not react to the pointer entering it, so with the timer at zero the
  // arrow must stay until the hover test.
  Wheel().elapsed = 0;
  input.MoveMouse(PiecePoint(2));
  ExpectPointer(arrow, WheelPuzzleControl::NORMALCURSORSIZE);
  StepFrames(12);
  ExpectPointer(IconTexture(WheelPuzzleControl::PIECECURSORICON), WheelPuzzleControl::PIECECURSORSIZE);

  input.MoveMouse(TablePoint());
  StepSeconds(0.5);
  ExpectPointer(IconTexture(WheelPuzzleControl::PIECECURSORICON), WheelPuzzleControl::PIECECURSORSIZE);
}

TEST_F(WheelCursorTest, APieceChangesTheCursorAsThePointerEntersAndLeavesOnlyOnceMouseOverIsEnabled) {
  for (const bool enabled : {false, true}) {
    SCOPED_TRACE(enabled ? "enabled" : "as created");
    NewWorld();
    Load();
    arrow = Pointer().texture;
    input.MoveMouse(TablePoint());
    if (enabled) Piece(1).EnableMouseOver();
    // Keeps the hover test from running before the next check, so a grab cursor there can come
    // from the enter alone.
    Wheel().elapsed = 0;
    input.MoveMouse(PiecePoint(1));
    ExpectPointer(enabled ? IconTexture(WheelPuzzleControl::PIECECURSORICON) : arrow,
                  enabled ? WheelPuzzleControl::PIECECURSORSIZE : WheelPuzzleControl::NORMALCURSORSIZE);
    StepSeconds(0.25);
    // Half size serves as a marker: leaving an enabled piece writes the normal size over it,
    // otherwise it survives.
    Pointer().size = 0.5f;
    input.MoveMouse(TablePoint());
    EXPECT_FLOAT_EQ(Pointer().size, enabled ? WheelPuzzleControl::NORMALCURSORSIZE : 0.5f);
  }
  Piece(1).DisableMouseOver();
  input.MoveMouse(PiecePoint(1));
  Pointer().size = 0.5f;
  input.MoveMouse(TablePoint());
  EXPECT_FLOAT_EQ(Pointer().size, 0.5f);
}

TEST_F(WheelCursorTest, SwitchingThePuzzleOffGivesThePointerItsOwnPictureBack) {
  struct Case {
    const char* label;
    bool wheel;
  };
  for (const Case& c : {Case{"the wheel", true}, Case{"a piece", false}}) {
    SCOPED_TRACE(c.label);
    NewWorld();
    Load();
    arrow = Pointer().texture;
    input.MoveMouse(c.wheel ? Quarter(1, 1) : PiecePoint(0));
    // A piece as created gets its grab cursor from the hover test, which needs this time to run
    // before the piece is switched off.
    StepSeconds(0.25);
    ASSERT_NE(Pointer().texture, arrow);
    GameObject* target = c.wheel ? &Wheel().GetGameObject() : world().Find(SigilWheelDemoScene::PieceName(0));
    target->SetActive(false);
    ExpectPointer(arrow, WheelPuzzleControl::NORMALCURSORSIZE);
  }
}

}  // namespace
}  // namespace quillow
