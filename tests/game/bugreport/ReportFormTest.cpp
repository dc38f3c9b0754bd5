// The reporter's form: screenshot slots, the painter hand-over and pausing, through its controls.
#include "game/bugreport/Painter.h"
#include "platform/framework/Framework.h"
#include "platform/render/Compositor.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Gui.h"
#include "tests/game/bugreport/ReporterFixture.h"

namespace quillow {
namespace {

using testing::ReporterFixture;

// Works the reporter's form through its own buttons and looks at the slots, the painter and the
// paused game afterwards. A screenshot goes into the first free slot; a slot's paint button hands
// its texture to the painter, and closing the painter brings the form back. Opening the form
// pauses the game, partly at once and partly after a short wait, and closing it has to undo both.
// The fixture builds the panel, and its parts are the handles these tests use.
class ReportFormTest : public ReporterFixture {
 protected:
  // A slot counts as filled when it has a texture; its colour is not looked at.
  int Filled() const {
    int n = 0;
    for (const auto& s : parts.slots) n += s->GetTexture() ? 1 : 0;
    return n;
  }
};

TEST_F(ReportFormTest, ScreenshotsFillTheFirstFreeSlotAndStopWhenAllAreFull) {
  StartReporter(Settings());
  OpenForm();
  TakeScreenshots(1);
  ASSERT_TRUE(parts.slots[0]->GetTexture());
  EXPECT_EQ(parts.slots[0]->GetColor(), Color::White());
  EXPECT_EQ(parts.slots[0]->GetTexture()->Width(), 1920);
  EXPECT_EQ(parts.slots[0]->GetTexture()->Height(), 1080);
  EXPECT_TRUE(parts.canvas->Enabled()) << "the canvas is back after the screenshot";
  // The reporter is never on its own screenshot: the form's place shows the room (black here).
  const Vector2 formCentre = RectTransform::Ensure(*parts.formPanel.Get()).ScreenRect().Center();
  // The screenshot has the size of the screen, so a screen point serves directly as a pixel
  // position.
  EXPECT_EQ(parts.slots[0]->GetTexture()->GetPixel(static_cast<int>(formCentre.x), static_cast<int>(formCentre.y)),
            (Color32{0, 0, 0, 255}));

  // One more than the two free slots: the third request must change nothing.
  TakeScreenshots(3);
  EXPECT_EQ(Filled(), 3);
  auto first = parts.slots[0]->GetTexture();
  // Frees the middle slot, so that the first free slot differs from the one after the last
  // picture.
  ClickOn(*parts.removeButtons[1].Get());
  EXPECT_FALSE(parts.slots[1]->GetTexture());
  EXPECT_EQ(parts.slots[1]->GetColor(), UIManager::FREE_SLOT_COLOR);
  TakeScreenshots(1);
  EXPECT_TRUE(parts.slots[1]->GetTexture()) << "the freed slot is the first free one";
  EXPECT_EQ(parts.slots[0]->GetTexture(), first);
}

TEST_F(ReportFormTest, TwoScreenshotsAskedForInOneFrameWithOneFreeSlotFillItOnce) {
  StartReporter(Settings());
  OpenForm();
  TakeScreenshots(2);
  // No frame runs between the two requests, so both are made while the third slot is still free.
  // Whichever is carried out second finds no slot, and must still leave the canvas switched on.
  parts.form->TakeScreenshotButton();
  parts.form->TakeScreenshotButton();
  StepFrames(2);
  EXPECT_EQ(Filled(), 3);
  EXPECT_TRUE(parts.canvas->Enabled());
  EXPECT_FALSE(world().Log().Contains("failed"));
}

TEST_F(ReportFormTest, SlotIndicesOutsideTheSlotsAreIgnored) {
  StartReporter(Settings());
  OpenForm();
  TakeScreenshots(1);
  // There are three slots, so 3 is the first index past the end.
  for (int index : {-1, 3, 100}) {
    parts.form->OpenPainter(index);
    parts.form->RemoveScreenshot(index);
  }
  StepFrames(1);
  EXPECT_FALSE(parts.painter->Enabled());
  EXPECT_EQ(Filled(), 1);
  // Closing a painter that no slot opened hands nothing back.
  parts.painter->baseTex = std::make_shared<Texture>(4, 4, false, true);
  // Opened directly and not through a slot. The indices refused above must not have been
  // remembered either, or closing would put this texture into a slot.
  parts.painter->SetEnabled(true);
  parts.painter->SetEnabled(false);
  EXPECT_FALSE(parts.slots[1]->GetTexture());
  EXPECT_NE(parts.slots[0]->GetTexture(), parts.painter->baseTex);
}

TEST_F(ReportFormTest, PaintedStrokeSavedFromThePainterShowsInItsSlot) {
  StartReporter(Settings());
  OpenForm();
  TakeScreenshots(2);
  // Kept to show that the painter draws into the slot's own texture: after saving, the slot must
  // hold this same object with changed pixels.
  auto shot = parts.slots[1]->GetTexture();
  const Color32 before = shot->GetPixel(960, 540);
  ClickOn(*parts.paintButtons[1].Get());
  ASSERT_TRUE(parts.painter->Enabled());
  StepFrames(1);
  EXPECT_FALSE(parts.formPanel->ActiveSelf()) << "the form steps aside for the painter";
  parts.painter->BrushSettings().width = 8;
  // Drag across the middle of the canvas.
  const Rect canvas = parts.painter->CanvasRect();
  Gui& gui = world().Get<Gui>();
  // The canvas centre lies over drawing pixel (480, 270) and so over screenshot pixel (960, 540),
  // the one compared. 40 GUI pixels to each side are about 30 drawing pixels, so the stroke passes
  // right across it.
  input.PressMouse(gui.GuiToScreenPoint(canvas.Center() - Vector2{40, 0}));
  input.MoveMouse(gui.GuiToScreenPoint(canvas.Center() + Vector2{40, 0}));
  input.ReleaseMouse();
  auto save = gui.FindControl("Save");
  ASSERT_TRUE(save.has_value());
  input.Click(gui.GuiToScreenPoint(save->rect.Center()));
  EXPECT_FALSE(parts.painter->Enabled());
  EXPECT_TRUE(parts.formPanel->ActiveSelf());
  EXPECT_EQ(parts.slots[1]->GetTexture(), shot);
  EXPECT_NE(shot->GetPixel(960, 540), before);
  EXPECT_EQ(shot->GetPixel(960, 540), Color32::FromColor(parts.painter->brushColor));
}

TEST_F(ReportFormTest, PausingTwiceGivesTheGameBackHoweverQuickly) {
  StartReporter(Settings());
  Framework& fw = world().Get<Framework>();
  // A menu that is off, so that the pause has one to report in the log and to switch back.
  fw.Menus().CreateMenu("Inventory").TurnOn(false);
  const bool allow = fw.Settings().allowMainCursor;
  struct Case {
    const char* what;
    double secondsBetween;
  };
  // The time scale drops at once, but the menus and the cursor follow only after 0.1 s. Closing at
  // 0.05 s comes while that step is still waiting; closing at 0.5 s comes after it is done. Both
  // must end in the same state.
  for (const Case& c : {Case{"within the pause's 0.1 s", 0.05}, Case{"after it", 0.5}}) {
    SCOPED_TRACE(c.what);
    // Emptied for each case, or the message from the first pause would satisfy the second.
    world().Log().Clear();
    OpenForm();
    EXPECT_TRUE(parts.form->paused);
    EXPECT_EQ(world().Clock().TimeScale(), 0);
    EXPECT_TRUE(world().Log().Contains("menu - Inventory - isOn"));
    StepSeconds(c.secondsBetween);
    if (c.secondsBetween > 0.1) {
      EXPECT_FALSE(fw.Menus().MenuSystemOn());
      EXPECT_EQ(fw.Settings().allowMainCursor, !allow);
      EXPECT_EQ(fw.Settings().lockSystemCursor, allow);
    }
    CloseForm();
    // If closing had left the waiting step alive, it would run within this time and switch the
    // menus off again with the form already closed.
    StepSeconds(0.3);  // long past the pause's own wait
    EXPECT_FALSE(parts.form->paused);
    EXPECT_EQ(world().Clock().TimeScale(), 1);
    EXPECT_TRUE(fw.Menus().MenuSystemOn());
    EXPECT_EQ(fw.Settings().allowMainCursor, allow);
    EXPECT_EQ(fw.Settings().lockSystemCursor, !allow);
  }
  // With this off, PauseGame must leave the time scale as it is.
  parts.form->pauseGameOnActive = false;
  parts.form->PauseGame();
  EXPECT_EQ(world().Clock().TimeScale(), 1);
}

TEST_F(ReportFormTest, OneReporterPerRunAcrossSceneLoads) {
  StartReporter(Settings());
  UsageExample* first = parts.reporter.Get();
  LoadScene("Cellar", [](World& w) { w.CreateObject("Barrel"); });
  StepFrames(1);
  ASSERT_EQ(UsageExample::Instance(world()), first) << "kept across the scene load";
  // A second reporter coming with a scene removes itself.
  LoadScene("Attic", [this](World& w) { BugReporterPanel::Build(w, Settings()); });
  StepFrames(2);
  EXPECT_EQ(UsageExample::Instance(world()), first);
  EXPECT_EQ(world().FindObjectsOfType<UsageExample>().size(), 1u);
}

TEST_F(ReportFormTest, NoReporterInTheSceneIsLoggedAndLeftAlone) {
  LoadScene("Empty", [](World& w) { w.CreateObject("Chair"); });
  EXPECT_EQ(UsageExample::Instance(world()), nullptr);
  EXPECT_TRUE(LogContains("An _instance of UsageExample is needed in the scene, but there is none."));
}

}  // namespace
}  // namespace quillow
