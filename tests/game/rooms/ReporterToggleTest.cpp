// The bug reporter's toggle in the rooms stands below the "Menu" button, which grows to a
// finger's height on phones; a turned phone moves both in the same frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/rooms/StudyRoom.h"
#include "game/shell/GameMenus.h"
#include "platform/core/GameObject.h"
#include "platform/device/ScreenShapeDefaults.h"
#include "platform/framework/Framework.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

std::string Text(const Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.width) + " x " +
         std::to_string(r.height);
}

class ReporterToggleTest : public testing::WorldFixture {
 protected:
  void Open(int width, int height) {
    NewWorld(ScreenConfig(width, height));
    LoadScene("Study", rooms::StudyRoom::Build);
    StepSeconds(1);
  }
  // The toggle below the menu button and inside the safe area.
  void ExpectBelowTheMenuButton(const char* when) {
    const Menu* bar = world().Get<Framework>().Menus().Find(GameMenus::KEEPABLES);
    ASSERT_TRUE(bar && bar->IsOn()) << when;
    GameObject* toggle = world().Find("ShowReportBugUIToggle");
    ASSERT_NE(toggle, nullptr);
    const Rect t = toggle->GetComponent<RectTransform>()->ScreenRect();
    const Rect b = bar->ScreenRect();
    const Rect safe = world().Screen().SafeArea();
    EXPECT_LE(t.YMax(), b.y + 0.5f) << when << ": the toggle " << Text(t) << " reaches up into the menu button's bar "
                                    << Text(b);
    EXPECT_TRUE(t.x >= safe.x - 0.5f && t.XMax() <= safe.XMax() + 0.5f && t.y >= safe.y - 0.5f)
        << when << ": the toggle " << Text(t) << " is not inside the safe area " << Text(safe);
    // Where it stands now is where it stays: the next frame moves nothing.
    StepFrames(1);
    const Rect settled = toggle->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_TRUE(std::abs(settled.y - t.y) < 0.5f && std::abs(settled.YMax() - t.YMax()) < 0.5f)
        << when << ": the toggle " << Text(t) << " moves to " << Text(settled) << " a frame later";
  }
};

TEST_F(ReporterToggleTest, ATurnedPhoneMovesTheToggleWithTheMenuButtonBeforeTheNextFrame) {
  Open(2340, 1080);
  ExpectBelowTheMenuButton("lying");
  const float dpi = world().Screen().Dpi();
  world().Screen().SetSize(1080, 2340, ScreenShapeDefaults::SafeArea(1080, 2340, dpi));
  ExpectBelowTheMenuButton("turned upright");
  world().Screen().SetSize(2340, 1080, ScreenShapeDefaults::SafeArea(2340, 1080, dpi));
  ExpectBelowTheMenuButton("lying again");
}

}  // namespace
}  // namespace quillow
