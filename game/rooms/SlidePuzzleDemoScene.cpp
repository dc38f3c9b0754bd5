/*
 * Lays out a sliding-tile puzzle from code and wires it to its controller. Build works out the
 * cell size first, derives the camera framing from it, then makes the sounds, the solved action,
 * the four bottom targets and two templates, and hands them to the SlidePuzzleController before
 * initializing it. The tile pictures are drawn at run time, and MakePictures also decides which
 * tiles belong to the bottom targets. CellScreenPoint goes the other way, from a grid cell back to
 * a point on the screen.
 */
#include "game/rooms/SlidePuzzleDemoScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/puzzles/mechanical/slide/SlidePuzzleButton.h"
#include "game/puzzles/mechanical/slide/SlidePuzzleController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/framework/ActionList.h"
#include "platform/framework/Framework.h"
#include "platform/framework/Sound.h"
#include "platform/framework/actions/ActionLogLine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraFit.h"
#include "platform/render/FramePainter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"

namespace quillow {

namespace {

// Four layers from back to front: backdrop, bottom slots, target markers, pieces. A piece
// therefore covers the marker of the cell it lies on.
constexpr int BACKDROP_ORDER = -2;
constexpr int SLOT_ORDER = -1;
constexpr int MARKER_ORDER = 0;
constexpr int PIECE_ORDER = 1;
// Markers start as faint as the board fades them back in.
constexpr float MARKER_ALPHA = 0.2f;
// Room between the board and the row of bottom targets, and around everything, in world units.
constexpr float BOTTOM_GAP = 0.45f;
// Added to both half extents of the framing, so it is the margin on each side, not the total.
constexpr float FRAME_MARGIN = 0.5f;
constexpr float BOTTOM_SCALE = 0.8f;

// Hue counts in whole turns and wraps, so 1.25 equals 0.25: h is 1.5, sector 1, f 0.5. With
// saturation 0.62 and value 0.88 that gives about (0.61, 0.88, 0.33), a yellow-green. The modulo
// covers a tiny negative hue, which can round up to a full turn and make h exactly 6.
Color FromHsv(float hue, float saturation, float value) {
  const float h = (hue - std::floor(hue)) * 6.0f;
  const int sector = static_cast<int>(h) % 6;
  const float f = h - std::floor(h);
  const float p = value * (1 - saturation), q = value * (1 - saturation * f), t = value * (1 - saturation * (1 - f));
  switch (sector) {
    case 0:
      return {value, t, p, 1};
    case 1:
      return {q, value, p, 1};
    case 2:
      return {p, value, t, 1};
    case 3:
      return {p, q, value, 1};
    case 4:
      return {t, p, value, 1};
    default:
      return {value, p, q, 1};
  }
}

// The texture is 4 pixels wide, so the sprite measures 4 / pixelsPerUnit world units. Passing 4
// gives a one-unit sprite to be scaled, and passing 4 / tile gives one exactly a tile wide.
std::shared_ptr<Sprite> SolidSprite(Color colour, float pixelsPerUnit, const std::string& name) {
  auto texture = std::make_shared<Texture>(4, 4, false, false);
  FramePainter(*texture).FillRect(Rect{0, 0, 4, 4}, colour);
  texture->Apply();
  texture->SetName(name);
  auto sprite = Sprite::Create(texture, {0.5f, 0.5f}, pixelsPerUnit);
  if (sprite) sprite->SetName(name);
  return sprite;
}

// An empty slot's outline, for the bottom targets to sit in.
std::shared_ptr<Sprite> SlotSprite(int pixels) {
  auto texture = std::make_shared<Texture>(pixels, pixels, false, false);
  FramePainter painter(*texture);
  const auto side = static_cast<float>(pixels);
  // The rim is a thirty-second of the side but at least 2 pixels, so it stays visible on small
  // slots. The dark inside is painted over the light square, which leaves only the rim showing.
  const float rim = std::max(2.0f, side / 32);
  painter.FillRect(Rect{0, 0, side, side}, Color{0.85f, 0.82f, 0.7f, 0.9f});
  painter.FillRect(Rect{rim, rim, side - 2 * rim, side - 2 * rim}, Color{0.05f, 0.06f, 0.09f, 1});
  texture->Apply();
  texture->SetName("SlideSlot");
  return Sprite::Create(texture, {0.5f, 0.5f}, SlidePuzzleDemoScene::PIXELS_PER_UNIT);
}

// The pointer and the hand shown over a piece.
std::shared_ptr<Texture> CursorTexture(bool hand) {
  auto texture = std::make_shared<Texture>(32, 32, false, false);
  FramePainter painter(*texture);
  const Color ink = hand ? Color{1, 0.85f, 0.3f, 1} : Color{1, 1, 1, 1};
  for (int row = 0; row < 32; ++row) {
    // Rows count down from the top while the painter's y counts up. The pointer grows from nothing
    // at row 0 to 18.6 pixels at row 31, a wedge with its tip in the top-left corner; the hand is
    // a plain block 20 pixels wide over rows 6 to 28.
    const auto y = static_cast<float>(31 - row);
    const float reach = hand ? 20.0f : static_cast<float>(row) * 0.6f;
    if (hand && (row < 6 || row > 28)) continue;
    painter.FillRect(Rect{hand ? 6.0f : 0.0f, y, reach, 1}, ink);
  }
  texture->Apply();
  texture->SetName(hand ? "CursorHand" : "CursorPointer");
  return texture;
}

// The source is told not to play on awake, so loading the room makes no noise. The Sound goes on
// the same object as its source, and Build fetches it from there for the board.
GameObject& MakeSound(World& world, const std::string& name, float seconds) {
  GameObject& object = world.CreateObject(name);
  auto& source = object.AddComponent<AudioSource>();
  source.SetPlayOnAwake(false);
  source.SetClip(AudioClip::Create(name, seconds));
  object.AddComponent<Sound>();
  return object;
}

}  // namespace

std::shared_ptr<Texture> SlidePuzzleDemoScene::MakeTileTexture(int number, int count, int tilePixels) {
  // The same minimum of 8 pixels is applied in Build when it works out the tile's world size; keep
  // the two equal, or pictures and colliders no longer match.
  const int side = std::max(tilePixels, 8);
  auto texture = std::make_shared<Texture>(side, side, false, false);
  FramePainter painter(*texture);
  const auto s = static_cast<float>(side);
  // Spreads the hues evenly, from 0 for tile 1 to (count - 1) / count for the last, so the last
  // tile does not come round to the first one's red. With 15 tiles, tile 6 gets 5 / 15, a green.
  const float hue = count > 0 ? static_cast<float>(number - 1) / static_cast<float>(count) : 0.0f;
  const Color face = FromHsv(hue, 0.62f, 0.88f);
  const Color rim{face.r * 0.55f, face.g * 0.55f, face.b * 0.55f, 1};
  const float border = std::max(2.0f, s / 20);
  painter.FillRect(Rect{0, 0, s, s}, rim);
  painter.FillRect(Rect{border, border, s - 2 * border, s - 2 * border}, face);
  // A flag in the top-left corner: a mirrored picture carries it top right.
  const float flag = s * 0.22f;
  // Each row down is one pixel shorter, which makes a right-angled triangle. At 100 pixels the
  // border is 5 and the flag has 22 rows, 22 pixels wide at the top and 1 at the bottom.
  for (int i = 0; i < static_cast<int>(flag); ++i) {
    const auto fi = static_cast<float>(i);
    painter.FillRect(Rect{border, s - border - fi - 1, flag - fi, 1}, Color{1, 1, 1, 0.9f});
  }
  const std::string label = std::to_string(number);
  const int textSize = static_cast<int>(s * 0.5f);
  // The same box moved 3% right and down. It has to be drawn before the white number, which then
  // covers all but the shadow's edge.
  const Rect shadow{s * 0.03f, -s * 0.03f, s, s};
  painter.DrawText(shadow, label, textSize, Color{0, 0, 0, 0.45f}, FramePainter::HorizontalAlign::Center,
                   FramePainter::VerticalAlign::Middle, false);
  painter.DrawText(Rect{0, 0, s, s}, label, textSize, Color{1, 1, 1, 1}, FramePainter::HorizontalAlign::Center,
                   FramePainter::VerticalAlign::Middle, false);
  texture->Apply();
  texture->SetName("SlideTile" + label);
  return texture;
}

std::vector<PieceSprites> SlidePuzzleDemoScene::MakePictures(int count, int tilePixels) {
  std::vector<PieceSprites> pictures;
  // A board of one cell asks for 0 pictures and gets an empty list.
  if (count <= 0) return pictures;
  pictures.reserve(static_cast<std::size_t>(count));
  // With 8 or more tiles the second set of places goes to tiles 5 to 8, so no tile has a place in
  // both sets. A 3 by 3 board has exactly 8 and qualifies.
  const bool ownSecondSet = count >= 8;
  for (int number = 1; number <= count; ++number) {
    PieceSprites entry;
    entry.sprite = Sprite::Create(MakeTileTexture(number, count, tilePixels), {0.5f, 0.5f}, PIXELS_PER_UNIT);
    if (entry.sprite) entry.sprite->SetName("SlideTile" + std::to_string(number));
    // The casts rely on the enumerators being numbered 1 to 4. Tiles outside these ranges keep the
    // defaults of PieceSprites.
    if (number <= 4) entry.correctPlace = static_cast<CorrectPlace>(number);
    if (ownSecondSet && number >= 5 && number <= 8) entry.correctPlace2 = static_cast<CorrectPlace2>(number - 4);
    // On smaller boards the first four tiles serve both sets, the second time in reverse: tile 1
    // takes place 4 and tile 4 takes place 1.
    if (!ownSecondSet && number <= 4) entry.correctPlace2 = static_cast<CorrectPlace2>(5 - number);
    pictures.push_back(std::move(entry));
  }
  return pictures;
}

SlidePuzzleController& SlidePuzzleDemoScene::Build(World& world, const Options& options) {
  const int width = std::max(options.width, 1);
  const int height = std::max(options.height, 1);
  const float tile = static_cast<float>(std::max(options.tilePixels, 8)) / PIXELS_PER_UNIT;
  // Cells are 0.1 wider than a tile, which leaves a thin gap between neighbours.
  const float cellW = tile + 0.1f, cellH = tile + 0.1f;

  // Framing: the board around the origin, the bottom targets below it.
  const float boardTop = cellH * static_cast<float>(height) / 2;
  const float marker = tile * BOTTOM_SCALE;
  // Worked down from the board's lower edge. For a 3 by 3 board with one-unit tiles, boardTop is
  // 1.65, marker 0.8, bottomY -2.5 and frameBottom -2.9, so halfHeight is 2.775 and the camera
  // sits at y -0.625.
  const float bottomY = -boardTop - BOTTOM_GAP - marker / 2;
  const float frameBottom = bottomY - marker / 2;
  const float halfHeight = (boardTop - frameBottom) / 2 + FRAME_MARGIN;
  // At least four cells wide, because the bottom row has four targets spaced one cell apart even
  // when the board is narrower.
  const float halfWidth = std::max(cellW * static_cast<float>(width), cellW * 4) / 2 + FRAME_MARGIN;
  const float aspect = world.Screen().Height() > 0
                           ? static_cast<float>(world.Screen().Width()) / static_cast<float>(world.Screen().Height())
                           : 1.0f;

  GameObject& cameraObject = world.CreateObject("Main Camera");
  cameraObject.GetTransform().SetPosition({0, (boardTop + frameBottom) / 2, -10});
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.orthographic = true;
  // The orthographic size is half the visible height, so the needed half width is divided by the
  // aspect. With a half width of 2.7 and an aspect of 0.5, 5.4 wins over 2.775 and the sides stay
  // in view.
  camera.orthographicSize = std::max(halfHeight, halfWidth / aspect);
  camera.isMain = true;
  camera.backgroundColor = Color{0.07f, 0.08f, 0.12f, 1};
  // The board and its targets fill the safe area of any screen, upright or lying.
  CameraFit::On(camera, CameraFit::Around(halfWidth, halfHeight));

  GameObject& backdrop = world.CreateObject("Backdrop");
  backdrop.GetTransform().SetPosition({0, 0, 0.5f});
  // The backdrop sprite is one unit square, so the scale is its size: the board plus 0.15 on each
  // side.
  backdrop.GetTransform().SetLocalScale(
      {cellW * static_cast<float>(width) + 0.3f, cellH * static_cast<float>(height) + 0.3f, 1});
  auto& backdropRenderer = backdrop.AddComponent<SpriteRenderer>();
  backdropRenderer.SetSprite(SolidSprite(Color{0.16f, 0.17f, 0.23f, 1}, 4, "SlideBackdrop"));
  backdropRenderer.SetSortingOrder(BACKDROP_ORDER);

  // The framework's pointer, and the hand that the pieces show while under it.
  CursorSystem& cursor = world.Get<Framework>().Cursor();
  cursor.pointerIcon.texture = CursorTexture(false);
  // Added only when there is no icon with id 0 yet, so building the room again does not pile up
  // duplicates and an icon set up earlier is kept.
  if (!cursor.GetCursorIcon(0)) cursor.cursorIcons.push_back(CursorIcon{0, "Use", CursorTexture(true), 0.04f});

  GameObject& slideSound = MakeSound(world, "SlideMovementSound", 0.3f);
  GameObject& inPlaceSound = MakeSound(world, "ClickInPlaceSound", 0.2f);
  GameObject& solvedSound = MakeSound(world, "SolvedPuzzleSound", 1.5f);

  GameObject& solvedListObject = world.CreateObject("PuzzleSolvedAction");
  auto& solvedList = solvedListObject.AddComponent<ActionList>();
  solvedList.actionListType = ActionListType::RunInBackground;
  solvedList.Add<ActionLogLine>(SOLVED_LINE);

  std::vector<Ref<RectTransform>> bottomTargets;
  // The extra 8 pixels let the slot show 4 pixels beyond the target on each side. Tiles of 100
  // pixels give targets of 80 and slots of 88.
  const std::shared_ptr<Sprite> slot = SlotSprite(static_cast<int>(std::lround(marker * PIXELS_PER_UNIT)) + 8);
  for (int j = 0; j < 4; ++j) {
    // Offsets of -1.5, -0.5, 0.5 and 1.5 cells centre the four targets under the board.
    const Vector2 at{(static_cast<float>(j) - 1.5f) * cellW, bottomY};
    GameObject& target = world.CreateObject("BottomTarget" + std::to_string(j + 1));
    auto& rect = target.AddComponent<RectTransform>();
    rect.SetAnchoredPosition(at);
    rect.SetSize({marker, marker});
    bottomTargets.emplace_back(&rect);
    GameObject& frame = world.CreateObject("BottomSlot" + std::to_string(j + 1));
    // Larger z is farther from the camera at -10, so the slot lies behind its target and in front
    // of the backdrop at 0.5.
    frame.GetTransform().SetPosition({at.x, at.y, 0.25f});
    auto& frameRenderer = frame.AddComponent<SpriteRenderer>();
    frameRenderer.SetSprite(slot);
    frameRenderer.SetSortingOrder(SLOT_ORDER);
  }

  const std::shared_ptr<Sprite> blank = SolidSprite(Color{0.5f, 0.5f, 0.5f, 1}, 4.0f / tile, "SlideBlank");
  // The templates are moved into the board and outlive Build, so they capture the sprite and the
  // tile size by value. A reference to either local would dangle by the time a piece is made.
  Template pieceTemplate{"SlidePiece", [blank, tile](World& w) -> GameObject& {
                           GameObject& piece = w.CreateObject("SlidePiece");
                           auto& renderer = piece.AddComponent<SpriteRenderer>();
                           renderer.SetSprite(blank);
                           renderer.SetSortingOrder(PIECE_ORDER);
                           piece.AddComponent<SlidePuzzleButton>();
                           auto& collider = piece.AddComponent<BoxCollider>();
                           // Matches the blank sprite's size, so the area that takes the pointer
                           // is the tile itself and not the gap around it.
                           collider.size = {tile, tile, 0.1f};
                           collider.isTrigger = true;
                           return piece;
                         }};
  Template targetTemplate{"SlideTarget", [blank](World& w) -> GameObject& {
                            GameObject& target = w.CreateObject("SlideTarget");
                            auto& renderer = target.AddComponent<SpriteRenderer>();
                            renderer.SetSprite(blank);
                            renderer.SetSortingOrder(MARKER_ORDER);
                            renderer.SetColor(Color{1, 1, 1, MARKER_ALPHA});
                            return target;
                          }};

  GameObject& boardObject = world.CreateObject("SlidePuzzle");
  auto& board = boardObject.AddComponent<SlidePuzzleController>();
  board.DEBUG = options.debug;
  board.width = width;
  board.height = height;
  board.pieceTemplate = std::move(pieceTemplate);
  board.targetTemplate = std::move(targetTemplate);
  // One cell stays without a picture, the empty one that tiles slide into: 3 by 3 gives 8
  // pictures, 4 by 4 gives 15.
  board.pSprites = MakePictures(width * height - 1, options.tilePixels);
  board.bottomTargets = std::move(bottomTargets);
  board.puzzleSolvedAction = &solvedList;
  board.slideMovementSound = slideSound.GetComponent<Sound>();
  board.clickInPlaceSound = inPlaceSound.GetComponent<Sound>();
  board.SolvedPuzzleSound = solvedSound.GetComponent<Sound>();
  // Comes after every field above is set, so the board starts with its templates, pictures,
  // targets and sounds in place. With initializeOnLoad off, Build returns the board configured but
  // does not start it.
  if (options.initializeOnLoad) board.Initialize();
  return board;
}

void SlidePuzzleDemoScene::Register(World& world, const Options& options) {
  // Copies the options into the builder, which runs later than this call. The board reference that
  // Build returns is dropped here; FindController gets it back from the world.
  world.RegisterScene(SCENE_NAME, [options](World& w) { Build(w, options); });
}

SlidePuzzleController* SlidePuzzleDemoScene::FindController(World& world) {
  return world.FindObjectOfType<SlidePuzzleController>();
}

// Row and column count from 0. Returns (-1, -1) when there is no main camera or the cell is
// outside the grid, which includes a grid that is still empty, so callers must check for it before
// using the point.
Vector2 SlidePuzzleDemoScene::CellScreenPoint(World& world, const SlidePuzzleController& board, int row, int column) {
  Camera* camera = Camera::Main(world);
  if (!camera || row < 0 || row >= static_cast<int>(board.PiecesGrid.size())) return {-1, -1};
  const auto& cells = board.PiecesGrid[static_cast<std::size_t>(row)].horizontalGridObj;
  if (column < 0 || column >= static_cast<int>(cells.size())) return {-1, -1};
  // Cell positions are local to the board, so they go through its transform first; the point stays
  // right if the board is moved, turned or scaled.
  const Vector3 worldPoint = board.GetTransform().TransformPoint(cells[static_cast<std::size_t>(column)].pos);
  const Vector3 screen = camera->WorldToScreenPoint(worldPoint);
  return {screen.x, screen.y};
}

}  // namespace quillow
