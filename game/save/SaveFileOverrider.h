#pragma once
// Puts the game's save-file and options handlers into the framework's save system, once per run,
// on builds whose target platform has a storage back-end. The phone, tablet and TV builds keep
// the framework's own handlers (same folder, same file names).
#include "platform/core/Component.h"

namespace quillow {

class SaveFileOverrider : public Component {
 public:
  static bool& initialized();

  void Awake() override;
};

}  // namespace quillow
