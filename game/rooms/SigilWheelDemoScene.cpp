/*
 * Builds the whole sigil wheel room in code: cursors, camera, backdrop, tray, wheel, gate, sounds,
 * action lists and up to six sigils. Register stores the options and Build runs when the scene is
 * made. The wheel comes before the sigils, because each sigil's locked picture is the wheel's
 * child and each piece points at its control. The layout helpers share the same constants, so
 * drawn slots and sockets meet the objects placed on them. Both resting places of each sigil are
 * gathered along the way and handed last to SigilTrayLayout, which switches between them.
 */
#include "game/rooms/SigilWheelDemoScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "game/puzzles/mechanical/sigil_wheel/SigilWheelCursorOverlay.h"
#include "game/puzzles/mechanical/sigil_wheel/SigilWheelTextures.h"
#include "game/puzzles/mechanical/sigil_wheel/WheelPuzzleControl.h"
#include "game/puzzles/mechanical/sigil_wheel/WheelPuzzlePiece.h"
#include "game/rooms/SigilTrayLayout.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/framework/ActionList.h"
#include "platform/framework/Framework.h"
#include "platform/framework/Sound.h"
#include "platform/framework/actions/ActionLogLine.h"
#include "platform/framework/actions/ActionPlaySound.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraFit.h"
#include "platform/render/CoverView.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/TouchSizedSphere.h"

namespace quillow {
namespace {

// Entry i here, entry i of CORRECT_INDICES and medallion i are the same sigil, so the two arrays
// must keep the same order.
constexpr std::array<const char*, SigilWheelDemoScene::MAXPIECES> GLYPH_NAMES{"Sun",  "Moon",    "Eye",
                                                                              "Star", "Diamond", "Hourglass"};
// Chosen so that the tour through the first four turns the wheel both ways.
constexpr std::array<int, SigilWheelDemoScene::MAXPIECES> CORRECT_INDICES{2, 7, 5, 6, 3, 1};

// Drawing order, back to front.
constexpr int BACKDROPORDER = -10;
constexpr int TRAYORDER = -5;
constexpr int WHEELORDER = 0;
// Above the wheel but below the gate, so a sigil locked in its socket passes under the gate as the
// wheel turns.
constexpr int LOCKEDORDER = 2;
constexpr int GATEORDER = 4;
// Highest of all, so a loose sigil stays visible while it is carried over the wheel and the gate.
constexpr int PIECEORDER = 10;

// With the width below, the lying tray spans x from 2.3 to 6.9, and the camera's lying area ends
// 0.3 further right, at 7.2.
constexpr float TRAYCENTREX = 4.6f;
constexpr float TRAYWIDTH = 4.6f;
constexpr float TRAYPIXELSPERUNIT = 50.0f;
constexpr float BACKDROPWIDTH = 20.0f;
// The same 16:9 shape as the 480 by 270 backdrop picture, so 24 pixels per unit fits both
// directions.
constexpr float BACKDROPHEIGHT = 11.25f;
constexpr int WHEELTEXTURESIDE = 512;

// Lies flat on the table: the picture's up is the table's +z, which is the screen's up.
const Vector3 FLAT{90, 0, 0};

// The remainder of a negative number is negative in C++, so 8 is added and the remainder taken
// again: -3 becomes 5, and 8 becomes 0.
int Wrap(int index) { return ((index % 8) + 8) % 8; }

// Upright, the tray lies a quarter turned under the wheel: its columns become rows.
const Quaternion UPRIGHTTURN = AngleAxis(-90.0f, Vector3(0, 1, 0));
constexpr float UPRIGHTGAP = 0.2f;
constexpr float UPRIGHTMARGIN = 0.3f;

// Two sigils share a row and an odd one gets a row of its own, so 5 sigils need 3 rows. No sigils
// still give a tray of one row.
float TrayLength(int count) {
  return static_cast<float>(std::max(1, (std::clamp(count, 1, SigilWheelDemoScene::MAXPIECES) + 1) / 2)) *
             SigilWheelDemoScene::TRAYROWSPACING +
         0.4f;
}

Vector3 UprightTrayCentre() {
  const Vector3 wheel = SigilWheelDemoScene::WheelCentre();
  // A quarter turn makes the tray's width its height on the screen, so half of TRAYWIDTH goes
  // below the wheel's lower edge and the gap. With a wheel radius R, the centre lies at z = -2.9 -
  // R.
  return {wheel.x, 0, wheel.z - SigilWheelDemoScene::WHEELRADIUS - UPRIGHTGAP - TRAYWIDTH / 2};
}

// The wheel over the turned tray, from the camera over the origin (x right, z up).
Rect UprightArea(int count) {
  const Vector3 wheel = SigilWheelDemoScene::WheelCentre();
  // The wider of the wheel and the turned tray sets the width, so neither is cut off when the
  // number of sigils changes.
  const float half = std::max(SigilWheelDemoScene::WHEELRADIUS, TrayLength(count) / 2) + UPRIGHTMARGIN;
  const float top = wheel.z + SigilWheelDemoScene::WHEELRADIUS + UPRIGHTMARGIN;
  const float bottom = UprightTrayCentre().z - TRAYWIDTH / 2 - UPRIGHTMARGIN;
  return {wheel.x - half, bottom, 2 * half, top - bottom};
}

// Where a sigil rests in the turned tray: its place in the lying tray, turned with it.
Vector3 UprightRestPosition(int piece, int count) {
  const Vector3 lying = SigilWheelDemoScene::RestPosition(piece, count);
  // The offset from the tray's centre is turned, not the world position, which would swing the
  // sigil around the origin. The height is left out here and put back unchanged below.
  const Vector3 inTray = UPRIGHTTURN * Vector3(lying.x - TRAYCENTREX, 0, lying.z);
  const Vector3 centre = UprightTrayCentre();
  return {centre.x + inTray.x, lying.y, centre.z + inTray.z};
}

// The pivot is a fraction of the picture and marks the point that sits on the object's position;
// the default is the middle.
SpriteRenderer& AddPicture(GameObject& object, std::shared_ptr<Texture> texture, float pixelsPerUnit, int order,
                           Vector2 pivot = {0.5f, 0.5f}) {
  SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
  renderer.SetSprite(Sprite::Create(std::move(texture), pivot, pixelsPerUnit));
  renderer.SetSortingOrder(order);
  return renderer;
}

Sound& AddSound(World& world, const char* name, const char* clip, float seconds) {
  GameObject& object = world.CreateObject(name);
  AudioSource& source = object.AddComponent<AudioSource>();
  // Keeps the scene silent while it is being built; the wheel or an action list has to start the
  // sound.
  source.SetPlayOnAwake(false);
  source.SetClip(AudioClip::Create(clip, seconds));
  return object.AddComponent<Sound>();
}

// Changes an icon with this ID in place and adds one only when there is none, so building the
// scene again does not pile up duplicates.
void SetCursorIcon(CursorSystem& cursor, int id, const char* label, std::shared_ptr<Texture> texture, float size) {
  if (CursorIcon* icon = cursor.GetCursorIcon(id)) {
    icon->label = label;
    icon->texture = std::move(texture);
    icon->size = size;
    return;
  }
  cursor.cursorIcons.push_back({id, label, std::move(texture), size});
}

}  // namespace

Vector3 SigilWheelDemoScene::WheelCentre() { return {-3.0f, 0.0f, -0.4f}; }

// The top of the ring of sockets as seen on the screen, since +z is the screen's up.
Vector3 SigilWheelDemoScene::GatePosition() { return WheelCentre() + Vector3(0, 0, SOCKETRADIUS); }

// Fills the tray row by row: even sigils go left, odd ones right, and the rows are centred on z =
// 0. With 6 sigils the three rows lie at one row spacing above, at 0 and one below. The count is
// clamped but the piece is not, so it must be a valid index.
Vector3 SigilWheelDemoScene::RestPosition(int piece, int pieceCount) {
  const int rows = std::max(1, (std::clamp(pieceCount, 1, MAXPIECES) + 1) / 2);
  const int row = piece / 2;
  const float x = TRAYCENTREX + (piece % 2 == 0 ? -0.5f : 0.5f) * TRAYCOLUMNSPACING;
  const float z = ((rows - 1) * 0.5f - static_cast<float>(row)) * TRAYROWSPACING;
  return {x, PIECEHEIGHT, z};
}

// Numbers outside the range take the nearest sigil: -1 gives "Sigil Sun" and 9 gives "Sigil
// Hourglass".
std::string SigilWheelDemoScene::PieceName(int piece) {
  return std::string("Sigil ") + GLYPH_NAMES[static_cast<std::size_t>(std::clamp(piece, 0, MAXPIECES - 1))];
}

// The six sockets are all different and lie within 0 to 7, which Build needs when it fills one
// slot per sigil; sockets 0 and 4 stay empty.
int SigilWheelDemoScene::CorrectIndex(int piece) {
  return CORRECT_INDICES[static_cast<std::size_t>(std::clamp(piece, 0, MAXPIECES - 1))];
}

void SigilWheelDemoScene::Register(World& world, const SigilWheelDemoOptions& options) {
  // The options are captured by copy, so the caller's may be gone by the time the scene is built.
  world.RegisterScene(SCENE_NAME, [options](World& w) { Build(w, options); });
}

void SigilWheelDemoScene::Build(World& world, const SigilWheelDemoOptions& options) {
  // Zero is allowed and gives a wheel without sigils beside an empty tray of one row.
  const int count = std::clamp(options.pieceCount, 0, MAXPIECES);
  const int startIndex = Wrap(options.startIndex);

  // The cursor: the arrow, the grab cursor over pieces and the two turn arrows over the wheel.
  CursorSystem& cursor = world.Get<Framework>().Cursor();
  std::shared_ptr<Texture> arrow = SigilWheelTextures::PointerCursor();
  cursor.pointerIcon.texture = arrow;
  cursor.pointerIcon.size = WheelPuzzleControl::NORMALCURSORSIZE;
  SetCursorIcon(cursor, WheelPuzzleControl::PIECECURSORICON, "Grab", SigilWheelTextures::GrabCursor(),
                WheelPuzzleControl::PIECECURSORSIZE);
  SetCursorIcon(cursor, WheelPuzzleControl::DOWNLEFTCURSORICON, "Turn down left", SigilWheelTextures::TurnCursor(true),
                WheelPuzzleControl::QUADRANTCURSORSIZE);
  SetCursorIcon(cursor, WheelPuzzleControl::DOWNRIGHTCURSORICON, "Turn down right",
                SigilWheelTextures::TurnCursor(false), WheelPuzzleControl::QUADRANTCURSORSIZE);

  GameObject& cameraObject = world.CreateObject("Main Camera");
  cameraObject.GetTransform().SetPosition({0, CAMERAHEIGHT, 0});
  cameraObject.GetTransform().SetEulerAngles(FLAT);
  Camera& camera = cameraObject.AddComponent<Camera>();
  // Without perspective, the different heights of backdrop, tray and lifted sigils change neither
  // their size nor their place on the screen.
  camera.orthographic = true;
  camera.orthographicSize = VIEWHALFHEIGHT;
  camera.nearClipPlane = 0.3f;
  camera.farClipPlane = 100.0f;
  camera.backgroundColor = {0.05f, 0.05f, 0.08f, 1};
  camera.isMain = true;
  // The wheel on the left, the tray on the right; upright, the tray under the wheel.
  CameraFit& fit =
      CameraFit::On(camera,
                    {WheelCentre().x - WHEELRADIUS - 0.3f, -VIEWHALFHEIGHT,
                     TRAYCENTREX + TRAYWIDTH / 2 + 0.3f - (WheelCentre().x - WHEELRADIUS - 0.3f), 2 * VIEWHALFHEIGHT},
                    UprightArea(count));

  const Vector3 wheelCentre = WheelCentre();
  GameObject& backdrop = world.CreateObject("Backdrop");
  backdrop.GetTransform().SetPosition({0, -1, 0});
  backdrop.GetTransform().SetEulerAngles(FLAT);
  {
    const int w = 480, h = 270;
    // The wheel's centre as a fraction of the backdrop, from its lower left corner: x = -3 on a
    // width of 20 gives 0.35. Taken from WheelCentre, so the picture follows if the wheel is
    // moved.
    const float u = 0.5f + wheelCentre.x / BACKDROPWIDTH;
    const float v = 0.5f + wheelCentre.z / BACKDROPHEIGHT;
    AddPicture(backdrop, SigilWheelTextures::Backdrop(w, h, u, v), w / BACKDROPWIDTH, BACKDROPORDER);
  }
  // Fills an upright screen too, its glow staying round the wheel.
  CoverView& cover = backdrop.AddComponent<CoverView>();
  cover.halfSize = {BACKDROPWIDTH / 2, BACKDROPHEIGHT / 2};
  cover.hasAnchor = true;
  cover.anchor = {wheelCentre.x, -1, wheelCentre.z};

  // Must agree with the row count in RestPosition, or the drawn tray would not match where the
  // sigils lie.
  const int rows = std::max(1, (count + 1) / 2);
  GameObject& tray = world.CreateObject("SigilTray");
  tray.GetTransform().SetPosition({TRAYCENTREX, -0.5f, 0});
  tray.GetTransform().SetEulerAngles(FLAT);
  std::vector<SigilTrayLayout::Sigil> trayPlaces;
  AddPicture(tray, SigilWheelTextures::Tray(rows, TRAYPIXELSPERUNIT, TRAYWIDTH, TRAYROWSPACING, TRAYCOLUMNSPACING),
             TRAYPIXELSPERUNIT, TRAYORDER);

  // The wheel turns about its own z axis, which points into the table.
  std::vector<int> socketGlyphs(8, -1);
  // Turns the sigil-to-socket table round. With all six sigils the slots read -1, 5, 0, 4, -1, 2,
  // 3, 1, where -1 marks a socket without a glyph.
  for (int i = 0; i < count; ++i) socketGlyphs[static_cast<std::size_t>(CorrectIndex(i))] = i;
  GameObject& wheelObject = world.CreateObject("SigilWheel");
  Transform& wheelTransform = wheelObject.GetTransform();
  wheelTransform.SetPosition(wheelCentre);
  // Turning back by one step per index brings the socket of the same number under the gate.
  wheelTransform.SetEulerAngles({FLAT.x, 0, -WheelPuzzleControl::STEPDEGREES * static_cast<float>(startIndex)});
  // The scale makes the picture exactly as wide as the wheel, and the radius ratio puts the drawn
  // sockets where the locked pictures are placed below.
  AddPicture(wheelObject, SigilWheelTextures::Wheel(WHEELTEXTURESIDE, socketGlyphs, SOCKETRADIUS / WHEELRADIUS),
             WHEELTEXTURESIDE / (2 * WHEELRADIUS), WHEELORDER);
  wheelObject.AddComponent<SphereCollider>().radius = WHEELRADIUS;
  WheelPuzzleControl& wheel = wheelObject.AddComponent<WheelPuzzleControl>();

  // Kept apart from the wheel instead of being its child, so it stands still while the wheel
  // turns.
  GameObject& gate = world.CreateObject("SigilGate");
  gate.GetTransform().SetPosition(GatePosition());
  gate.GetTransform().SetEulerAngles(FLAT);
  AddPicture(gate, SigilWheelTextures::Gate(), 100.0f, GATEORDER, {0.5f, 0.4f});

  Sound& step = AddSound(world, "WheelStepSound", "sigil wheel step", 0.4f);
  Sound& click = AddSound(world, "ClickInPlaceSound", "sigil click in place", 0.3f);
  Sound& solvedSound = AddSound(world, "SigilWheelSolvedSound", "sigil wheel solved", 2.0f);

  GameObject& pieceListObject = world.CreateObject("PieceSolvedActions");
  ActionList& pieceList = pieceListObject.AddComponent<ActionList>();
  pieceList.actionListType = ActionListType::RunInBackground;
  pieceList.Add<ActionLogLine>("Sigil wheel: a sigil clicks into its socket");
  pieceList.Add<ActionPlaySound>(&click);

  GameObject& solvedListObject = world.CreateObject("PuzzleSolvedActions");
  ActionList& solvedList = solvedListObject.AddComponent<ActionList>();
  solvedList.actionListType = ActionListType::RunInBackground;
  // This list only writes a log line; the solved sound is handed to the wheel itself.
  solvedList.Add<ActionLogLine>("Sigil wheel: the seal opens");

  // Has to match the turn given to the wheel's transform above, or the control would count from a
  // different socket than the one under the gate.
  wheel.currentIndex = startIndex;
  wheel.interactable = options.interactable;
  wheel.DEBUG = options.debugTint;
  wheel.slideMovementSound = &step;
  wheel.clickInPlaceSound = &click;
  wheel.SolvedPuzzleSound = &solvedSound;
  wheel.pieceSolvedAction = &pieceList;
  wheel.puzzleSolvedAction = &solvedList;

  // Shared by the loose and the locked picture, so both have the same scale.
  const float piecePixelsPerUnit = 128.0f / PIECESIZE;
  for (int i = 0; i < count; ++i) {
    const int correct = CorrectIndex(i);
    GameObject& pieceObject = world.CreateObject(PieceName(i));
    pieceObject.GetTransform().SetPosition(RestPosition(i, count));
    // The component below may size the sphere for touch, but to no more than 0.45 of the smaller
    // spacing. Two neighbours then take at most 0.9 of the distance between them.
    pieceObject.AddComponent<SphereCollider>().radius = PIECECOLLIDERRADIUS;
    // A finger's width on a phone, yet clear of the neighbours in the tray.
    pieceObject.AddComponent<TouchSizedSphere>().maximumRadius = 0.45f * std::min(TRAYCOLUMNSPACING, TRAYROWSPACING);
    WheelPuzzlePiece& piece = pieceObject.AddComponent<WheelPuzzlePiece>();
    // Both places are noted now because they depend on the sigil's number and the count; the
    // layout component only picks one.
    trayPlaces.push_back({&piece, RestPosition(i, count), UprightRestPosition(i, count)});

    // The loose picture lies on the table under the lifted piece, level with the sockets.
    GameObject& loose = world.CreateObject("Picture", &pieceObject.GetTransform());
    // Cancels the height of the resting piece, which brings the picture down to y = 0, the wheel's
    // own height.
    loose.GetTransform().SetLocalPosition({0, -PIECEHEIGHT, 0});
    loose.GetTransform().SetLocalEulerAngles(FLAT);
    AddPicture(loose, SigilWheelTextures::Medallion(i, false), piecePixelsPerUnit, PIECEORDER);

    // The locked picture waits, unseen, in its socket on the wheel; turned so that it stands
    // upright when the socket is under the gate.
    GameObject& locked = world.CreateObject(PieceName(i) + " Locked", &wheelTransform);
    // Angles are measured on the unturned wheel, where 90 degrees is the top. For socket 2 this is
    // 90 plus two steps; at index 2 the wheel is turned back by two steps, so the sigil stands at
    // 90 again, under the gate.
    const float degrees = 90.0f + WheelPuzzleControl::STEPDEGREES * static_cast<float>(correct);
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    locked.GetTransform().SetLocalPosition({SOCKETRADIUS * std::cos(radians), SOCKETRADIUS * std::sin(radians), 0});
    // Cancels the wheel's turn at that same index.
    locked.GetTransform().SetLocalEulerAngles({0, 0, WheelPuzzleControl::STEPDEGREES * static_cast<float>(correct)});
    // Hidden by an alpha of zero with the object left active, so raising the alpha is enough to
    // show it.
    AddPicture(locked, SigilWheelTextures::Medallion(i, true), piecePixelsPerUnit, LOCKEDORDER).SetColor({1, 1, 1, 0});

    piece.correctPositions = {correct, correct};
    piece.wheelController = &wheel;
    piece.pieceRotating = &loose;
    piece.pieceSolved = &locked;
    if (options.pieceCursors) piece.EnableMouseOver();
    // Added in sigil order, so the position in this list is the sigil's number.
    wheel.WheelPieces.emplace_back(&piece);
  }

  // Placed now, and again whenever the screen changes.
  SigilTrayLayout& trayLayout = tray.AddComponent<SigilTrayLayout>();
  trayLayout.fit = &fit;
  trayLayout.tray = &tray;
  // Taken from the transform, so the tray must still stand where it was first placed.
  trayLayout.trayLying = {tray.GetTransform().Position(), tray.GetTransform().Rotation()};
  // The turn is multiplied from the left so that it acts about the table's vertical after the tray
  // has been laid flat; the other way round it would tip the tray off the table. The -0.5 keeps
  // the tray at its lying depth.
  trayLayout.trayUpright = {UprightTrayCentre() + Vector3(0, -0.5f, 0), UPRIGHTTURN * tray.GetTransform().Rotation()};
  trayLayout.sigils = std::move(trayPlaces);

  // The overlay shares the texture given to the framework's pointer, so both show the same arrow.
  if (options.drawCursor)
    world.CreateObject("CursorOverlay").AddComponent<SigilWheelCursorOverlay>().arrowTexture = arrow;
}

}  // namespace quillow
