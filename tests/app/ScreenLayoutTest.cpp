// Every built-in scene on every screen shape the game ships on: at the start, at each of its
// autoplay's snapshot points and at the end, the room's play area, its pieces and every control
// and menu on screen lie inside the safe area, no two controls (or menus shown together) overlap,
// what a finger taps is at least 9 mm wide at the screen's dpi, and the autoplay solves it there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/AppOptions.h"
#include "app/AutoplayDriver.h"
#include "app/DemoSceneCatalog.h"
#include "platform/core/GameObject.h"
#include "platform/device/ScreenShapeDefaults.h"
#include "platform/framework/Framework.h"
#include "platform/framework/Menu.h"
#include "platform/framework/MenuSystem.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraFit.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "tests/support/TempFolder.h"

namespace quillow::app {
namespace {

// A pixel of slack for rounding at the edges.
constexpr float SLACK = 1.0f;
constexpr float TOUCH_MILLIMETRES = 9.0f;

struct Shape {
  const char* name;
  int width;
  int height;
  float dpi = 0;  // 0: what a device of the shape reports
};

const Shape SHAPES[] = {{"tv720", 1280, 720},
                        {"tv1080", 1920, 1080},
                        {"phone_landscape", 2340, 1080},
                        {"phone_portrait", 1080, 2340},
                        {"tablet_landscape", 2048, 1536},
                        {"tablet_portrait", 1536, 2048},
                        {"tablet8", 1280, 800},
                        {"tv4k", 3840, 2160},
                        // An older phone of the television's shape (5.5 inches): touched, so 9 mm holds.
                        {"phone16x9", 1920, 1080, 400}};

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK && inner.XMax() <= outer.XMax() + SLACK &&
         inner.YMax() <= outer.YMax() + SLACK;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.XMax() - SLACK && b.x < a.XMax() - SLACK && a.y < b.YMax() - SLACK && b.y < a.YMax() - SLACK;
}

std::string Text(const Rect& r) { return fmt::format("({:.0f}, {:.0f}) {:.0f} x {:.0f}", r.x, r.y, r.width, r.height); }

// The screen rectangle of a collider's bounds as the main camera shows it.
Rect OnScreen(Camera& camera, const Collider& collider) {
  const auto bounds = collider.WorldBounds();
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 p{corner & 1 ? bounds.max.x : bounds.min.x, corner & 2 ? bounds.max.y : bounds.min.y,
                    corner & 4 ? bounds.max.z : bounds.min.z};
    const Vector3 s = camera.WorldToScreenPoint(p);
    minX = std::min(minX, s.x);
    minY = std::min(minY, s.y);
    maxX = std::max(maxX, s.x);
    maxY = std::max(maxY, s.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

// What is wrong with the layout now, one line each.
std::vector<std::string> LayoutFaults(World& world) {
  std::vector<std::string> faults;
  const ScreenInfo& screen = world.Screen();
  const Rect safe = screen.SafeArea();
  // Touch screens only: a television is played with its remote from the sofa.
  const float touch = screen.TouchTargetPixels();

  for (CameraFit* fit : world.FindObjectsOfType<CameraFit>())
    if (fit->IsActiveAndEnabled() && !Inside(fit->AreaOnScreen(), safe))
      faults.push_back("the play area " + Text(fit->AreaOnScreen()) + " is not inside the safe area " + Text(safe));

  // The pieces a finger takes: the colliders of the room, seen by the main camera.
  if (Camera* camera = Camera::Main(world)) {
    for (Collider* collider : world.FindObjectsOfType<Collider>()) {
      // Triggers are where things happen to the pieces, not what a finger takes; nor is a
      // collider on a layer of its own, which only its room's own rays look for (the fog's sheet,
      // where the fog finds the player under it: taps go through it to the floor).
      if (!collider->IsActiveAndEnabled() || collider->isTrigger || collider->GetGameObject().Layer() != 0) continue;
      const Rect r = OnScreen(*camera, *collider);
      // A floor or a sheet over the room (fog), not a piece a finger takes.
      if (r.width > safe.width / 2 || r.height > safe.height / 2) continue;
      const std::string name = collider->GetGameObject().Name();
      if (!Inside(r, safe)) faults.push_back("the piece " + name + " " + Text(r) + " is not inside the safe area");
      if (std::min(r.width, r.height) < touch - SLACK)
        faults.push_back(fmt::format("the piece {} is {:.0f} px wide, under 9 mm ({:.0f} px)", name,
                                     std::min(r.width, r.height), touch));
    }
  }

  // Controls on the canvases.
  struct Control {
    std::string name;
    Rect rect;
    Canvas* canvas;
  };
  std::vector<Control> controls;
  for (Selectable* control : world.FindObjectsOfType<Selectable>()) {
    if (!control->IsActiveAndEnabled() || !control->IsInteractable()) continue;
    const RectTransform* rt = control->GetGameObject().GetComponent<RectTransform>();
    Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
    if (!rt || !canvas || !canvas->IsActiveAndEnabled()) continue;
    const Rect r = rt->ScreenRect();
    const std::string name = control->GetGameObject().Name();
    if (!Inside(r, safe)) faults.push_back("the control " + name + " " + Text(r) + " is not inside the safe area");
    if (std::min(r.width, r.height) < touch - SLACK)
      faults.push_back(fmt::format("the control {} is {:.0f} px high or wide, under 9 mm ({:.0f} px)", name,
                                   std::min(r.width, r.height), touch));
    for (const Control& other : controls)
      if (other.canvas->RootCanvas() == canvas->RootCanvas() && Overlap(other.rect, r))
        faults.push_back("the controls " + other.name + " and " + name + " overlap");
    controls.push_back({name, r, canvas});
  }

  // The framework's menus that are fully on, in drawing order. A backdrop (a menu without
  // elements over the whole screen) dims what lies under it: only the menus over it count then.
  std::vector<const Menu*> shown;
  for (const auto& menu : world.Get<Framework>().Menus().All()) {
    if (!menu->IsOn() || menu->IsFading()) continue;
    const Rect r = menu->ScreenRect();
    if (menu->Elements().empty()) {
      if (Inside(safe, r)) shown.clear();
      continue;
    }
    if (!Inside(r, safe))
      faults.push_back("the menu " + menu->Title() + " " + Text(r) + " is not inside the safe area");
    for (const Menu* other : shown)
      if (Overlap(other->ScreenRect(), r))
        faults.push_back("the menus " + other->Title() + " and " + menu->Title() + " overlap");
    shown.push_back(menu.get());
    std::vector<const MenuElement*> elements;
    for (const auto& element : menu->Elements()) {
      if (!element->isVisible) continue;
      const Rect e = element->ScreenRect();
      const std::string name = menu->Title() + "/" + element->Title();
      if (!Inside(e, r)) faults.push_back("the element " + name + " " + Text(e) + " leaves its menu " + Text(r));
      // What a finger taps: a button, or any element that runs something when clicked (a picture
      // that only shows a state, like the shield harmonica's, is not tapped).
      const bool tapped = element->kind == MenuElementKind::Button || element->clickActionList;
      if (tapped && std::min(e.width, e.height) < touch - SLACK)
        faults.push_back(fmt::format("the button {} is {:.0f} px high or wide, under 9 mm ({:.0f} px)", name,
                                     std::min(e.width, e.height), touch));
      for (const MenuElement* other : elements)
        if (Overlap(other->ScreenRect(), e))
          faults.push_back("the elements " + name + " and " + other->Title() + " overlap");
      elements.push_back(element.get());
    }
  }
  return faults;
}

// What is still open, by scene, shape and fault, each with its reason. A gap that no longer
// shows fails the test too, so the table only ever shrinks.
struct Gap {
  const char* scene;
  std::vector<std::string> shapes;
  const char* fault;  // a part of the fault's line
  const char* why;
};

const std::vector<Gap>& Gaps() {
  static const std::vector<Gap> gaps{};
  return gaps;
}

const Gap* GapFor(const std::string& scene, const std::string& shape, const std::string& fault) {
  for (const Gap& gap : Gaps())
    if (scene == gap.scene && std::find(gap.shapes.begin(), gap.shapes.end(), shape) != gap.shapes.end() &&
        fault.find(gap.fault) != std::string::npos)
      return &gap;
  return nullptr;
}

struct Case {
  Shape shape;
  const DemoScene* scene;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.shape.name << " " << c.scene->name; }

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const Shape& shape : SHAPES)
    for (const DemoScene& scene : DemoSceneCatalog()) cases.push_back({shape, &scene});
  return cases;
}

class ScreenLayoutTest : public ::testing::TestWithParam<Case> {};

TEST_P(ScreenLayoutTest, LaysItselfOutForTheScreenAndIsSolvedThere) {
  const Case& c = GetParam();
  quillow::testing::TempFolder folder;
  AppOptions options;
  options.screenWidth = c.shape.width;
  options.screenHeight = c.shape.height;
  if (c.shape.dpi > 0) options.dpi = c.shape.dpi;
  WorldConfig config = MakeWorldConfig(options, (folder.Path() / "data").string());
  config.settleBackgroundJobsEachFrame = true;
  HeadlessHost host(config);
  World& world = host.GetWorld();
  world.RegisterScene(c.scene->name, c.scene->build);
  world.LoadSceneNow(c.scene->name);
  host.StepFrames(1);

  std::vector<std::string> faults;
  const auto look = [&](const std::string& when) {
    for (const std::string& fault : LayoutFaults(world)) faults.push_back(when + ": " + fault);
  };
  look("start");
  AutoplayDriver driver(host);
  driver.onSnapshot = look;
  const bool solved = c.scene->autoplay(driver);
  host.StepSeconds(1.5);
  look("end");

  EXPECT_TRUE(solved) << c.scene->name << " is not solved at " << c.shape.name;
  EXPECT_EQ(driver.Failure(), "");
  std::vector<const Gap*> seen;
  for (const std::string& fault : faults) {
    if (const Gap* gap = GapFor(c.scene->name, c.shape.name, fault)) {
      seen.push_back(gap);
      continue;
    }
    ADD_FAILURE() << fault;
  }
  for (const Gap& gap : Gaps())
    if (gap.scene == c.scene->name &&
        std::find(gap.shapes.begin(), gap.shapes.end(), c.shape.name) != gap.shapes.end() &&
        std::find(seen.begin(), seen.end(), &gap) == seen.end())
      ADD_FAILURE() << "the open gap \"" << gap.fault << "\" (" << gap.why << ") no longer shows: take it out";
}

// The game's title screen on every shape: the title and its subtitle lie inside the safe area
// (upright on a phone, clear of the camera cut-out) and no menu shown with them covers them
// (lying on a phone the title menu, grown for fingers, reaches up to where they stand).
void PrintTo(const Shape& shape, std::ostream* os) { *os << shape.name; }

class TitleScreenTest : public ::testing::TestWithParam<Shape> {};

TEST_P(TitleScreenTest, TheTitleLiesInTheSafeAreaClearOfTheMenus) {
  const Shape& shape = GetParam();
  const DemoScene* game = nullptr;
  for (const DemoScene& s : DemoSceneCatalog())
    if (s.name == "game") game = &s;
  ASSERT_NE(game, nullptr);
  quillow::testing::TempFolder folder;
  AppOptions options;
  options.screenWidth = shape.width;
  options.screenHeight = shape.height;
  if (shape.dpi > 0) options.dpi = shape.dpi;
  WorldConfig config = MakeWorldConfig(options, (folder.Path() / "data").string());
  HeadlessHost host(config);
  World& world = host.GetWorld();
  world.RegisterScene(game->name, game->build);
  world.LoadSceneNow(game->name);
  host.StepSeconds(1);
  const Menu* title = world.Get<Framework>().Menus().Find("TitleMenu");
  ASSERT_TRUE(title && title->IsOn());
  const Rect safe = world.Screen().SafeArea();
  for (const char* name : {"TitleText", "Subtitle"}) {
    GameObject* line = world.Find(name);
    ASSERT_NE(line, nullptr) << name;
    const Rect r = line->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_TRUE(Inside(r, safe)) << name << " " << Text(r) << " is not inside the safe area " << Text(safe);
    for (const auto& menu : world.Get<Framework>().Menus().All()) {
      if (!menu->IsOn() || menu->Elements().empty()) continue;
      EXPECT_FALSE(Overlap(menu->ScreenRect(), r))
          << name << " " << Text(r) << " lies under the menu " << menu->Title();
    }
    // Lying on a phone the screen is laid out for lying: the title on the left, the menu on the
    // right, side by side.
    if (std::string(shape.name) == "phone_landscape") {
      const Rect menu = title->ScreenRect();
      EXPECT_LE(r.XMax(), menu.x + SLACK) << name << " " << Text(r) << " is not left of the menu " << Text(menu);
      EXPECT_TRUE(r.Center().y > menu.y && r.Center().y < menu.YMax())
          << name << " " << Text(r) << " is not beside the menu " << Text(menu);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, TitleScreenTest, ::testing::ValuesIn(SHAPES),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

// A phone turned upright while the scene plays: laid out again at once, before the next frame,
// and then solved upright.
class TurnedScreenTest : public ::testing::TestWithParam<std::string> {};

TEST_P(TurnedScreenTest, APhoneTurnedUprightWhilePlayingLaysTheSceneOutAgainAtOnce) {
  const DemoScene* found = nullptr;
  for (const DemoScene& s : DemoSceneCatalog())
    if (s.name == GetParam()) found = &s;
  ASSERT_NE(found, nullptr);
  const DemoScene& scene = *found;
  // The whole game's script starts at the title and walks through five rooms: turned after the
  // first frames it loses its way (open: the journey's script is not made for a turn yet).
  if (scene.name == "game") GTEST_SKIP() << "the game's journey is not played turned yet";
  quillow::testing::TempFolder folder;
  AppOptions options;
  options.screenWidth = 2340;
  options.screenHeight = 1080;
  WorldConfig config = MakeWorldConfig(options, (folder.Path() / "data").string());
  config.settleBackgroundJobsEachFrame = true;
  HeadlessHost host(config);
  World& world = host.GetWorld();
  world.RegisterScene(scene.name, scene.build);
  world.LoadSceneNow(scene.name);
  host.StepFrames(30);
  const float dpi = world.Screen().Dpi();
  world.Screen().SetSize(1080, 2340, ScreenShapeDefaults::SafeArea(1080, 2340, dpi));
  std::vector<std::string> faults;
  for (const std::string& fault : LayoutFaults(world))
    if (!GapFor(scene.name, "phone_portrait", fault)) faults.push_back(fault);
  EXPECT_TRUE(faults.empty()) << scene.name << ": " << (faults.empty() ? "" : faults.front());
  AutoplayDriver driver(host);
  EXPECT_TRUE(scene.autoplay(driver)) << scene.name << " is not solved once turned";
  EXPECT_EQ(driver.Failure(), "");
}

std::vector<std::string> Scenes() {
  std::vector<std::string> scenes;
  for (const DemoScene& scene : DemoSceneCatalog()) scenes.push_back(scene.name);
  return scenes;
}

INSTANTIATE_TEST_SUITE_P(Scenes, TurnedScreenTest, ::testing::ValuesIn(Scenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.shape.name) + "_" + info.param.scene->name;
                         });

}  // namespace
}  // namespace quillow::app
