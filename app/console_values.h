#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/inspector.h"

namespace dv {

// Splits a console line into words: spaces separate, "double quotes" group (with \" and \\),
// and a parenthesised vector stays one word.
std::vector<std::string> splitWords(std::string_view line);

// A literal written in a script: true/false, an integer, a float, a quoted string, a vector
// "(x, y, z)", or a bare word.
Value parseLiteral(const std::string& word);
// How the console prints a value (see the console protocol).
std::string formatValue(const Value& v);
std::string formatFloat(double f);
std::string quote(const std::string& s);

// Compares `actual OP expected`. For `~`, `expected` may carry a tolerance ("5+-0.5").
// Returns nullopt when OP is unknown.
std::optional<bool> compareValues(const Value& actual, const std::string& op,
                                  const std::string& expected);

}  // namespace dv
