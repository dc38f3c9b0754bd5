#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "tests/platform/ui/UiScene.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

using testing::MakeCanvas;
using testing::MakeEventSystem;
using testing::MakeImage;

// Two canvases. "Scene" (order 0) holds a wide backdrop, a panel over it and a badge inside the
// panel; "Popup" (order 5) was created first but sorts above. All overlap at (150, 150).
class GraphicRaycasterTest : public testing::WorldFixture {
 protected:
  void SetUp() override {
    LoadScene("Ui", [](World& w) {
      GameObject& popup = MakeCanvas(w, "Popup", 5);
      MakeImage(w, "Dialog", popup, {140, 140, 40, 40});
      GameObject& scene = MakeCanvas(w, "Scene", 0);
      MakeImage(w, "Backdrop", scene, {0, 0, 400, 400});
      GameObject& panel = MakeImage(w, "Panel", scene, {100, 100, 200, 200});
      MakeImage(w, "Badge", panel, {40, 40, 20, 20});   // at 140..160 on the screen
      MakeImage(w, "Sidebar", scene, {0, 0, 50, 400});  // a later sibling of the panel
      MakeEventSystem(w);
    });
  }

 public:
  std::vector<std::string> NamesAt(Vector2 point) {
    std::vector<std::string> names;
    for (const auto& hit : EventSystem::Current(world())->RaycastAll(point)) names.push_back(hit.gameObject->Name());
    return names;
  }
  GameObject& Get(const std::string& path) { return *world().FindIncludingInactive(path); }
};

TEST_F(GraphicRaycasterTest, StackedElementsComeTopmostFirst) {
  struct Case {
    Vector2 point;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {{150, 150}, {"Dialog", "Badge", "Panel", "Backdrop"}},  // higher canvas, then children over parents
      {{120, 120}, {"Panel", "Backdrop"}},
      {{20, 120}, {"Sidebar", "Backdrop"}},  // a later sibling lies over an earlier one
      {{399.5f, 399.5f}, {"Backdrop"}},
      {{400, 400}, {}},  // the far edges are outside
      {{-1, 10}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(NamesAt(c.point), c.expected) << "at " << c.point.x << ", " << c.point.y;
}

TEST_F(GraphicRaycasterTest, HiddenOrUnmarkedElementsAreNotHit) {
  struct Case {
    const char* what;
    std::function<void(GraphicRaycasterTest&)> change;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"not a raycast target",
       [](GraphicRaycasterTest& t) { t.Get("Scene/Panel").GetComponent<Image>()->SetRaycastTarget(false); },
       {"Dialog", "Badge", "Backdrop"}},
      {"image disabled",
       [](GraphicRaycasterTest& t) { t.Get("Scene/Panel/Badge").GetComponent<Image>()->SetEnabled(false); },
       {"Dialog", "Panel", "Backdrop"}},
      {"parent inactive",
       [](GraphicRaycasterTest& t) { t.Get("Scene/Panel").SetActive(false); },
       {"Dialog", "Backdrop"}},
      {"canvas disabled",
       [](GraphicRaycasterTest& t) { t.Get("Popup").GetComponent<Canvas>()->SetEnabled(false); },
       {"Badge", "Panel", "Backdrop"}},
      {"no raycaster",
       [](GraphicRaycasterTest& t) { t.Get("Popup").GetComponent<GraphicRaycaster>()->SetEnabled(false); },
       {"Badge", "Panel", "Backdrop"}},
      {"sorting order lowered",
       [](GraphicRaycasterTest& t) { t.Get("Popup").GetComponent<Canvas>()->SetSortingOrder(-1); },
       {"Badge", "Panel", "Backdrop", "Dialog"}},
      {"panel moved away",
       [](GraphicRaycasterTest& t) {
         t.Get("Scene/Panel").GetComponent<RectTransform>()->SetAnchoredPosition({500, 500});
       },
       {"Dialog", "Backdrop"}},
  };
  for (const auto& c : cases) {
    SetUp();  // a fresh scene for each change
    c.change(*this);
    EXPECT_EQ(NamesAt({150, 150}), c.expected) << c.what;
  }
}

TEST_F(GraphicRaycasterTest, ANestedCanvasSortsWithItsParentUnlessItOverrides) {
  GameObject& panel = Get("Scene/Panel");
  GameObject& nested = world().CreateObject("Nested", &panel.GetTransform());
  testing::Place(nested, {0, 0, 200, 200});
  nested.AddComponent<Canvas>().SetSortingOrder(50);
  nested.AddComponent<GraphicRaycaster>();
  MakeImage(world(), "Tip", nested, {45, 45, 10, 10});

  // Without its own sorting it is drawn in its place in the parent's hierarchy.
  EXPECT_EQ(NamesAt({150, 150}), (std::vector<std::string>{"Dialog", "Tip", "Badge", "Panel", "Backdrop"}));
  nested.GetComponent<Canvas>()->SetOverrideSorting(true);
  EXPECT_EQ(NamesAt({150, 150}), (std::vector<std::string>{"Tip", "Dialog", "Badge", "Panel", "Backdrop"}));
}

}  // namespace
}  // namespace quillow
