// The cursor's looks over canvas buttons, the pad's select on stacked buttons, and the touch
// cursor picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/input/ButtonDetectCursorOver.h"
#include "game/input/ChangeCursorOnOver.h"
#include "game/input/CursorScript.h"
#include "platform/framework/Framework.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/input/InputTestSupport.h"
#include "tests/support/InputDriver.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

// Builds small scenes in a test world, drives them with simulated mouse, pad and touch input, and
// checks which picture ends up on show. The first fixture stacks two buttons on a canvas and
// follows the detector's timed check through the log, the pointer icon and a list of clicks. The
// second puts a CursorScript on an image and counts touch frames until the selected cursor
// appears. Pictures are told apart by texture name alone, so a name must be unique within a scene.
// Both fixtures fill the framework's cursor data before adding the components under test.
std::shared_ptr<Texture> Picture(const std::string& name) {
  auto texture = std::make_shared<Texture>(4, 4);
  texture->SetName(name);
  return texture;
}

// A missing texture becomes the text "none", so a failed comparison prints something readable
// instead of following a null pointer.
std::string NameOf(const std::shared_ptr<Texture>& texture) { return texture ? texture->Name() : "none"; }

// An unscaled canvas (canvas units are pixels) with two buttons stacked at 100..300 x 100..200,
// "Back" first and "Front" over it, and a plain label at 400..500 x 100..200. The framework's
// pointer shows "Arrow"; cursor icon 0 is "Hand".
class CursorOverButtonTest : public testing::WorldFixture {
 protected:
  void SetUp() override {
    LoadScene("Menu", [this](World& w) {
      Framework& framework = w.Get<Framework>();
      framework.Cursor().pointerIcon.texture = Picture("Arrow");
      // The size 0.04 is what the tests expect over a button. The pointer's own size is not set
      // here, and the tests expect 0.0185 for it.
      framework.Cursor().cursorIcons.push_back(CursorIcon{0, "Use", Picture("Hand"), 0.04f});
      moduleRef = &testing::AddInputModule(w);

      GameObject& canvas = w.CreateObject("Canvas");
      canvas.AddComponent<Canvas>();
      canvas.AddComponent<GraphicRaycaster>();
      canvas.AddComponent<EventSystem>();
      looks = &canvas.AddComponent<ChangeCursorOnOver>();
      detector = &canvas.AddComponent<ButtonDetectCursorOver>();
      // Connects the two components: the detector finds what is under the cursor, and the looks
      // component switches the pointer.
      detector->changeCursorScript = looks;
      // Creation order matters: Front is the later sibling and so lies on top, which is why the
      // tests expect it before Back in hits and clicks. The listener copies the name pointer,
      // since the loop variable is gone by the time a click arrives.
      for (const char* name : {"Back", "Front"}) {
        GameObject& button = Element(w, canvas, name, {100, 100, 200, 100});
        button.AddComponent<Button>().onClick.AddListener([this, name] { clicks.push_back(name); });
      }
      Element(w, canvas, "Label", {400, 100, 100, 100});
    });
    // A frame is 0.03125 s, so a tenth of a second falls between the third frame at 0.09375 s and
    // the fourth at 0.125 s.
    host().SetFrameSeconds(1.0f / 32);
  }

  // With anchors and pivot at the lower left corner, the position is that corner and the size
  // delta is the full size. The rect {100, 100, 200, 100} therefore covers x from 100 to 300 and y
  // from 100 to 200.
  static GameObject& Element(World& w, GameObject& canvas, const char* name, Rect rect) {
    GameObject& object = w.CreateObject(name, &canvas.GetTransform());
    RectTransform& rt = RectTransform::Ensure(object);
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetAnchoredPosition({rect.x, rect.y});
    rt.SetSizeDelta({rect.width, rect.height});
    object.AddComponent<Image>();
    return object;
  }

  // Looks the icon up on each call and returns a reference, so the expectations read the live
  // pointer and not an earlier copy.
  CursorIcon& Pointer() { return world().Get<Framework>().Cursor().pointerIcon; }

  testing::InputDriver input{*this};
  Ref<ControllerInputModule> moduleRef;
  Ref<ChangeCursorOnOver> looks;
  Ref<ButtonDetectCursorOver> detector;
  std::vector<std::string> clicks;
};

TEST_F(CursorOverButtonTest, TheCheckEveryTenthOfASecondSetsTheLookForWhatIsUnderTheCursor) {
  struct Case {
    const char* label;
    Vector2 cursor;
    std::vector<const char*> hits;
    const char* picture;
    float size;
  };
  // The cases share one world and run in order, so the pointer has to change to Hand, back to
  // Arrow, and to Hand again. The last position lies one unit inside the far corner of the
  // buttons.
  const Case cases[] = {
      {"over the stacked buttons", {150, 150}, {"Hit: Front", "Hit: Back"}, "Hand", 0.04f},
      {"over the label", {450, 150}, {"Hit: Label"}, "Arrow", 0.0185f},
      {"over nothing", {700, 700}, {}, "Arrow", 0.0185f},
      {"back over a button", {299, 199}, {"Hit: Front", "Hit: Back"}, "Hand", 0.04f},
  };
  input.StepFrames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    input.MoveMouse(c.cursor);
    // Clearing after the move and before the wait leaves just this case's lines, so a second check
    // within the wait would show up as duplicates.
    world().Log().Clear();
    StepSeconds(0.1);
    std::vector<std::string> lines;
    for (const std::string& line : world().Log().Messages())
      if (line.rfind("Hit: ", 0) == 0) lines.push_back(line);
    EXPECT_EQ(lines, std::vector<std::string>(c.hits.begin(), c.hits.end())) << "one check, topmost first";
    EXPECT_EQ(NameOf(Pointer().texture), c.picture);
    EXPECT_FLOAT_EQ(Pointer().size, c.size);
  }
  EXPECT_TRUE(clicks.empty()) << "looking is not clicking";
}

TEST_F(CursorOverButtonTest, TheFirstCheckComesATenthOfASecondAfterStartAndStopsWhileDisabled) {
  input.MoveMouse({150, 150});
  // One frame is 0.03125 s, well short of the first check.
  input.StepFrames(1);
  EXPECT_FALSE(LogContains("Hit: ")) << "not yet";
  StepSeconds(0.1);
  EXPECT_TRUE(LogContains("Hit: Front"));

  detector->SetEnabled(false);
  world().Log().Clear();
  // Half a second spans several intervals, so silence here means the check has stopped and is not
  // merely late.
  StepSeconds(0.5);
  EXPECT_FALSE(LogContains("Hit: "));
  detector->SetEnabled(true);
  // Longer than one full interval of 0.1 s, so a check is due even if the wait begins afresh on
  // enabling.
  StepSeconds(0.15);
  EXPECT_TRUE(LogContains("Hit: Front")) << "enabled again, it checks again";
}

TEST_F(CursorOverButtonTest, ThePadsSelectClicksEveryButtonUnderTheCursor) {
  input.MoveMouse({150, 150});
  input.TapButton("PadSelect");
  EXPECT_TRUE(clicks.empty()) << "the gamepad path is off";

  testing::OpenGamepadPath(input, *moduleRef);
  // The module moves the cursor system to the gamepad cursor once the pad is used; put it there.
  ControllerInputModule::SetCursorPositionManually({150, 150}, true);
  // Pressed and released separately so that the clicks are read while the button is still down:
  // they come with the press. Both stacked buttons are expected, not just the topmost one.
  input.PressButton("PadSelect");
  EXPECT_EQ(clicks, (std::vector<std::string>{"Front", "Back"}));
  input.ReleaseButton("PadSelect");

  clicks.clear();
  ControllerInputModule::SetCursorPositionManually({450, 150}, true);
  input.TapButton("PadSelect");
  EXPECT_TRUE(clicks.empty()) << "the label is no button";
}

TEST_F(CursorOverButtonTest, DisablingTheLooksRestoresTheNormalPointer) {
  input.StepFrames(1);
  // Called directly, without moving the mouse, so this test depends on the looks component and not
  // on the detector's timing.
  looks->MouseEntered();
  EXPECT_EQ(NameOf(Pointer().texture), "Hand");
  looks->SetEnabled(false);
  EXPECT_EQ(NameOf(Pointer().texture), "Arrow");
  EXPECT_FLOAT_EQ(Pointer().size, 0.0185f);

  looks->SetEnabled(true);
  // Puts Hand back first; otherwise Arrow would already be showing and the check after the
  // destruction would prove nothing.
  looks->MouseEntered();
  world().Destroy(looks->GetGameObject());
  input.StepFrames(1);
  EXPECT_EQ(NameOf(Pointer().texture), "Arrow") << "destroyed, too";
}

// A canvas image for the touch cursor; cursor icons 0..2 with pictures "Icon0".."Icon2".
class CursorScriptTest : public testing::WorldFixture {
 protected:
  void Build(int selected, bool withTransparent) {
    // The arguments are captured by value, so the scene builder does not depend on this call's
    // locals still existing when it runs.
    LoadScene("Room", [=, this](World& w) {
      CursorSystem& cursor = w.Get<Framework>().Cursor();
      for (int id = 0; id < 3; ++id)
        cursor.cursorIcons.push_back(CursorIcon{id, "", Picture("Icon" + std::to_string(id)), 0.04f});
      cursor.SetSelectedCursor(selected);
      GameObject& object = w.CreateObject("TouchCursor");
      image = &object.AddComponent<RawImage>();
      image->SetTexture(Picture("Start"));
      script = &object.AddComponent<CursorScript>();
      script->CursorImageObject = image;
      // When skipped, the field keeps its default, which the second test uses to see what happens
      // on release without a clearing picture.
      if (withTransparent) script->transparent = Picture("Clear");
    });
  }
  // A touch lasting this many frames, from its first to its last (the lifting frame included).
  void Touch(int frames) {
    input.TouchBegin({50, 50});
    // TouchBegin accounts for the first frame and the lifting step below for the last, so two are
    // taken off. Touch(6) is 1 + 4 + 1 frames; fewer than 2 would make the count negative.
    input.StepFrames(frames - 2);
    input.TouchEnd();
    input.StepFrames(1);
  }

  testing::InputDriver input{*this};
  Ref<RawImage> image;
  Ref<CursorScript> script;
};

TEST_F(CursorScriptTest, ShowsTheSelectedCursorAfterElevenTouchFramesAndHidesItOnRelease) {
  struct Case {
    int selected;
    const char* shown;
  };
  // Ids 2 and 1 replace the picture. For 0 and -1 the script still becomes active but the image
  // keeps Start, even though icon 0 has a picture of its own.
  const Case cases[] = {{2, "Icon2"}, {1, "Icon1"}, {0, "Start"}, {-1, "Start"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "selected " << c.selected);
    // A fresh world for each case resets the timer and the image; Build then points the references
    // at the new objects.
    NewWorld();
    Build(c.selected, true);
    input.TouchBegin({50, 50});
    input.StepFrames(9);
    EXPECT_FALSE(script->isActive) << "ten frames are a tap";
    EXPECT_EQ(NameOf(image->GetTexture()), "Start");
    input.StepFrames(1);
    EXPECT_TRUE(script->isActive);
    EXPECT_EQ(NameOf(image->GetTexture()), c.shown);
    input.TouchEnd();
    input.StepFrames(1);
    EXPECT_FALSE(script->isActive);
    // Once the cursor has been shown, the release sets the count back to zero, unlike the short
    // touches in the next test.
    EXPECT_EQ(script->timer, 0);
    EXPECT_EQ(NameOf(image->GetTexture()), "Clear");
  }
}

TEST_F(CursorScriptTest, ShortTouchesAddUpAndTheObjectOutlivesItsScene) {
  Build(2, false);
  Touch(6);
  Touch(4);
  EXPECT_FALSE(script->isActive);
  // A touch that ends before the cursor appears keeps its count: 6 + 4 gives 10, one short of the
  // eleven needed.
  EXPECT_EQ(script->timer, 10);
  input.TouchBegin({50, 50});
  EXPECT_TRUE(script->isActive) << "the eleventh touch frame in all";
  input.TouchEnd();
  input.StepFrames(1);
  EXPECT_EQ(NameOf(image->GetTexture()), "Icon2") << "without a transparent picture the last one stays";

  // The new scene creates nothing, so a script still alive after the load can only be the one
  // built in Room.
  world().RegisterScene("Next", [](World&) {});
  world().LoadSceneNow("Next");
  EXPECT_TRUE(script) << "kept across scene loads";
}

}  // namespace
}  // namespace quillow
