#pragma once
// The preference store: string and int values by key. Every change is written to a real file at
// once, replacing it in one step, so a crash never leaves it half-written. A file that cannot be
// read or parsed is answered as an empty store (and said so in the log). Temporary files that
// writes of ended processes left in the store's folder are removed when a store is made.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace quillow {

class PreferenceStore {
 public:
  // warn receives one line when the file on disk was unreadable.
  PreferenceStore(std::filesystem::path file, std::function<void(const std::string&)> warn = {});

  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  int GetInt(const std::string& key, int defaultValue = 0) const;
  bool HasKey(const std::string& key) const { return values_.count(key) > 0; }
  void SetString(const std::string& key, const std::string& value);
  void SetInt(const std::string& key, int value);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes the store now; false if the file could not be written (the values stay in memory).
  bool Save();

  const std::filesystem::path& File() const { return file_; }

 private:
  void Load();

  std::filesystem::path file_;
  std::function<void(const std::string&)> warn_;
  std::map<std::string, std::variant<std::string, int>> values_;
};

}  // namespace quillow
