#include "platform/device/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include "platform/core/FileIO.h"

namespace quillow {

PreferenceStore::PreferenceStore(std::filesystem::path file, std::function<void(const std::string&)> warn)
    : file_(std::move(file)), warn_(std::move(warn)) {
  // The store stages its writes in its own folder; a crash part-way through one leaves a
  // temporary file there, cleaned like the staging folder's at start-up.
  RemoveAbandonedTemporaryFiles(file_.parent_path());
  Load();
}

void PreferenceStore::Load() {
  values_.clear();
  auto text = ReadWholeFile(file_);
  if (!text) return;  // no preferences yet
  const auto json = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) {
    if (warn_) warn_("Preferences file " + file_.string() + " could not be read; starting with empty preferences");
    return;
  }
  for (const auto& [key, value] : json.items()) {
    if (value.is_string()) values_[key] = value.get<std::string>();
    else if (value.is_number_integer()) values_[key] = value.get<int>();
  }
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
  return defaultValue;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const auto* i = std::get_if<int>(&it->second)) return *i;
  return defaultValue;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  Save();
}

void PreferenceStore::SetInt(const std::string& key, int value) {
  values_[key] = value;
  Save();
}

void PreferenceStore::DeleteKey(const std::string& key) {
  if (values_.erase(key) > 0) Save();
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  Save();
}

bool PreferenceStore::Save() {
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    if (const auto* s = std::get_if<std::string>(&value)) json[key] = *s;
    else json[key] = std::get<int>(value);
  }
  // Bytes that are not UTF-8 (a name cut in the middle of a character) go to the file as U+FFFD:
  // refusing them would throw out of every later change and keep the whole store from being saved.
  const std::string text = json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string error;
  if (!WriteFileAtomically(file_, text, file_.parent_path(), &error)) {
    if (warn_) warn_("Preferences could not be saved: " + error);
    return false;
  }
  return true;
}

}  // namespace quillow
