// The quillow page's program: plays one of the built-in scenes in the page's canvas. The page
// passes the scene's name (from its address, ?scene=slide); without one the program only lists the
// scenes for the page (quillow_scene_list) and waits.
#include <emscripten.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/AppOptions.h"
#include "app/DemoSceneCatalog.h"
#include "app/GamepadAttach.h"
#include "app/web/WebTestHooks.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SpeechSynthesizer.h"
#include "platform/device/DataFolders.h"
#include "platform/host/web/PageSoundFetch.h"
#include "platform/host/web/WebAudioOutput.h"
#include "platform/host/web/WebHost.h"

namespace {

std::unique_ptr<quillow::World> world;
std::unique_ptr<quillow::WebHost> host;
std::unique_ptr<quillow::WebAudioOutput> audio;
quillow::Subscription gamepadConnected;

}  // namespace

extern "C" {

// The built-in scenes as JSON: [{"name": ..., "summary": ...}, ...].
EMSCRIPTEN_KEEPALIVE const char* quillow_scene_list() {
  static std::string text;
  nlohmann::json list = nlohmann::json::array();
  for (const auto& scene : quillow::app::DemoSceneCatalog())
    list.push_back({{"name", scene.name}, {"summary", scene.summary}});
  text = list.dump();
  return text.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
  using namespace quillow;
  if (argc < 2) return 0;
  const std::string name = argv[1];
  const app::DemoScene* scene = nullptr;
  for (const auto& s : app::DemoSceneCatalog())
    if (s.name == name) scene = &s;
  if (!scene) {
    std::cerr << "quillow: no scene named '" << name << "'\n";
    return 2;
  }
  app::AppOptions options;
  options.command = "play";
  // The seed: the page's ?seed=N, else 1 as natively, so a page and `quillow autoplay` start alike.
  if (argc >= 3) options.seed = std::strtoull(argv[2], nullptr, 10);
  WorldConfig config = app::MakeWorldConfig(options, DataFolders::ResolvePersistentDataPath(""));
  // The engine's log goes to the page's console.
  config.echoLog = true;
  world = std::make_unique<World>(std::move(config));
  host = std::make_unique<WebHost>(*world, "#quillow");
  gamepadConnected =
      host->GamepadConnected.Subscribe([](int, const std::string&) { app::AttachStandardGamepad(*world); });
  // Heard through Web Audio once the player first touches the page; the music is fetched from
  // beside the page when a scene wants it; the spoken lines were spoken when the page was built.
  audio = std::make_unique<WebAudioOutput>();
  AudioMixer& mixer = world->Get<AudioMixer>();
  mixer.AddSink(*audio);
  mixer.SetFileFetcher(
      [&mixer](const std::string& stem) { return PageSoundFetch::Fetching(mixer.SoundFolder(), stem); });
  SpeechSynthesizer::SetRenderedFolder(mixer.SoundFolder() + "/speech");
  world->RegisterScene(scene->name, scene->build);
  // The first frame is sized to the canvas before the scene is built, so its layout fits.
  // The page's &frames=N: N frames of 1/60 s, then the world stands still (the browser test
  // compares that frame with the native program's snapshot).
  if (argc >= 4) host->StopAfterFrames(std::strtoll(argv[3], nullptr, 10));
  host->Start();
  world->LoadSceneNow(scene->name);
  app::SetWebTestScene(*world, scene->name);
  std::cout << "playing " << scene->name << std::endl;
  return 0;
}
