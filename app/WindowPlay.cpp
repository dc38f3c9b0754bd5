#include "app/WindowPlay.h"

#ifdef QUILLOW_HAVE_WINDOW
#include <cstdlib>
#include "app/AudioFileOutput.h"

#include "app/DemoSceneCatalog.h"
#include "app/GamepadAttach.h"
#include "app/scenes/DemoScenes.h"
#include "platform/device/DataFolders.h"
#include "platform/framework/Framework.h"
#include "platform/host/window/WindowHost.h"
#include "platform/replay/InputRecorder.h"
#include "platform/replay/RecordingFile.h"
#include "platform/replay/WorldDigest.h"

namespace quillow::app {

int PlayInWindow(const AppOptions& options, std::ostream& out, std::ostream& err) {
  // Without a scene named, the game itself.
  const std::string wanted = options.scenes.empty() ? "game" : options.scenes.front();
  const DemoScene* scene = nullptr;
  for (const auto& s : DemoSceneCatalog())
    if (s.name == wanted) scene = &s;
  if (!scene) {
    err << "quillow: no scene named '" << wanted << "' (see quillow scenes)\n";
    return 2;
  }
  // Without a display SDL would fall back to a driver that shows nothing, and the run would go
  // on unseen until killed: say so at once instead.
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!x11 || !*x11) && (!wayland || !*wayland)) {
    err << "quillow: play needs a display to open its window on, and neither DISPLAY nor WAYLAND_DISPLAY is set "
           "(quillow autoplay plays headless)\n";
    return 1;
  }
  World world(MakeWorldConfig(options, DataFolders::ResolvePersistentDataPath(options.dataDir)));
  WindowHostOptions windowOptions;
  windowOptions.title = "Quillow - " + scene->name;
  windowOptions.seconds = options.seconds;
  windowOptions.screenshotPath = options.screenshot;
  windowOptions.sound = !options.mute;
  AudioFileOutput audio(options);
  if (!audio.Open(err)) return 2;
  audio.Attach(world);
  // Quit on the title screen ends the program.
  windowOptions.stopWhen = [&world] { return world.Get<Framework>().QuitRequested(); };
  WindowHost host(world, windowOptions);
  if (!host.Open()) {
    err << "quillow: " << host.Error() << "\n";
    return 1;
  }
  // A gamepad plugged in opens the gamepad path with the default set of names.
  auto connected = host.GamepadConnected.Subscribe([&world](int, const std::string&) { AttachStandardGamepad(world); });
  // Always on, so a bug report can carry what the player did in this scene.
  InputRecorder& recorder = world.Get<InputRecorder>();
  if (!options.record.empty()) recorder.StartRun(scene->name);
  AllowRealTrello(world);
  world.RegisterScene(scene->name, scene->build);
  world.LoadSceneNow(scene->name);
  out << "playing " << scene->name << " (close the window to stop)\n";
  const int code = host.Run();
  if (code != 0) err << "quillow: " << host.Error() << "\n";
  if (!audio.Finish(out, err)) return 1;
  if (options.record.empty()) return code;
  Recording recording{RecordingFile::BUILD_VERSION, {recorder.FinishRun()}};
  std::string error;
  if (!RecordingFile::Save(recording, options.record, error)) {
    err << "quillow: could not write the recording: " << error << "\n";
    return 1;
  }
  out << "recording: " << options.record << "\n";
  out << "digest: " << WorldDigest::Hex(WorldDigest::Combine(WorldDigest::START, WorldDigest::Of(world))) << "\n";
  return code;
}

}  // namespace quillow::app
#endif
