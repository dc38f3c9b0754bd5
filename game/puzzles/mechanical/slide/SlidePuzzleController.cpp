#include "game/puzzles/mechanical/slide/SlidePuzzleController.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "game/puzzles/mechanical/slide/SlidePuzzleButton.h"
#include "platform/core/World.h"
#include "platform/framework/ActionList.h"
#include "platform/framework/Sound.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace quillow {

namespace {

// The row whose cells hold the four targets.
constexpr int TARGET_ROW = 2;
// A slide lands once it is this close to its cell.
constexpr float ARRIVAL_DISTANCE = 0.03f;
// Slides and fades cover this share of the remaining way per second of frame time.
constexpr float APPROACH_RATE = 8.0f;
// A fade within this of its target lands on it. Closing a fixed share of the gap each frame
// stalls one float step short of the target, so without this a fade never ends; the gap left is
// far below what an 8-bit colour shows.
constexpr float FADE_LANDING = 0.001f;
constexpr float PIECE_ALPHA = 1.0f;
constexpr float MARKER_ALPHA = 0.2f;
constexpr float BOTTOM_MARKER_SCALE = 0.8f;

SpriteRenderer* RendererOf(GameObject& obj) {
  if (SpriteRenderer* own = obj.GetComponent<SpriteRenderer>()) return own;
  return obj.GetComponentInChildren<SpriteRenderer>(true);
}

GameObject* Alive(const Ref<GameObject>& ref) {
  GameObject* obj = ref.Get();
  return obj && !obj->IsDestroyed() ? obj : nullptr;
}

float ApproachFraction(World& world) { return std::clamp(APPROACH_RATE * world.Clock().DeltaTime(), 0.0f, 1.0f); }

}  // namespace

void SlidePuzzleController::Initialize() {
  if (!secondPart) {
    if (initialized) {
      FadeInAllPieces();
      return;
    }
  } else {
    if (initializedSecond) {
      FadeInAllPieces();
      return;
    }
    initializedSecond = true;
  }

  ResetPuzzle();
  World& world = GetWorld();
  const int pieceCount = width > 0 && height > 0 ? width * height - 1 : 0;

  // The cell size comes from the piece as the template draws it; the first piece is made here
  // to measure it and then takes its place in the top-left cell.
  GameObject* firstPiece = nullptr;
  Vector3 pieceSize{0, 0, 0};
  if (pieceCount > 0) {
    firstPiece = &world.Instantiate(pieceTemplate, GetTransform().Position(), Quaternion(1, 0, 0, 0));
    if (SpriteRenderer* renderer = RendererOf(*firstPiece)) pieceSize = renderer->Bounds().size;
  }
  const float w = pieceSize.x + 0.1f;
  const float h = pieceSize.y + 0.1f;
  startPosX = w / 2 - w * (static_cast<float>(width) / 2);
  startPosY = h * (static_cast<float>(height) / 2) - h / 2;
  if (DEBUG) {
    world.Log().Info("prefabWidth: " + fmt::format("{}", w));
    world.Log().Info("prefabHeight: " + fmt::format("{}", h));
    world.Log().Info("startPosX: " + fmt::format("{}", startPosX));
    world.Log().Info("startPosY: " + fmt::format("{}", startPosY));
  }

  const float z = GetTransform().Position().z;
  auto cellPos = [&](int r, int c) {
    return Vector3(startPosX + w * static_cast<float>(c), startPosY - h * static_cast<float>(r), z);
  };
  for (int r = 0; r < height; ++r) {
    MultiDimensionalGrid row;
    row.horizontalGridObj.reserve(static_cast<std::size_t>(std::max(width, 0)));
    for (int c = 0; c < width; ++c) {
      GridObject cell;
      cell.pos = cellPos(r, c);
      cell.vertIndex = r;
      cell.horiIndex = c;
      if (r != height - 1 || c != width - 1) {
        GameObject* piece = firstPiece;
        if (piece) {
          piece->GetTransform().SetPosition(cell.pos);
          firstPiece = nullptr;
        } else {
          piece = &world.Instantiate(pieceTemplate, cell.pos, Quaternion(1, 0, 0, 0));
        }
        AddChild(*piece);
        if (auto* button = piece->GetComponent<SlidePuzzleButton>()) {
          button->horizontalIndex = c;
          button->verticalIndex = r;
          button->controller = this;
        }
        slidePieces.emplace_back(piece);
        cell.gameObj = piece;
      }
      row.horizontalGridObj.push_back(std::move(cell));
    }
    PiecesGrid.push_back(std::move(row));
  }

  reshuffle(pSprites);
  for (std::size_t i = 0; i < slidePieces.size() && i < pSprites.size(); ++i) {
    GameObject* piece = slidePieces[i].Get();
    if (!piece) continue;
    const PieceSprites& entry = pSprites[i];
    SpriteRenderer* renderer = RendererOf(*piece);
    if (renderer) renderer->SetSprite(entry.sprite);
    if (auto* button = piece->GetComponent<SlidePuzzleButton>()) {
      button->correctPlace = entry.correctPlace;
      if (secondPart) button->correctPlace2 = entry.correctPlace2;
    }
    if (secondPart && entry.correctPlace2 == CorrectPlace2::fourth && renderer) renderer->SetFlipX(true);
  }

  // Markers by place: the board's target cell and the bottom row, for first to fourth.
  std::array<GameObject*, 4> boardMarkers{};
  std::array<GameObject*, 4> bottomMarkers{};
  const std::array<int, 4> targetColumns{targetIndexFirst, targetIndexSecond, targetIndexThird, targetIndexFourth};
  for (std::size_t k = 0; k < targetColumns.size(); ++k) {
    const GridObject* cell = Cell(TARGET_ROW, targetColumns[k]);
    const Vector3 pos = cell ? cell->pos : cellPos(TARGET_ROW, targetColumns[k]);
    GameObject& marker = world.Instantiate(targetTemplate, pos, Quaternion(1, 0, 0, 0));
    AddChild(marker);
    targetPieces.emplace_back(&marker);
    boardMarkers[k] = &marker;
  }

  if (secondPart) std::reverse(bottomTargets.begin(), bottomTargets.end());
  for (std::size_t j = 0; j < bottomMarkers.size() && j < bottomTargets.size(); ++j) {
    RectTransform* place = bottomTargets[j].Get();
    if (!place) continue;
    const Vector2 anchored = place->AnchoredPosition();
    GameObject& marker = world.Instantiate(targetTemplate, Vector3(anchored.x, anchored.y, 0), Quaternion(1, 0, 0, 0));
    AddChild(marker);
    marker.GetTransform().SetLocalScale(Vector3(BOTTOM_MARKER_SCALE));
    targetPieces.emplace_back(&marker);
    bottomMarkers[j] = &marker;
  }

  for (const PieceSprites& entry : pSprites) {
    const int place = secondPart ? static_cast<int>(entry.correctPlace2) : static_cast<int>(entry.correctPlace);
    if (place < 1 || place > 4) continue;
    for (GameObject* marker : {boardMarkers[place - 1], bottomMarkers[place - 1]}) {
      if (!marker) continue;
      SpriteRenderer* renderer = RendererOf(*marker);
      if (!renderer) continue;
      renderer->SetSprite(entry.sprite);
      if (secondPart && place == 4) renderer->SetFlipX(true);
    }
  }

  initialized = true;
}

void SlidePuzzleController::InitSecondPart() {
  secondPart = true;
  targetIndexFirst = 3;
  targetIndexSecond = 2;
  targetIndexThird = 1;
  targetIndexFourth = 0;
  GetWorld().Log().Info(std::string("InitSecondPart: ") + (secondPart ? "True" : "False"));
}

void SlidePuzzleController::FadeOutAllPieces() {
  StopAllCoroutines();
  fades_.clear();
  solvedSequencePending_ = false;
  for (const Ref<GameObject>& ref : slidePieces) {
    GameObject* piece = Alive(ref);
    if (!piece) continue;
    if (auto* button = piece->GetComponent<SlidePuzzleButton>()) button->isMoving = false;
    StartFade(*piece, FadePieceOut(ref));
  }
  for (const Ref<GameObject>& ref : targetPieces)
    if (GameObject* marker = Alive(ref)) StartFade(*marker, FadePieceOut(ref));
}

void SlidePuzzleController::ShowSolved() {
  StopAllCoroutines();
  fades_.clear();
  solvedSequencePending_ = false;
  puzzleSolved = true;
  for (const Ref<GameObject>& ref : slidePieces)
    if (GameObject* piece = Alive(ref)) piece->SetActive(false);
  for (const Ref<GameObject>& ref : targetPieces)
    if (GameObject* marker = Alive(ref)) marker->SetActive(false);
}

void SlidePuzzleController::FadeInAllPieces() {
  for (const Ref<GameObject>& ref : slidePieces)
    if (GameObject* piece = Alive(ref)) StartFade(*piece, FadePieceIn(ref, PIECE_ALPHA));
  for (const Ref<GameObject>& ref : targetPieces)
    if (GameObject* marker = Alive(ref)) StartFade(*marker, FadePieceIn(ref, MARKER_ALPHA));
}

void SlidePuzzleController::ClickedPiece(int vertical, int horizontal) {
  if (puzzleSolved) return;
  // A board that is switched off cannot run the slide, so it must not move the piece in its
  // model either; its pieces may still be clicked when only this component is off.
  if (!IsActiveAndEnabled()) return;
  if (!Cell(vertical, horizontal)) return;
  auto isEmpty = [this](int v, int h) {
    const GridObject* cell = Cell(v, h);
    return cell && !cell->gameObj;
  };
  const int rows = static_cast<int>(PiecesGrid.size());
  const int rowLength = static_cast<int>(PiecesGrid[static_cast<std::size_t>(vertical)].horizontalGridObj.size());
  if (vertical >= 1 && isEmpty(vertical - 1, horizontal)) MovePiece(vertical, horizontal, -1, 0);
  if (vertical < rows - 1 && isEmpty(vertical + 1, horizontal)) MovePiece(vertical, horizontal, +1, 0);
  if (horizontal < rowLength - 1 && isEmpty(vertical, horizontal + 1)) MovePiece(vertical, horizontal, 0, +1);
  if (horizontal >= 1 && isEmpty(vertical, horizontal - 1)) MovePiece(vertical, horizontal, 0, -1);
}

void SlidePuzzleController::OnEnable() {
  // Switching off ended the solved sequence before it ran. A solved board takes no more clicks,
  // so nothing else could ever bring it back: it starts again, half a second from now.
  if (solvedSequencePending_) StartCoroutine(SolvedPuzzleDelay());
}

void SlidePuzzleController::OnDisable() {
  GetWorld().Log().Info("PrintOnDisable: script was disabled");
  // Switching off has ended the slides under way. A piece left with its slide flag set would
  // refuse every later click, so it lands on the cell the board already gives it.
  for (const MultiDimensionalGrid& row : PiecesGrid) {
    for (const GridObject& cell : row.horizontalGridObj) {
      GameObject* piece = Alive(cell.gameObj);
      if (!piece) continue;
      auto* button = piece->GetComponent<SlidePuzzleButton>();
      if (!button || !button->isMoving) continue;
      piece->GetTransform().SetLocalPosition(cell.pos);
      button->isMoving = false;
    }
  }
}

void SlidePuzzleController::ResetPuzzle() {
  World& world = GetWorld();
  // The old pieces go off at once rather than at the end of the frame: each gives the pointer
  // back now, before the new pieces note what the pointer looks like, and none of them takes a
  // click or a hover in the frame it has left.
  for (const std::vector<Ref<GameObject>>* list : {&slidePieces, &targetPieces}) {
    for (const Ref<GameObject>& ref : *list) {
      GameObject* obj = ref.Get();
      if (!obj) continue;
      obj->SetActive(false);
      world.Destroy(*obj);
    }
  }
  slidePieces.clear();
  targetPieces.clear();
  PiecesGrid.clear();
  puzzleSolved = false;
}

void SlidePuzzleController::AddChild(GameObject& obj) {
  Transform& self = GetTransform();
  Transform& child = obj.GetTransform();
  const Quaternion rotation = self.Rotation();
  const Vector3 scale = self.LocalScale();
  self.SetLocalScale(child.LocalScale());
  self.SetRotation(child.Rotation());
  child.SetParent(&self, true);
  self.SetRotation(rotation);
  self.SetLocalScale(scale);
}

std::vector<PieceSprites>& SlidePuzzleController::reshuffle(std::vector<PieceSprites>& sprites) {
  RandomSource& random = GetWorld().Random();
  const int n = static_cast<int>(sprites.size());
  for (int i = 0; i < n; ++i) {
    const int j = random.Range(i, n);
    std::swap(sprites[static_cast<std::size_t>(i)], sprites[static_cast<std::size_t>(j)]);
  }
  return sprites;
}

void SlidePuzzleController::MovePiece(int vertical, int horizontal, int vChange, int hChange) {
  GridObject* from = Cell(vertical, horizontal);
  GridObject* to = Cell(vertical + vChange, horizontal + hChange);
  if (!from || !to) return;
  GameObject* piece = from->gameObj.Get();
  if (!piece) return;
  auto* button = piece->GetComponent<SlidePuzzleButton>();
  if (!button || button->isMoving) return;

  button->isMoving = true;
  const Vector3 destination = to->pos;
  StartCoroutine(MovePieceToPosition(destination, piece));
  // The routine may have touched the board; find the cells afresh.
  from = Cell(vertical, horizontal);
  to = Cell(vertical + vChange, horizontal + hChange);
  if (!from || !to) return;
  button->horizontalIndex = horizontal + hChange;
  button->verticalIndex = vertical + vChange;
  from->gameObj.Reset();
  to->gameObj = piece;
  // The test runs as the slide begins, so the solved sequence does not wait for the piece.
  CheckPieces();
}

void SlidePuzzleController::CheckPieces() {
  static constexpr const char* IN_PLACE_LINES[2][4] = {
      {"First Piece in place part 1", "Second Piece in place part 1", "Third Piece in place part 1",
       "Fourth Piece in place part 1"},
      {"First Piece in place part 2", "Second Piece in place part 2", "Third Piece in place part 2",
       "Fourth Piece in place part 2"},
  };
  std::array<bool, 4> placed{};
  const std::array<int, 4> targetColumns{targetIndexFirst, targetIndexSecond, targetIndexThird, targetIndexFourth};
  EngineLog& log = GetWorld().Log();

  for (const MultiDimensionalGrid& row : PiecesGrid) {
    for (const GridObject& cell : row.horizontalGridObj) {
      GameObject* piece = cell.gameObj.Get();
      if (!piece) continue;
      SpriteRenderer* renderer = RendererOf(*piece);
      // The tints keep each piece's alpha: a press on a faded board must not bring it back.
      const float alpha = renderer ? renderer->GetColor().a : 1.0f;
      if (renderer) renderer->SetColor(Color{1, 1, 1, alpha});
      auto* button = piece->GetComponent<SlidePuzzleButton>();
      if (!button) continue;
      button->isInCorrectSpot = false;
      if (cell.vertIndex != TARGET_ROW) continue;
      const int place = PlaceOf(*button);
      if (place < 1 || place > 4 || cell.horiIndex != targetColumns[static_cast<std::size_t>(place - 1)]) continue;
      if (DEBUG) log.Info(IN_PLACE_LINES[secondPart ? 1 : 0][place - 1]);
      button->isInCorrectSpot = true;
      if (DEBUG && renderer) renderer->SetColor(Color{0, 1, 0, alpha});
      placed[static_cast<std::size_t>(place - 1)] = true;
    }
  }

  if (std::all_of(placed.begin(), placed.end(), [](bool p) { return p; })) {
    puzzleSolved = true;
    if (DEBUG) log.Info("<color=green>** ALL Pieces are in place **</color>");
    solvedSequencePending_ = true;
    StartCoroutine(SolvedPuzzleDelay());
  }
}

Routine SlidePuzzleController::SolvedPuzzleDelay() {
  co_await WaitForSeconds{0.5f};
  if (Sound* sound = SolvedPuzzleSound.Get()) sound->Play();
  if (ActionList* list = puzzleSolvedAction.Get()) list->Interact();
  FadeOutAllPieces();
}

Routine SlidePuzzleController::MovePieceToPosition(Vector3 posToGetTo, Ref<GameObject> gObj) {
  if (Sound* sound = slideMovementSound.Get()) sound->Play();
  World& world = GetWorld();
  while (GameObject* piece = Alive(gObj)) {
    Transform& transform = piece->GetTransform();
    const Vector3 at = transform.LocalPosition();
    if (glm::distance(at, posToGetTo) > ARRIVAL_DISTANCE) {
      transform.SetLocalPosition(at + (posToGetTo - at) * ApproachFraction(world));
      co_await WaitForNextFrame{};
      continue;
    }
    transform.SetLocalPosition(posToGetTo);
    if (auto* button = piece->GetComponent<SlidePuzzleButton>()) {
      button->isMoving = false;
      if (button->isInCorrectSpot) {
        Tweens::DOShakePosition(*piece, 0.1f, 0.08f, 10, 90, false, true);
        if (Sound* sound = clickInPlaceSound.Get()) sound->Play();
      }
    }
    co_return;
  }
}

Routine SlidePuzzleController::FadePieceOut(Ref<GameObject> gObj) {
  World& world = GetWorld();
  while (GameObject* obj = Alive(gObj)) {
    SpriteRenderer* renderer = RendererOf(*obj);
    if (!renderer) co_return;
    Color colour = renderer->GetColor();
    if (colour.a <= 0) co_return;
    colour.a -= colour.a * ApproachFraction(world);
    if (colour.a < FADE_LANDING) colour.a = 0;
    renderer->SetColor(colour);
    co_await WaitForNextFrame{};
  }
}

Routine SlidePuzzleController::FadePieceIn(Ref<GameObject> gObj, float targetAlpha) {
  World& world = GetWorld();
  while (GameObject* obj = Alive(gObj)) {
    SpriteRenderer* renderer = RendererOf(*obj);
    if (!renderer) co_return;
    Color colour = renderer->GetColor();
    if (colour.a >= targetAlpha) co_return;
    colour.a += (targetAlpha - colour.a) * ApproachFraction(world);
    if (targetAlpha - colour.a < FADE_LANDING) colour.a = targetAlpha;
    renderer->SetColor(colour);
    co_await WaitForNextFrame{};
  }
}

int SlidePuzzleController::PlaceOf(const SlidePuzzleButton& button) const {
  return secondPart ? static_cast<int>(button.correctPlace2) : static_cast<int>(button.correctPlace);
}

GridObject* SlidePuzzleController::Cell(int vertical, int horizontal) {
  if (vertical < 0 || vertical >= static_cast<int>(PiecesGrid.size())) return nullptr;
  auto& row = PiecesGrid[static_cast<std::size_t>(vertical)].horizontalGridObj;
  if (horizontal < 0 || horizontal >= static_cast<int>(row.size())) return nullptr;
  return &row[static_cast<std::size_t>(horizontal)];
}

void SlidePuzzleController::StartFade(GameObject& obj, Routine fade) {
  for (RunningFade& running : fades_)
    if (running.target.Get() == &obj && running.routine.Running()) StopCoroutine(running.routine);
  std::erase_if(fades_, [&obj](const RunningFade& running) {
    return !running.target || running.target.Get() == &obj || !running.routine.Running();
  });
  RoutineHandle handle = StartCoroutine(std::move(fade));
  if (handle.Running()) fades_.push_back({Ref<GameObject>(obj), handle});
}

}  // namespace quillow
