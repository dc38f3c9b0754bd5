#pragma once
// The table of named buttons and axes the input manager answers from. Each World starts with the
// default table and may replace it (a platform with other button names, a test with a tiny table).
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputAxis.h"

namespace quillow {

class InputSettings {
 public:
  InputSettings() = default;
  explicit InputSettings(std::vector<InputAxis> axes) : axes_(std::move(axes)) {}

  // Adds an entry; an existing name gets one more source rather than being replaced.
  void Add(InputAxis axis) { axes_.push_back(std::move(axis)); }
  // Removes every entry of this name; false if there was none.
  bool Remove(std::string_view name);
  bool Has(std::string_view name) const;

  const std::vector<InputAxis>& Axes() const { return axes_; }
  // Every name once, in the order of its first entry.
  std::vector<std::string> Names() const;

 private:
  std::vector<InputAxis> axes_;
};

}  // namespace quillow
