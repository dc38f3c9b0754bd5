#pragma once
// The game's coloured debug log. While DEBUGMODEON is false nothing is written.
#include <string>

namespace quillow {

class Dbug {
 public:
  // The run's flag, true from the start: Dbug::DEBUGMODEON() = false silences it.
  static bool& DEBUGMODEON();

  static void Log(const std::string& message);
  static void LogRed(const std::string& message);
  static void LogOrange(const std::string& message);
  static void LogGreen(const std::string& message);
  static void LogGray(const std::string& message);

 private:
  static void LogColoured(const char* colour, const std::string& message);
};

}  // namespace quillow
