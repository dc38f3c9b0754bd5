/*
 * Converts between platforms and their names through one table of pairs, which both directions
 * search from the front.
 */
#include "platform/device/TargetPlatform.h"

#include <array>
#include <cctype>
#include <utility>

namespace quillow {

namespace {
constexpr std::array<std::pair<TargetPlatform, const char*>, 8> NAMES{{
    {TargetPlatform::Android, "Android"},
    {TargetPlatform::IOS, "iOS"},
    {TargetPlatform::TvOS, "tvOS"},
    {TargetPlatform::MacOS, "macOS"},
    {TargetPlatform::Xbox, "Xbox"},
    {TargetPlatform::Switch, "Switch"},
    {TargetPlatform::Amazon, "Amazon"},
    {TargetPlatform::Desktop, "Desktop"},
}};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // tolower is undefined for negative char values other than EOF, hence the casts to unsigned
  // char.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
}  // namespace

const char* TargetPlatformName(TargetPlatform platform) {
  for (const auto& [p, name] : NAMES)
    if (p == platform) return name;
  // Reached only by a value outside the table; a platform added to the enum needs an entry there
  // or it is reported as Android.
  return "Android";
}

std::optional<TargetPlatform> ParseTargetPlatform(std::string_view name) {
  for (const auto& [p, n] : NAMES)
    if (EqualsIgnoringCase(name, n)) return p;
  return std::nullopt;
}

}  // namespace quillow
