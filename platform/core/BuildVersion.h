#pragma once
// The build's version: one for the whole program. `quillow --version` prints it, recordings keep
// it ("quillow " + version) and bug reports send it ("Build version_" + version).
#define QUILLOW_VERSION "0.9.3"

namespace quillow {

inline constexpr const char* BUILD_VERSION = QUILLOW_VERSION;

}  // namespace quillow
