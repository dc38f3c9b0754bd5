// Playing the slide board through real input: mouse clicks, taps and the gamepad's select go
// through the framework's cursor and a ray from the main camera; slides, their sounds, the
// guards against clicks that cannot move anything, and the cursor over pieces.
#include <memory>
#include <string>
#include <vector>

#include "game/input/AndroidController.h"
#include "game/input/ControllerInputModule.h"
#include "platform/framework/Framework.h"
#include "platform/input/GamepadLayout.h"
#include "tests/game/puzzles/mechanical/slide/SlidePuzzleFixture.h"

namespace quillow {
namespace {

using testing::SlidePuzzleFixture;

class SlideInputTest : public SlidePuzzleFixture {};

TEST_F(SlideInputTest, AClickedPieceSlidesIntoTheEmptyCellInEachDirection) {
  Load();
  struct Step {
    int row, column;  // the piece clicked; it moves into the empty cell next to it
    const char* direction;
  };
  // Around a square: right, down, left, up, and the empty cell is back at the bottom right.
  const Step steps[] = {{2, 2, "right"}, {1, 2, "down"}, {1, 3, "left"}, {2, 3, "up"}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.direction);
    const auto [emptyRow, emptyColumn] = EmptyCell();
    GameObject* piece = PieceAt(s.row, s.column);
    ASSERT_NE(piece, nullptr);
    const Vector3 destination = board->PiecesGrid[emptyRow].horizontalGridObj[emptyColumn].pos;
    QuietSounds();

    ClickCell(s.row, s.column);
    // The board model changes as the slide starts; the piece is on its way.
    EXPECT_EQ(PieceAt(emptyRow, emptyColumn), piece);
    EXPECT_EQ(PieceAt(s.row, s.column), nullptr);
    EXPECT_EQ(ButtonOf(*piece).verticalIndex, emptyRow);
    EXPECT_EQ(ButtonOf(*piece).horizontalIndex, emptyColumn);
    EXPECT_TRUE(ButtonOf(*piece).isMoving);
    EXPECT_TRUE(Playing("SlideMovementSound"));
    EXPECT_GT(glm::distance(piece->GetTransform().LocalPosition(), destination), 0.03f);

    ASSERT_TRUE(Settle());
    EXPECT_EQ(piece->GetTransform().LocalPosition(), destination) << "lands exactly on the cell";
  }
  EXPECT_EQ(EmptyCell(), std::make_pair(2, 3));
}

TEST_F(SlideInputTest, ASlideEasesInAndTakesAboutHalfASecond) {
  Load();
  GameObject& piece = *PieceAt(2, 2);
  const float start = piece.GetTransform().LocalPosition().x;
  const float end = board->PiecesGrid[2].horizontalGridObj[3].pos.x;
  input.PressMouse(CellPoint(2, 2));
  // The first step is taken in the frame of the click: 8 × the frame time of the way.
  const float afterFirst = piece.GetTransform().LocalPosition().x;
  EXPECT_NEAR((afterFirst - start) / (end - start), 8.0f / 60.0f, 1e-3f);
  int frames = 1;
  while (ButtonOf(piece).isMoving && frames < 200) {
    StepFrames(1);
    ++frames;
  }
  EXPECT_GE(frames, 25);
  EXPECT_LE(frames, 35);
}

TEST_F(SlideInputTest, APieceWithoutAnEmptyNeighbourStaysAndMakesNoSound) {
  Load();
  struct Case {
    int row, column;
  };
  const Case cases[] = {{0, 0}, {0, 3}, {1, 1}, {2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
    GameObject* piece = PieceAt(c.row, c.column);
    const Vector3 before = piece->GetTransform().LocalPosition();
    QuietSounds();
    ClickCell(c.row, c.column);
    StepFrames(10);
    EXPECT_EQ(PieceAt(c.row, c.column), piece);
    EXPECT_FALSE(ButtonOf(*piece).isMoving);
    EXPECT_EQ(piece->GetTransform().LocalPosition(), before);
    EXPECT_FALSE(Playing("SlideMovementSound"));
    EXPECT_EQ(EmptyCell(), std::make_pair(2, 3));
  }
}

TEST_F(SlideInputTest, ClicksOnASlidingPieceAreIgnoredWhileAnotherMayFollowIntoItsCell) {
  Load();
  GameObject& first = *PieceAt(2, 2);
  ClickCell(2, 2);
  StepFrames(3);
  ASSERT_TRUE(ButtonOf(first).isMoving);

  // Clicked again where it is now: its only empty neighbour is the cell it left, but it is on
  // its way and takes no new slide.
  QuietSounds();
  input.Click(ScreenPointOf(first));
  EXPECT_FALSE(Playing("SlideMovementSound"));
  EXPECT_EQ(PieceAt(2, 3), &first);
  EXPECT_EQ(ButtonOf(first).horizontalIndex, 3);

  // The piece next to the cell it left may slide in already.
  GameObject& second = *PieceAt(2, 1);
  ClickCell(2, 1);
  EXPECT_TRUE(Playing("SlideMovementSound"));
  EXPECT_EQ(PieceAt(2, 2), &second);
  EXPECT_TRUE(ButtonOf(first).isMoving);
  EXPECT_TRUE(ButtonOf(second).isMoving);

  ASSERT_TRUE(Settle());
  EXPECT_EQ(first.GetTransform().LocalPosition(), board->PiecesGrid[2].horizontalGridObj[3].pos);
  EXPECT_EQ(second.GetTransform().LocalPosition(), board->PiecesGrid[2].horizontalGridObj[2].pos);
  EXPECT_EQ(EmptyCell(), std::make_pair(2, 1));
}

TEST_F(SlideInputTest, ClicksOnTheEmptyCellOrBesideTheBoardMoveNothing) {
  Load();
  const Vector2 points[] = {CellPoint(2, 3), {10, 10}, {1900, 1070}};
  for (const Vector2& p : points) {
    QuietSounds();
    input.Click(p);
    StepFrames(3);
    EXPECT_FALSE(AnyMoving());
    EXPECT_FALSE(Playing("SlideMovementSound"));
    EXPECT_EQ(EmptyCell(), std::make_pair(2, 3));
  }
}

// How the player points and presses: each one should slide the piece at (2, 2), or not.
TEST_F(SlideInputTest, MouseTouchAndGamepadSelectEachSlideTheHitPiece) {
  enum class How { Mouse, Tap, GamepadOnPiece, GamepadElsewhere };
  struct Case {
    const char* label;
    How how;
    bool gamepadGateOpen;
    bool expectSlide;
  };
  const Case cases[] = {
      {"mouse click", How::Mouse, false, true},
      {"tap", How::Tap, false, true},
      {"gamepad select, gate open", How::GamepadOnPiece, true, true},
      {"gamepad select, gate closed", How::GamepadOnPiece, false, false},
      {"gamepad select with the cursor elsewhere, the mouse on the piece", How::GamepadElsewhere, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    NewWorld();
    LoadScene(SlidePuzzleDemoScene::SCENE_NAME, [this](World& w) {
      board = &SlidePuzzleDemoScene::Build(w, {});
      w.CreateObject("ControllerInputModule").AddComponent<ControllerInputModule>();
    });
    ControllerInputModule::me()->AttachController(std::make_unique<AndroidController>());
    ControllerInputModule::DeactivateGamePad() = !c.gamepadGateOpen;
    input.ConnectJoystick(1);
    StepFrames(1);
    GameObject* piece = PieceAt(2, 2);
    Framework& framework = world().Get<Framework>();

    switch (c.how) {
      case How::Mouse:
        ClickCell(2, 2);
        break;
      case How::Tap:
        framework.Settings().inputMethod = InputMethod::TouchScreen;
        input.Tap(CellPoint(2, 2));
        break;
      case How::GamepadOnPiece:
        framework.Settings().inputMethod = InputMethod::KeyboardOrController;
        framework.Cursor().SetGamepadCursorPosition(CellPoint(2, 2));
        input.MoveMouse({5, 5});
        input.TapJoystickButton(1, GamepadLayout::BUTTON_A);
        break;
      case How::GamepadElsewhere:
        framework.Settings().inputMethod = InputMethod::KeyboardOrController;
        framework.Cursor().SetGamepadCursorPosition(CellPoint(0, 0));
        input.MoveMouse(CellPoint(2, 2));
        input.TapJoystickButton(1, GamepadLayout::BUTTON_A);
        break;
    }
    EXPECT_EQ(PieceAt(2, 3) == piece, c.expectSlide);
    EXPECT_EQ(ButtonOf(*piece).isMoving, c.expectSlide);
    EXPECT_NE(PieceAt(0, 0), nullptr) << "nothing else moved";
  }
}

TEST_F(SlideInputTest, ThePointerShowsCursorZeroOverAPieceAndGetsItsOwnTextureBack) {
  Load();
  CursorSystem& cursor = world().Get<Framework>().Cursor();
  const auto normal = cursor.pointerIcon.texture;
  const auto hand = cursor.GetCursorTexture(0);
  ASSERT_NE(normal, nullptr);
  ASSERT_NE(hand, nullptr);
  ASSERT_NE(normal, hand);

  input.MoveMouse(CellPoint(0, 0));
  EXPECT_EQ(cursor.pointerIcon.texture, hand);
  EXPECT_FLOAT_EQ(cursor.pointerIcon.size, 0.04f);
  // From one piece straight onto the next: still the hand.
  input.MoveMouse(CellPoint(0, 1));
  EXPECT_EQ(cursor.pointerIcon.texture, hand);
  EXPECT_FLOAT_EQ(cursor.pointerIcon.size, 0.04f);
  input.MoveMouse({5, 5});
  EXPECT_EQ(cursor.pointerIcon.texture, normal);
  EXPECT_FLOAT_EQ(cursor.pointerIcon.size, 0.0185f);

  // A board hidden under the pointer gives the pointer back.
  input.MoveMouse(CellPoint(0, 0));
  ASSERT_EQ(cursor.pointerIcon.texture, hand);
  board->GetGameObject().SetActive(false);
  EXPECT_EQ(cursor.pointerIcon.texture, normal);
  EXPECT_FLOAT_EQ(cursor.pointerIcon.size, 0.0185f);
}

// A new board built while the pointer rests on a piece: the old pieces showed the hand, and the
// new ones must still learn the pointer's own picture, or leaving them would leave the hand.
TEST_F(SlideInputTest, PiecesOfABoardBuiltUnderThePointerGiveThePointersOwnPictureBack) {
  // Builds the second part's board from inside a frame, as an action list of the scene does.
  class BuildInUpdate : public Behaviour {
   public:
    SlidePuzzleController* board = nullptr;
    void Update() override {
      if (!board) return;
      board->InitSecondPart();
      board->Initialize();
      board = nullptr;
    }
  };
  for (const bool duringAFrame : {false, true}) {
    SCOPED_TRACE(duringAFrame ? "built during a frame" : "built between frames");
    NewWorld();
    Load();
    CursorSystem& cursor = world().Get<Framework>().Cursor();
    const auto normal = cursor.pointerIcon.texture;
    const auto hand = cursor.GetCursorTexture(0);
    input.MoveMouse(CellPoint(0, 0));
    ASSERT_EQ(cursor.pointerIcon.texture, hand);
    const std::vector<GameObject*> oldPieces = Pieces();

    if (duringAFrame) {
      world().CreateObject("Builder").AddComponent<BuildInUpdate>().board = board;
    } else {
      board->InitSecondPart();
      board->Initialize();
    }
    StepFrames(3);
    ASSERT_NE(Pieces(), oldPieces);
    EXPECT_EQ(cursor.pointerIcon.texture, hand) << "the pointer rests on a piece of the new board";
    for (GameObject* piece : Pieces()) EXPECT_EQ(ButtonOf(*piece).normalTexture, normal);

    input.MoveMouse(CellPoint(0, 1));
    EXPECT_EQ(cursor.pointerIcon.texture, hand);
    input.MoveMouse({5, 5});
    EXPECT_EQ(cursor.pointerIcon.texture, normal);
    EXPECT_FLOAT_EQ(cursor.pointerIcon.size, 0.0185f);
  }
}

TEST_F(SlideInputTest, DisablingTheBoardIsLogged) {
  Load();
  EXPECT_FALSE(LogContains("PrintOnDisable: script was disabled"));
  board->SetEnabled(false);
  EXPECT_EQ(LogCount("PrintOnDisable: script was disabled"), 1u);
}

}  // namespace
}  // namespace quillow
