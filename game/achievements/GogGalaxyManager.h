#pragma once
// A desktop achievement service's scene component; this build has none, so it does nothing.
#include "platform/core/Component.h"

namespace quillow {

class GogGalaxyManager : public Component {};

}  // namespace quillow
