#pragma once
#include <optional>
#include <string_view>

namespace quillow {

// The platform a build targets. The game is built for Android; the other platforms' classes are
// present and answer with placeholders.
enum class TargetPlatform { Android, IOS, TvOS, MacOS, Xbox, Switch, Amazon, Desktop };

const char* TargetPlatformName(TargetPlatform platform);
// Accepts the names above in any letter case ("android", "tvOS", ...).
std::optional<TargetPlatform> ParseTargetPlatform(std::string_view name);

}  // namespace quillow
