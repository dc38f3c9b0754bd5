#include "platform/render/CameraFit.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace quillow {

void CameraFit::Awake() {
  home_ = GetTransform().Position();
  homeRotation_ = GetTransform().Rotation();
  homeKnown_ = true;
  screenChanged_ = GetWorld().Screen().Changed.Subscribe([this] { Fit(); });
  Fit();
}

CameraFit& CameraFit::On(Camera& camera, const Rect& area, const Rect& portraitArea) {
  GameObject& object = camera.GetGameObject();
  CameraFit* fit = object.GetComponent<CameraFit>();
  if (!fit) fit = &object.AddComponent<CameraFit>();
  fit->playArea = area;
  fit->portraitPlayArea = portraitArea;
  return *fit;
}

Rect CameraFit::Around(float halfWidth, float halfHeight) {
  return {-halfWidth, -halfHeight, 2 * halfWidth, 2 * halfHeight};
}

void CameraFit::OnDestroy() { screenChanged_.Reset(); }

namespace {

bool HasArea(const Rect& r) { return r.width > 0 && r.height > 0; }

// The orthographic half height that shows the area whole inside the safe area: the larger of the
// two half heights that show its height and its width, each scaled from the safe area up to the
// whole screen. With a whole-screen safe area this is the familiar max(halfHeight, halfWidth /
// aspect), to the bit.
float HalfHeightShowing(const Rect& area, const ScreenInfo& screen) {
  const Rect safe = screen.SafeArea();
  const float screenW = static_cast<float>(screen.Width());
  const float screenH = static_cast<float>(screen.Height());
  const float aspect = screenW / screenH;
  return std::max(area.height * 0.5f * (screenH / safe.height), area.width * 0.5f * (screenW / safe.width) / aspect);
}

}  // namespace

CameraFit::Layout CameraFit::CurrentLayout() const {
  const ScreenInfo& screen = GetWorld().Screen();
  if (screen.IsPortrait() && HasArea(portraitPlayArea)) return Layout::Upright;
  const float touch = screen.TouchTargetPixels();
  if (!HasArea(compactPlayArea) || controlSpacingUnits <= 0 || touch <= 0 || !HasArea(playArea) ||
      screen.SafeArea().width <= 0 || screen.SafeArea().height <= 0)
    return Layout::Lying;
  const float pixelsPerUnit = static_cast<float>(screen.Height()) / (2 * HalfHeightShowing(playArea, screen));
  return controlSpacingUnits * pixelsPerUnit < touch ? Layout::Compact : Layout::Lying;
}

Rect CameraFit::CurrentArea() const {
  switch (CurrentLayout()) {
    case Layout::Upright:
      return portraitPlayArea;
    case Layout::Compact:
      return compactPlayArea;
    case Layout::Lying:
      break;
  }
  return playArea;
}

void CameraFit::Fit() {
  Camera* camera = GetGameObject().GetComponent<Camera>();
  const ScreenInfo& screen = GetWorld().Screen();
  const Rect area = CurrentArea();
  const Rect safe = screen.SafeArea();
  if (!camera || area.width <= 0 || area.height <= 0 || safe.width <= 0 || safe.height <= 0) return;
  if (!homeKnown_) {
    home_ = GetTransform().Position();
    homeRotation_ = GetTransform().Rotation();
    homeKnown_ = true;
  }
  // A turned view upright; the room's own rotation on every other screen.
  if (portraitRollDegrees != 0)
    GetTransform().SetRotation(CurrentLayout() == Layout::Upright
                                   ? homeRotation_ * AngleAxis(portraitRollDegrees, Vector3(0, 0, 1))
                                   : homeRotation_);
  const float screenW = static_cast<float>(screen.Width());
  const float screenH = static_cast<float>(screen.Height());
  const float halfHeight = HalfHeightShowing(area, screen);
  camera->orthographic = true;
  camera->orthographicSize = halfHeight;
  pixelsPerUnit_ = screenH / (2 * halfHeight);
  // The camera stays where the room put it while the area lies inside the safe area; otherwise
  // it moves just far enough along each axis to bring the area in (centring it where it fills
  // that side of the safe area exactly).
  const float left = (safe.x - screenW * 0.5f) / pixelsPerUnit_;
  const float right = (safe.XMax() - screenW * 0.5f) / pixelsPerUnit_;
  const float bottom = (safe.y - screenH * 0.5f) / pixelsPerUnit_;
  const float top = (safe.YMax() - screenH * 0.5f) / pixelsPerUnit_;
  const auto shift = [](float areaMin, float areaMax, float viewMin, float viewMax) {
    if (areaMax - areaMin >= viewMax - viewMin - 1e-4f) return (areaMin + areaMax) * 0.5f - (viewMin + viewMax) * 0.5f;
    if (areaMin < viewMin) return areaMin - viewMin;
    if (areaMax > viewMax) return areaMax - viewMax;
    return 0.0f;
  };
  const Vector2 centre{shift(area.x, area.XMax(), left, right), shift(area.y, area.YMax(), bottom, top)};
  const Quaternion q = GetTransform().Rotation();
  if (centre == Vector2(0, 0)) GetTransform().SetPosition(home_);
  else GetTransform().SetPosition(home_ + q * Vector3(1, 0, 0) * centre.x + q * Vector3(0, 1, 0) * centre.y);
  fitted_ = area;
  Arranged.Invoke(screen.IsPortrait());
}

Quaternion CameraFit::ViewTurn() const {
  if (portraitRollDegrees == 0 || CurrentLayout() != Layout::Upright) return Quaternion{1, 0, 0, 0};
  return homeRotation_ * AngleAxis(portraitRollDegrees, Vector3(0, 0, 1)) * glm::inverse(homeRotation_);
}

Rect CameraFit::AreaOnScreen() const {
  const ScreenInfo& screen = GetWorld().Screen();
  if (pixelsPerUnit_ <= 0) return {};
  const Quaternion q = GetTransform().Rotation();
  const Vector3 d = GetTransform().Position() - home_;
  const Vector2 cameraAt{glm::dot(d, q * Vector3(1, 0, 0)), glm::dot(d, q * Vector3(0, 1, 0))};
  const float x = (fitted_.x - cameraAt.x) * pixelsPerUnit_ + static_cast<float>(screen.Width()) * 0.5f;
  const float y = (fitted_.y - cameraAt.y) * pixelsPerUnit_ + static_cast<float>(screen.Height()) * 0.5f;
  return {x, y, fitted_.width * pixelsPerUnit_, fitted_.height * pixelsPerUnit_};
}

}  // namespace quillow
