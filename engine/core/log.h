#pragma once

#include <string>

namespace dv {

// The engine's log: free-text diagnostic lines on standard error. Nothing in it carries
// meaning for the game.
enum class LogLevel { Info, Warning, Error };

void logLine(LogLevel level, const std::string& text);
inline void logInfo(const std::string& text) { logLine(LogLevel::Info, text); }
inline void logWarning(const std::string& text) { logLine(LogLevel::Warning, text); }
inline void logError(const std::string& text) { logLine(LogLevel::Error, text); }

// Where log lines go; tests capture them. Pass nullptr to restore standard error.
using LogSink = void (*)(LogLevel, const std::string&);
void setLogSink(LogSink sink);

}  // namespace dv
