/*
 * Keeps log lines in a bounded history and passes each one on to the listeners. The four level
 * methods turn the caller's source location into the trace text and go through Write, which echoes
 * the line if asked, stores it, drops the oldest beyond the limit and then raises the event. The
 * search methods see only what the history still holds, so a trimmed line is no longer found.
 */
#include "platform/core/EngineLog.h"

#include <fmt/format.h>
#include <cstdio>

namespace quillow {

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Log:
      return "Log";
    case LogType::Warning:
      return "Warning";
    case LogType::Error:
      return "Error";
    case LogType::Exception:
      return "Exception";
  }
  // Reached only by a value outside the enumeration.
  return "Log";
}

namespace {
std::string TraceText(const SourceLocation& where) {
  return fmt::format("{} (at {}:{})", where.function_name(), where.file_name(), where.line());
}
}  // namespace

void EngineLog::Info(std::string message, SourceLocation where) {
  Write(LogType::Log, std::move(message), TraceText(where));
}
void EngineLog::Warning(std::string message, SourceLocation where) {
  Write(LogType::Warning, std::move(message), TraceText(where));
}
void EngineLog::Error(std::string message, SourceLocation where) {
  Write(LogType::Error, std::move(message), TraceText(where));
}
void EngineLog::Exception(std::string message, SourceLocation where) {
  Write(LogType::Exception, std::move(message), TraceText(where));
}

void EngineLog::Write(LogType type, std::string message, std::string stackTrace) {
  if (echo_) std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), message.c_str());
  // The listeners get copies taken before the history is trimmed: a handler may log again, which
  // can move the entry, and with a limit of 0 the line is never kept at all.
  const std::string text = message;
  const std::string trace = stackTrace;
  entries_.push_back({type, std::move(message), std::move(stackTrace)});
  while (entries_.size() > historyLimit_) entries_.pop_front();
  // Raised last, so a handler that reads the history finds this line already there, unless the
  // limit is 0.
  LogMessageReceived.Invoke(text, trace, type);
}

bool EngineLog::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts lines, not occurrences: a line holding the text twice adds 1, and an empty text matches
// every line.
std::size_t EngineLog::Count(std::string_view text) const {
  std::size_t n = 0;
  for (const auto& e : entries_)
    if (e.message.find(text) != std::string::npos) ++n;
  return n;
}

std::vector<std::string> EngineLog::Messages() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& e : entries_) out.push_back(e.message);
  return out;
}

}  // namespace quillow
