/*
 * Edits and queries the table by scanning its entries in order and comparing names exactly, since
 * one name may own several entries.
 */
#include "platform/input/InputSettings.h"

#include <algorithm>
#include <set>

namespace quillow {

bool InputSettings::Remove(std::string_view name) {
  const auto removed = std::erase_if(axes_, [&](const InputAxis& a) { return a.name == name; });
  return removed > 0;
}

bool InputSettings::Has(std::string_view name) const {
  return std::any_of(axes_.begin(), axes_.end(), [&](const InputAxis& a) { return a.name == name; });
}

std::vector<std::string> InputSettings::Names() const {
  std::vector<std::string> names;
  // Views into axes_ stay valid because the table isn't changed here; entries A, B, A give A, B.
  std::set<std::string_view> seen;
  for (const auto& a : axes_)
    if (seen.insert(a.name).second) names.push_back(a.name);
  return names;
}

}  // namespace quillow
