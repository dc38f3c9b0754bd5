#pragma once
// The engine log: info, warning and error lines, an event raised for every line (the bug reporter
// keeps a short log from it), and a bounded history that tests and the host read back.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/SourceLocation.h"

namespace quillow {

enum class LogType { Log, Warning, Error, Exception };

const char* LogTypeName(LogType type);

struct LogEntry {
  LogType type;
  std::string message;
  std::string stackTrace;
};

class EngineLog {
 public:
  // message, stack trace text, type
  Event<const std::string&, const std::string&, LogType> LogMessageReceived;

  void Info(std::string message, SourceLocation where = SourceLocation::current());
  void Warning(std::string message, SourceLocation where = SourceLocation::current());
  void Error(std::string message, SourceLocation where = SourceLocation::current());
  void Exception(std::string message, SourceLocation where = SourceLocation::current());
  void Write(LogType type, std::string message, std::string stackTrace);

  const std::deque<LogEntry>& Entries() const { return entries_; }
  void Clear() { entries_.clear(); }
  bool Contains(std::string_view text) const;
  std::size_t Count(std::string_view text) const;
  std::vector<std::string> Messages() const;

  // Lines are also printed to standard error when set (the program's --log).
  void SetEcho(bool echo) { echo_ = echo; }
  void SetHistoryLimit(std::size_t limit) { historyLimit_ = limit; }

 private:
  std::deque<LogEntry> entries_;
  // The newest lines only: a long session keeps its memory flat (100 000 lines of a puzzle's log
  // were 20 MB and more). Tests and autoplay scripts look back a few lines, the bug reporter
  // keeps its own copy from the event.
  std::size_t historyLimit_ = 1000;
  bool echo_ = false;
};

}  // namespace quillow
