// quillow: runs the game's built-in scenes headless. Until the demo scenes arrive it plays a
// minimal scene and prints its log.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/host/headless/HeadlessHost.h"

namespace {

class Greeter : public quillow::Behaviour {
 public:
  void Start() override { GetWorld().Log().Info("Quillow is running in scene " + GetWorld().ActiveSceneName()); }
};

void PrintHelp() {
  std::puts(
      "usage: quillow [--help] [--data-dir DIR] COMMAND\n"
      "  autoplay    play the built-in scenes headless and print the log\n"
      "  scenes      list the built-in scenes");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  quillow::WorldConfig config;
  std::string command = "autoplay";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      PrintHelp();
      return 0;
    }
    if (args[i] == "--data-dir" && i + 1 < args.size()) config.device.persistentDataPath = args[++i];
    else if (args[i] == "--snapshots" && i + 1 < args.size()) ++i;  // no snapshots from the minimal scene
    else if (args[i].rfind("--", 0) != 0) command = args[i];
  }
  quillow::HeadlessHost host(config);
  quillow::World& world = host.GetWorld();
  world.RegisterScene("Empty", [](quillow::World& w) { w.CreateObject("Greeter").AddComponent<Greeter>(); });
  if (command == "scenes") {
    for (const auto& name : world.SceneNames()) std::printf("%s\n", name.c_str());
    return 0;
  }
  if (command != "autoplay") {
    std::fprintf(stderr, "quillow: unknown command '%s'\n", command.c_str());
    PrintHelp();
    return 2;
  }
  world.LoadSceneNow("Empty");
  host.StepFrames(3);
  for (const auto& entry : world.Log().Entries()) std::printf("[%s] %s\n", quillow::LogTypeName(entry.type), entry.message.c_str());
  return 0;
}
