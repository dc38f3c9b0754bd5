// The sigil tray on an upright screen: turned under the wheel, its sigils resting in it, a sigil
// in the player's hand left where the hand is, and every resting sigil back exactly where it was
// built once the screen lies down again.
#include <gtest/gtest.h>

#include "game/rooms/SigilWheelDemoScene.h"
#include "platform/device/ScreenInfo.h"
#include "platform/render/CameraFit.h"
#include "tests/game/puzzles/mechanical/sigil_wheel/SigilWheelFixture.h"

namespace quillow {
namespace {

class SigilTrayLayoutTest : public testing::SigilWheelFixture {};

TEST_F(SigilTrayLayoutTest, UprightTheTrayLiesUnderTheWheelAndLyingDownPutsEverySigilBack) {
  world().Screen().SetSize(2340, 1080, {});
  Load();
  const int count = static_cast<int>(Wheel().WheelPieces.size());
  ASSERT_GE(count, 2);
  std::vector<Vector3> built;
  for (int i = 0; i < count; ++i) built.push_back(PiecePosition(i));
  GameObject& tray = *world().Find("SigilTray");
  const Vector3 trayBuilt = tray.GetTransform().Position();
  const Quaternion trayTurn = tray.GetTransform().Rotation();

  // A sigil held by the player as the screen turns.
  input.PressMouse(PiecePoint(0));
  input.MoveMouse(PiecePoint(0) + Vector2(30, 0));
  const Vector3 held = PiecePosition(0);
  world().Screen().SetSize(1080, 2340, {});
  const Vector3 wheel = SigilWheelDemoScene::WheelCentre();
  EXPECT_TRUE(VectorsEqual(PiecePosition(0), held)) << "the held sigil stays in the hand";
  for (int i = 1; i < count; ++i) {
    SCOPED_TRACE(i);
    const Vector3 at = PiecePosition(i);
    // Under the wheel's rim, within the wheel's width, resting at the height it was built at.
    EXPECT_LT(at.z, wheel.z - SigilWheelDemoScene::WHEELRADIUS);
    EXPECT_LT(std::abs(at.x - wheel.x), SigilWheelDemoScene::WHEELRADIUS);
    EXPECT_FLOAT_EQ(at.y, built[static_cast<std::size_t>(i)].y);
  }
  EXPECT_LT(tray.GetTransform().Position().z, wheel.z - SigilWheelDemoScene::WHEELRADIUS);
  // The upright layout is what the camera shows, wheel and tray whole inside the safe area.
  CameraFit& fit = *Camera::Main(world())->GetGameObject().GetComponent<CameraFit>();
  EXPECT_EQ(fit.CurrentLayout(), CameraFit::Layout::Upright);
  const Rect on = fit.AreaOnScreen();
  const Rect safe = world().Screen().SafeArea();
  EXPECT_TRUE(on.x >= safe.x - 1 && on.y >= safe.y - 1 && on.XMax() <= safe.XMax() + 1 && on.YMax() <= safe.YMax() + 1);

  // Dropped on the table, it glides home to where the drag began.
  input.ReleaseMouse();
  StepSeconds(1.0);
  world().Screen().SetSize(2340, 1080, {});
  for (int i = 0; i < count; ++i) EXPECT_EQ(PiecePosition(i), built[static_cast<std::size_t>(i)]) << i;
  EXPECT_EQ(tray.GetTransform().Position(), trayBuilt);
  EXPECT_EQ(tray.GetTransform().Rotation(), trayTurn);
}

}  // namespace
}  // namespace quillow
