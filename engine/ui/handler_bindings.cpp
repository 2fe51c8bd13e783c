/*
 * Normalises handler names and counts runs in one process-wide map. countHandlerRun() stores the
 * name as given, so it needs one already passed through handlerName() for handlerRuns() to find
 * it.
 */
#include "engine/ui/handler_bindings.h"

#include <map>

namespace dv {

namespace {
std::map<std::string, long, std::less<>>& tally() {
  static std::map<std::string, long, std::less<>> runs;
  return runs;
}
}  // namespace

std::string handlerName(std::string_view written) {
  if (written.ends_with("()")) written.remove_suffix(2);
  return std::string(written);
}

long handlerRuns(std::string_view handler) {
  auto it = tally().find(handlerName(handler));
  return it == tally().end() ? 0 : it->second;
}

void countHandlerRun(const std::string& name) {
  ++tally()[name];
}

}  // namespace dv
