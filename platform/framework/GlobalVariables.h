#pragma once
// The game's global variables by ID: booleans, integers, floats and texts. They are part of every
// save game, and an import check looks at a boolean one.
#include <map>
#include <string>
#include <variant>

namespace quillow {

using VariableValue = std::variant<bool, int, float, std::string>;

class GlobalVariables {
 public:
  bool GetBool(int id, bool fallback = false) const { return Get<bool>(id, fallback); }
  int GetInt(int id, int fallback = 0) const { return Get<int>(id, fallback); }
  float GetFloat(int id, float fallback = 0) const { return Get<float>(id, fallback); }
  std::string GetString(int id, const std::string& fallback = "") const { return Get<std::string>(id, fallback); }
  void SetBool(int id, bool value) { values_[id] = value; }
  void SetInt(int id, int value) { values_[id] = value; }
  void SetFloat(int id, float value) { values_[id] = value; }
  void SetString(int id, std::string value) { values_[id] = std::move(value); }
  bool Has(int id) const { return values_.count(id) > 0; }

  const std::map<int, VariableValue>& All() const { return values_; }
  void ReplaceAll(std::map<int, VariableValue> values) { values_ = std::move(values); }

 private:
  template <class T>
  T Get(int id, const T& fallback) const {
    auto it = values_.find(id);
    if (it == values_.end()) return fallback;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : fallback;
  }

  std::map<int, VariableValue> values_;
};

}  // namespace quillow
