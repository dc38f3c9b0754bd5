#pragma once
// The game's wish to end the program (the title's Quit). A host that can end looks at it after
// every frame: `world.TryGet<ApplicationQuit>()`.
namespace quillow {

struct ApplicationQuit {
  bool requested = false;
};

}  // namespace quillow
