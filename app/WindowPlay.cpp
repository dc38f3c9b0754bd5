#include "app/WindowPlay.h"

#ifdef QUILLOW_HAVE_WINDOW
#include <memory>

#include "app/DemoSceneCatalog.h"
#include "game/input/ControllerInputModule.h"
#include "game/input/StandardController.h"
#include "platform/device/DataFolders.h"
#include "platform/host/window/WindowHost.h"

namespace quillow::app {

int PlayInWindow(const AppOptions& options, std::ostream& out, std::ostream& err) {
  const DemoScene* scene = nullptr;
  for (const auto& s : DemoSceneCatalog())
    if (s.name == options.scenes.front()) scene = &s;
  if (!scene) {
    err << "quillow: no scene named '" << options.scenes.front() << "' (see quillow scenes)\n";
    return 2;
  }
  World world(MakeWorldConfig(options, DataFolders::ResolvePersistentDataPath(options.dataDir)));
  WindowHostOptions windowOptions;
  windowOptions.title = "Quillow - " + scene->name;
  windowOptions.seconds = options.seconds;
  windowOptions.screenshotPath = options.screenshot;
  WindowHost host(world, windowOptions);
  if (!host.Open()) {
    err << "quillow: " << host.Error() << "\n";
    return 1;
  }
  // A gamepad plugged in opens the gamepad path with the default set of names.
  auto connected = host.GamepadConnected.Subscribe([&world](int, const std::string&) {
    world.MakeCurrent();
    if (ControllerInputModule* module = ControllerInputModule::me()) {
      auto controller = std::make_unique<StandardController>();
      controller->InitGamePad();
      module->AttachController(std::move(controller));
      ControllerInputModule::DeactivateGamePad() = false;
    }
  });
  world.RegisterScene(scene->name, scene->build);
  world.LoadSceneNow(scene->name);
  out << "playing " << scene->name << " (close the window to stop)\n";
  const int code = host.Run();
  if (code != 0) err << "quillow: " << host.Error() << "\n";
  return code;
}

}  // namespace quillow::app
#endif
