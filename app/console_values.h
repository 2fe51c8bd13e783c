#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/console_words.h"
#include "engine/core/inspector.h"

namespace dv {

// How the console prints a value (see the console protocol).
std::string formatValue(const Value& v);
std::string formatFloat(double f);
std::string quote(const std::string& s);

// Compares `actual OP expected`. For `~`, `expected` may carry a tolerance ("5+-0.5").
// Returns nullopt when OP is unknown.
std::optional<bool> compareValues(const Value& actual, const std::string& op,
                                  const std::string& expected);

}  // namespace dv
