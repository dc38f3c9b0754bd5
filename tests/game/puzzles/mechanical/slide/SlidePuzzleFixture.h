#pragma once
// The slide-puzzle demo scene, played through real input: clicks at the screen points of cells,
// frames stepped until slides have landed, and the scene's sounds read back.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/puzzles/mechanical/slide/SlidePuzzleButton.h"
#include "game/puzzles/mechanical/slide/SlidePuzzleController.h"
#include "game/puzzles/mechanical/slide/SlidePuzzleSolver.h"
#include "game/rooms/SlidePuzzleDemoScene.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/InputDriver.h"
#include "tests/support/WorldFixture.h"

namespace quillow::testing {

class SlidePuzzleFixture : public WorldFixture {
 protected:
  using Options = SlidePuzzleDemoScene::Options;

  // Loads the demo scene and runs its first frame, in which the pieces start.
  SlidePuzzleController& Load(const Options& options = {}) {
    LoadScene(SlidePuzzleDemoScene::SCENE_NAME,
              [this, options](World& w) { board = &SlidePuzzleDemoScene::Build(w, options); });
    StepFrames(1);
    return *board;
  }

  Vector2 CellPoint(int row, int column) { return SlidePuzzleDemoScene::CellScreenPoint(world(), *board, row, column); }
  void ClickCell(int row, int column) { input.Click(CellPoint(row, column)); }
  // Where an object shows on the screen now (mid-slide too).
  Vector2 ScreenPointOf(GameObject& object) {
    const Vector3 p = Camera::Main(world())->WorldToScreenPoint(object.GetTransform().Position());
    return {p.x, p.y};
  }

  GameObject* PieceAt(int row, int column) {
    return board->PiecesGrid.at(static_cast<std::size_t>(row))
        .horizontalGridObj.at(static_cast<std::size_t>(column))
        .gameObj.Get();
  }
  static SlidePuzzleButton& ButtonOf(GameObject& piece) { return *piece.GetComponent<SlidePuzzleButton>(); }
  static SpriteRenderer& RendererOf(GameObject& object) { return *object.GetComponent<SpriteRenderer>(); }
  // The one empty cell as (row, column); (-1, -1) if the board has none.
  std::pair<int, int> EmptyCell() {
    for (const auto& row : board->PiecesGrid)
      for (const auto& cell : row.horizontalGridObj)
        if (!cell.gameObj) return {cell.vertIndex, cell.horiIndex};
    return {-1, -1};
  }
  std::vector<GameObject*> Pieces() {
    std::vector<GameObject*> out;
    for (const auto& ref : board->slidePieces)
      if (ref) out.push_back(ref.Get());
    return out;
  }
  bool AnyMoving() {
    for (GameObject* piece : Pieces())
      if (ButtonOf(*piece).isMoving) return true;
    return false;
  }
  // Steps until every slide has landed; false if one is still under way after three seconds.
  bool Settle() {
    return host().StepUntil([this] { return !AnyMoving(); }, 180);
  }

  AudioSource& SoundSource(const std::string& name) { return *world().Find(name)->GetComponent<AudioSource>(); }
  bool Playing(const std::string& name) { return SoundSource(name).IsPlaying(); }
  // Stops the three sounds so that the next play shows.
  void QuietSounds() {
    for (const char* name : {"SlideMovementSound", "ClickInPlaceSound", "SolvedPuzzleSound"}) SoundSource(name).Stop();
  }

  // Plays the solver's clicks, each slide left to land; with keepLast the last click is held
  // back and returned.
  std::optional<SlidePuzzleSolver::Move> PlaySolution(bool keepLast) {
    auto plan = SlidePuzzleSolver::Solve(*board);
    EXPECT_TRUE(plan.has_value());
    if (!plan || plan->empty()) return std::nullopt;
    const std::size_t played = keepLast ? plan->size() - 1 : plan->size();
    for (std::size_t i = 0; i < played; ++i) {
      ClickCell((*plan)[i].row, (*plan)[i].column);
      EXPECT_TRUE(Settle());
    }
    if (keepLast) return plan->back();
    return std::nullopt;
  }

  InputDriver input{*this};
  SlidePuzzleController* board = nullptr;
};

}  // namespace quillow::testing
