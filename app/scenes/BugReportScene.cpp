// The bug reporter in a small room: Shift+B shows the reporter's toggle, which opens the form.
// Autoplay writes a report with the keyboard and the mouse, takes two screenshots, paints a stroke
// on the first and sends it to a fake Trello that the program runs on 127.0.0.1. `quillow play
// bugreport` sends to the real Trello when QUILLOW_TRELLO_KEY, _TOKEN and _BOARD (or the
// configuration file) say where.
#include <iostream>
#include <memory>
#include <random>

#include "app/scenes/DemoScenes.h"
#include "game/bugreport/BugReporterPanel.h"
#include "game/bugreport/Painter.h"
#include "game/bugreport/UIManager.h"
#include "game/bugreport/UsageExample.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/input/InputManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/services/trello/LoadedFakeTrello.h"
#include "platform/services/trello/TrelloConfig.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Gui.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

namespace quillow::app {

namespace {

// The fake server's board is created under this name and the settings name the same one, so the
// reporter finds it.
constexpr const char* BOARD = "Quillow Bugs";

// The scene's Trello: the real one only where the player's settings name it and the program
// plays in a window; otherwise a fake on this machine with a key made up for the run.
struct DemoTrello {
  // Stays false unless AllowRealTrello is called, so a complete Trello configuration alone does
  // not send a run's reports to the real board.
  bool allowReal = false;
  // Created by the first DemoBugReporterSettings call that needs it and kept with the world,
  // because the reporter and the autoplay script both use this one server.
  std::unique_ptr<LoadedFakeTrello> fake;
  std::string key, token;
};

// Appends two random numbers in decimal to the prefix: draws of 17 and 4 after "demo-key-" give
// "demo-key-174".
std::string MadeUpSecret(const char* prefix) {
  std::random_device device;
  return std::string(prefix) + std::to_string(device()) + std::to_string(device());
}

// Shift+B shows or hides the reporter's toggle (the game's escape-menu watcher does the same).
class ReporterToggleKey : public Behaviour {
 public:
  // Set by Build once the panel exists; Update does nothing when it no longer leads to an object.
  Ref<GameObject> toggle;
  void Update() override {
    InputManager& input = GetWorld().Get<InputManager>();
    const bool shift = input.GetKey("left shift") || input.GetKey("right shift");
    // Shift counts while it is held, but b only on the frame it goes down, so holding both flips
    // the toggle once instead of every frame.
    if (shift && input.GetKeyDown("b"))
      if (GameObject* t = toggle.Get()) t->SetActive(!t->ActiveSelf());
  }
};

// Writes the autosave once, so the report has a save to carry.
class AutosaveOnStart : public Behaviour {
 public:
  void Start() override {
    auto asset = std::make_shared<ActionListAsset>();
    asset->name = "Room autosave";
    asset->Add<ActionSaveOrLoad>(ActionSaveOrLoad::Mode::Autosave);
    GetWorld().Get<Framework>().ActionLists().Run(asset);
  }
};

// Paints a checkerboard whose cells are `stripe` pixels wide and high. With stripe 40, pixel (50,
// 10) has cell sum 1 + 0, which is odd, and takes the accent; (50, 50) has 1 + 1 and takes the
// base. A stripe of 0 gives the plain base colour, and testing it first keeps the division by zero
// from happening.
std::shared_ptr<Texture> Paint(const std::string& name, int w, int h, Color32 base, Color32 accent, int stripe) {
  auto t = std::make_shared<Texture>(w, h, false);
  t->SetName(name);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->SetPixel(x, y, stripe > 0 && (x / stripe + y / stripe) % 2 ? accent : base);
  t->Apply(false);
  return t;
}

// The sprite is centred on `at` and drawn at 100 pixels to a world unit, so the 1400 by 220 floor
// covers 14 by 2.2 units. A higher order is drawn in front.
void Prop(World& world, const std::string& name, std::shared_ptr<Texture> texture, Vector3 at, int order) {
  GameObject& o = world.CreateObject(name);
  o.GetTransform().SetPosition(at);
  auto& r = o.AddComponent<SpriteRenderer>();
  r.SetSprite(Sprite::Create(std::move(texture), {0.5f, 0.5f}, 100));
  r.SetSortingOrder(order);
}

}  // namespace

BugReporterSettings DemoBugReporterSettings(World& world) {
  DemoTrello& trello = world.Get<DemoTrello>();
  BugReporterSettings settings;
  const TrelloConfig config = TrelloConfig::Load();
  // Both conditions must hold; a run that was not allowed, or a configuration with something
  // missing, goes to the fake.
  if (trello.allowReal && config.IsComplete()) {
    settings.key = config.key;
    settings.token = config.token;
    settings.board = config.board;
    settings.trelloUrl = config.baseUrl;
  } else {
    // A later call in the same world reuses the server with its key and token. Making new ones
    // here would leave the settings with credentials the running server was not created with.
    if (!trello.fake) {
      trello.key = MadeUpSecret("demo-key-");
      trello.token = MadeUpSecret("demo-token-");
      std::string unavailable;
      trello.fake = LoadedFakeTrello::Create(trello.key, trello.token, unavailable);
      if (!trello.fake) {
        world.Log().Warning(unavailable);
      } else if (trello.fake->Start()) {
        // The list hangs on the board's id, so the board comes first. "Bug" is the list the
        // autoplay script expects the card in.
        const std::string board = trello.fake->AddBoard(BOARD);
        trello.fake->AddList(board, "Bug");
      } else {
        world.Log().Warning("The fake Trello for the bug report scene could not start on 127.0.0.1");
      }
    }
    settings.key = trello.key;
    settings.token = trello.token;
    settings.board = BOARD;
    if (trello.fake) settings.trelloUrl = trello.fake->BaseUrl();
  }
  return settings;
}

namespace {

void Build(World& world) {
  AddSceneCommon(world);
  GameObject& eye = world.CreateObject("Main Camera");
  eye.GetTransform().SetPosition({0, 0, -10});
  auto& camera = eye.AddComponent<Camera>();
  camera.isMain = true;
  camera.orthographic = true;
  // Half the height of the view: 7.2 units are visible from bottom to top, or 720 texture pixels
  // at the props' scale.
  camera.orthographicSize = 3.6f;
  camera.backgroundColor = {0.28f, 0.22f, 0.2f, 1};
  Prop(world, "Floor", Paint("Floor", 1400, 220, {92, 64, 44, 255}, {104, 74, 52, 255}, 40), {0, -2.7f, 0}, 0);
  Prop(world, "Window", Paint("Window", 220, 260, {120, 170, 220, 255}, {140, 190, 235, 255}, 0), {-3.2f, 0.9f, 0}, 1);
  Prop(world, "Cupboard", Paint("Cupboard", 180, 300, {140, 90, 50, 255}, {120, 76, 40, 255}, 30), {2.6f, -1.1f, 0}, 1);
  Prop(world, "Lamp", Paint("Lamp", 60, 60, {250, 220, 120, 255}, {250, 220, 120, 255}, 0), {0.2f, 2.2f, 0}, 2);
  world.CreateObject("Autosave").AddComponent<AutosaveOnStart>();

  const auto parts = BugReporterPanel::Build(world, DemoBugReporterSettings(world));
  world.CreateObject("ReporterToggleKey").AddComponent<ReporterToggleKey>().toggle = &parts.toggle->GetGameObject();
}

// The middle of a UI component in screen coordinates, which is what the driver's clicks take.
Vector2 Centre(const Component& c) { return RectTransform::Ensure(c.GetGameObject()).ScreenRect().Center(); }

// The click gives the field the focus, so the text goes there and not to the field typed in
// before.
void Type(AutoplayDriver& driver, const InputField& field, const std::string& text) {
  driver.Click(Centre(field));
  driver.TypeText(text);
  driver.StepFrames(1);
}

// For controls of the immediate-mode GUI, which have no GameObject to find and are looked up by
// label instead. `along` is the fraction of the width to click at: 0.3 on a control at x 100 and
// 200 wide clicks at x 160. False means no such control was found.
bool ClickGui(AutoplayDriver& driver, const std::string& label, float along = 0.5f) {
  Gui& gui = driver.GetWorld().Get<Gui>();
  auto control = gui.FindControl(label);
  if (!control) return false;
  const Rect r = control->rect;
  driver.Click(gui.GuiToScreenPoint({r.x + r.width * along, r.y + r.height * 0.5f}));
  return true;
}

}  // namespace

// Also played by the game's journey in the study, so it finds its objects through the world and
// not through Build. It needs the fake server, whose cards it reads at the end, and gives up
// without one.
bool AutoplayBugReport(AutoplayDriver& driver) {
  World& world = driver.GetWorld();
  LoadedFakeTrello* server = world.Get<DemoTrello>().fake.get();
  UsageExample* reporter = UsageExample::Instance(world);
  UIManager* form = UIManager::Instance(world);
  if (!server || !reporter || !form) return false;
  // Waits in real time, since the connection's answer comes from a server that does not run on
  // game frames.
  if (!driver.StepUntilRealTime([&] { return reporter->IsConnected(); }, 20.0)) return false;

  // Shift+B shows the toggle; the toggle opens the form and pauses the game.
  InputManager& input = world.Get<InputManager>();
  // Shift goes down a frame ahead of b, so it is already held when b's press is seen.
  input.SetKey("left shift", true);
  driver.StepFrames(1);
  input.SetKey("b", true);
  driver.StepFrames(1);
  input.SetKey("b", false);
  input.SetKey("left shift", false);
  driver.StepFrames(1);
  GameObject* toggleObject = world.Find("BugReporter/ShowReportBugUIToggle");
  if (!toggleObject) return false;
  Toggle* toggle = toggleObject->GetComponent<Toggle>();
  driver.Click(Centre(*toggle));
  // Confirms that the click landed before anything is typed into the form.
  if (!toggle->IsOn()) return false;

  const std::string title = "The cupboard door will not open";
  Type(driver, *form->inputPlayerName.Get(), "Ada");
  Type(driver, *form->inputTitle.Get(), title);
  Type(driver, *form->inputDescription.Get(), "Clicking the cupboard does nothing; I expected the key inside.");
  GameObject* shot = world.Find("BugReporter/ReportPanel/TakeScreenshot");
  if (!shot) return false;
  for (int i = 0; i < 2; ++i) {
    driver.Click(Centre(*shot->GetComponent<Button>()));
    driver.StepFrames(1);
  }
  driver.Snapshot("form");

  // Paint a red stroke across the first screenshot, a little wider than the default brush.
  GameObject* paint = world.Find("BugReporter/ReportPanel/Paint0");
  if (!paint) return false;
  driver.Click(Centre(*paint->GetComponent<Button>()));
  driver.StepFrames(1);
  Painter* painter = form->painter.Get();
  if (!painter || !painter->Enabled()) return false;
  ClickGui(driver, "horizontalslider", 0.3f);
  const Rect canvas = painter->CanvasRect();
  // The ends are fractions of the canvas, so the stroke stays inside it at any size: on a 400 by
  // 200 canvas it runs from (120, 90) to (280, 120), measured from the canvas corner.
  const Vector2 from{canvas.x + canvas.width * 0.3f, canvas.y + canvas.height * 0.45f};
  const Vector2 to{canvas.x + canvas.width * 0.7f, canvas.y + canvas.height * 0.6f};
  Gui& gui = world.Get<Gui>();
  driver.Drag(gui.GuiToScreenPoint(from), gui.GuiToScreenPoint(to), 20);
  driver.Snapshot("painter");
  if (!ClickGui(driver, "Save")) return false;
  // Saving must also close the painter, or the form's Send button is not the next thing to click.
  if (painter->Enabled()) return false;

  GameObject* send = world.Find("BugReporter/ReportPanel/Send");
  if (!send) return false;
  driver.Click(Centre(*send->GetComponent<Button>()));
  const std::vector<std::string> expected{"ScreenShot1.jpg", "ScreenShot2.jpg", "Simple_Log.txt",
                                          "Quillow_TrelloBug.save"};
  // The outbox must be empty and the card complete. The check for an empty card list comes before
  // front(), and >= leaves room for a replay as a fifth attachment. The result is only judged
  // after the form is closed, so a failed run still gets its last snapshot.
  const bool arrived = driver.StepUntilRealTime(
      [&] {
        return reporter->Outbox().Pending().empty() && !server->Cards().empty() &&
               server->Cards().front().attachments.size() >= expected.size();
      },
      20.0);
  // Closing the form resumes the game; the success panel follows a game second later.
  driver.Click(Centre(*toggle));
  // Slightly more than the one game second the panel waits.
  driver.StepSeconds(1.1);
  GameObject* success = world.Find("BugReporter/Success");
  driver.Snapshot("success");
  if (!arrived) return false;

  const auto card = server->Cards().front();
  std::string listName;
  // A card carries only its list's id, so the name is searched for across the boards. With no
  // match it stays empty and the final check fails.
  for (const auto& board : server->Boards())
    for (const auto& list : server->Lists(board.id))
      if (list.id == card.idList) listName = list.name;
  std::vector<std::string> names;
  for (const auto& a : card.attachments) names.push_back(a.name);
  std::cout << "bugreport: card \"" << card.name << "\" in list \"" << listName << "\" with";
  for (const auto& n : names) std::cout << " " << n;
  std::cout << "\n";
  // The run's input recording follows the save when the program keeps one.
  std::vector<std::string> withReplay = expected;
  withReplay.push_back("Replay.qrec");
  // Compares names and order exactly: a missing, repeated or unexpected attachment fails the run.
  const bool inOrder = names == expected || names == withReplay;
  return inOrder && card.name == title && listName == "Bug" && success && success->ActiveSelf();
}

// Must be called before the scene is built, because Build reads the flag when it asks for the
// reporter's settings; PlayInWindow calls it ahead of LoadSceneNow.
void AllowRealTrello(World& world) { world.Get<DemoTrello>().allowReal = true; }

DemoScene MakeBugReportScene() {
  return {"bugreport", "the bug reporter: Shift+B, fill in the form, paint on a screenshot, send to Trello", Build,
          AutoplayBugReport};
}

}  // namespace quillow::app
