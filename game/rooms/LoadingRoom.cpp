/*
 * Builds the dark in-between room from code: the room shell with both of its options off, a main
 * camera with a near-black background, and a canvas holding one translated line of text near the
 * lower right corner.
 */
#include "game/rooms/LoadingRoom.h"

#include "game/rooms/RoomShell.h"
#include "game/rooms/RoomTexts.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeAreaAnchors.h"
#include "platform/ui/Text.h"

namespace quillow::rooms {

void LoadingRoom::Build(World& world) {
  RoomShell::AddTo(world, RoomShellOptions{false, false});
  GameObject& eye = world.CreateObject("Main Camera");
  auto& camera = eye.AddComponent<Camera>();
  camera.isMain = true;
  camera.backgroundColor = {0.03f, 0.03f, 0.05f, 1};
  GameObject& canvas = world.CreateObject("LoadingCanvas");
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<CanvasScaler>();
  GameObject& line = world.CreateObject("LoadingText", &canvas.GetTransform());
  RectTransform& rt = RectTransform::Ensure(line);
  rt.SetAnchors({0.6f, 0.05f}, {0.97f, 0.15f});
  // With no extra size the rectangle is just what the anchors span, 0.37 of the parent's width and
  // 0.10 of its height, so it grows and shrinks with the screen.
  rt.SetSizeDelta({0, 0});
  // Clear of the home-button bar and the camera cut-out on a phone.
  line.AddComponent<SafeAreaAnchors>();
  Text& text = line.AddComponent<Text>();
  RoomTexts::Translate(text, "loading.text");
  text.SetFontSize(30);
  text.SetAlignment(TextAnchor::MiddleRight);
  text.SetColor({0.85f, 0.82f, 0.75f, 1});
}

}  // namespace quillow::rooms
