#pragma once
// The sigil wheel tests play the demo room through real input: clicks and drags at screen
// points, and the gamepad's select button through the input module.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "game/input/ControllerInputModule.h"
#include "game/input/StandardController.h"
#include "game/puzzles/mechanical/sigil_wheel/SigilWheelSolution.h"
#include "game/puzzles/mechanical/sigil_wheel/WheelPuzzleControl.h"
#include "game/puzzles/mechanical/sigil_wheel/WheelPuzzlePiece.h"
#include "game/rooms/SigilWheelDemoScene.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/input/GamepadLayout.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/InputDriver.h"
#include "tests/support/WorldFixture.h"

namespace quillow::testing {

class SigilWheelFixture : public WorldFixture {
 protected:
  InputDriver input{*this};

  // Builds the room and lets it start. Setting fields afterwards is like setting them in the scene.
  void Load(SigilWheelDemoOptions options = {}) {
    LoadScene(SigilWheelDemoScene::SCENE_NAME, [options](World& w) { SigilWheelDemoScene::Build(w, options); });
    StepFrames(1);
  }

  WheelPuzzleControl& Wheel() { return *world().FindObjectOfType<WheelPuzzleControl>(); }
  WheelPuzzlePiece& Piece(int piece) {
    return *world().Find(SigilWheelDemoScene::PieceName(piece))->GetComponent<WheelPuzzlePiece>();
  }
  Vector3 PiecePosition(int piece) { return Piece(piece).GetTransform().Position(); }
  Color LooseColour(int piece) { return Piece(piece).pieceRotating->GetComponent<SpriteRenderer>()->GetColor(); }
  Color LockedColour(int piece) { return Piece(piece).pieceSolved->GetComponent<SpriteRenderer>()->GetColor(); }
  CursorIcon& Pointer() { return world().Get<Framework>().Cursor().pointerIcon; }
  std::shared_ptr<Texture> IconTexture(int id) { return world().Get<Framework>().Cursor().GetCursorTexture(id); }
  AudioSource& SoundSource(const std::string& name) { return *world().Find(name)->GetComponent<AudioSource>(); }

  Vector2 ScreenOf(const Vector3& point) {
    const Vector3 s = Camera::Main(world())->WorldToScreenPoint(point);
    return {s.x, s.y};
  }
  Vector2 WheelPoint(bool clockwise) { return SigilWheelSolution::WheelPoint(world(), clockwise); }
  Vector2 PiecePoint(int piece) { return ScreenOf(PiecePosition(piece)); }
  Vector2 GatePoint() { return SigilWheelSolution::GatePoint(world()); }
  // Where the piece's locked picture stands now (it turns with the wheel).
  Vector2 SocketPoint(int piece) { return ScreenOf(Piece(piece).pieceSolved->GetTransform().Position()); }
  // A point of the empty table, clear of every collider.
  Vector2 TablePoint() { return ScreenOf({0.4f, 0, -4.2f}); }
  // Screen pixels per world unit.
  float PixelsPerUnit() { return world().Screen().Height() / (2 * SigilWheelDemoScene::VIEWHALFHEIGHT); }

  // The wheel's turn in degrees, counter-clockwise on the screen, from its local x axis.
  float WheelAngle() {
    const Vector3 right = Wheel().GetTransform().Right();
    return std::atan2(right.z, right.x) * 180.0f / std::numbers::pi_v<float>;
  }

  // Clicks one half of the wheel and waits until the step is over.
  void Turn(bool clockwise, int clicks = 1) {
    for (int i = 0; i < clicks; ++i) {
      input.Click(WheelPoint(clockwise));
      StepSeconds(SigilWheelSolution::CLICKINTERVAL);
    }
  }
  // Turns the wheel the short way to an index.
  void TurnTo(int index) {
    const int forward = ((index - Wheel().currentIndex) % 8 + 8) % 8;
    if (forward <= 4) Turn(true, forward);
    else Turn(false, 8 - forward);
  }

  // Press, a few moves, release: the pointer ends at `to`.
  void Drag(Vector2 from, Vector2 to, int moves = 4) {
    input.PressMouse(from);
    for (int i = 1; i <= moves; ++i) input.MoveMouse(from + (to - from) * (static_cast<float>(i) / moves));
    input.ReleaseMouse();
  }

  // Opens the gamepad path: an input module with a controller, and the framework's cursor
  // steered by the controller.
  void AttachGamepad() {
    GameObject& object = world().CreateObject("ControllerInputModule");
    object.AddComponent<ControllerInputModule>().AttachController(std::make_unique<StandardController>());
    ControllerInputModule::DeactivateGamePad() = false;
    input.ConnectJoystick(1);
    world().Get<Framework>().Settings().inputMethod = InputMethod::KeyboardOrController;
  }
  void MoveGamepadCursor(Vector2 point) {
    world().Get<Framework>().Cursor().SetGamepadCursorPosition(point);
    StepFrames(1);
  }
  void PressSelect() { input.PressJoystickButton(1, GamepadLayout::BUTTON_A); }
  void ReleaseSelect() { input.ReleaseJoystickButton(1, GamepadLayout::BUTTON_A); }

  std::size_t LogMark() { return world().Log().Entries().size(); }
  // Whether a line was written since the mark.
  bool LoggedSince(std::size_t mark, const std::string& line) {
    const auto& entries = world().Log().Entries();
    for (std::size_t i = mark; i < entries.size(); ++i)
      if (entries[i].message == line) return true;
    return false;
  }
  // The number after the prefix in the last line that starts with it; NaN when there is none.
  float LoggedNumber(const std::string& prefix) {
    const auto& entries = world().Log().Entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
      if (it->message.rfind(prefix, 0) == 0) return std::stof(it->message.substr(prefix.size()));
    return std::nanf("");
  }
  bool LoggedStartingSince(std::size_t mark, const std::string& prefix) {
    const auto& entries = world().Log().Entries();
    for (std::size_t i = mark; i < entries.size(); ++i)
      if (entries[i].message.rfind(prefix, 0) == 0) return true;
    return false;
  }
};

}  // namespace quillow::testing
