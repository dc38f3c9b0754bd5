#pragma once
// The Steam achievement service's scene component; this build has no Steam, so it does nothing
// and the service never counts as initialised.
#include "platform/core/Component.h"

namespace quillow {

class SteamManager : public Component {
 public:
  static bool Initialized() { return false; }
};

}  // namespace quillow
