/*
 * Sends each diagnostic line to the installed sink or, when there is none, to standard error,
 * never to both.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace dv {

namespace {
LogSink gSink = nullptr;
const char* levelName(LogLevel l) {
  switch (l) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  // Reached only by a value outside the three enumerators.
  return "";
}
}  // namespace

void logLine(LogLevel level, const std::string& text) {
  if (gSink) {
    gSink(level, text);
    return;
  }
  std::fprintf(stderr, "[%s] %s\n", levelName(level), text.c_str());
}

void setLogSink(LogSink sink) { gSink = sink; }

}  // namespace dv
