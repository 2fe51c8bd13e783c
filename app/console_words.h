#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/inspector.h"

namespace dv {

// The longest line a script may have, and the most frame time one command may wait for.
inline constexpr size_t kLongestScriptLine = 64 * 1024;
inline constexpr double kLongestWait = 24 * 60 * 60;

// Splits a console line into words: spaces separate, "double quotes" group (with \" and \\),
// and a parenthesised vector stays one word.
std::vector<std::string> splitWords(std::string_view line);

// A literal written in a script: true/false, an integer, a float, a quoted string, a vector
// "(x, y, z)", or a bare word. An integer too large for 64 bits reads as a float.
Value parseLiteral(const std::string& word);

// A finite number written in decimal, the whole word.
std::optional<double> parseFinite(const std::string& word);
// A frame count: a whole number from 0 to `most`.
std::optional<long long> parseCount(const std::string& word, long long most);
// A span of frame time: a number of seconds from 0 to kLongestWait.
std::optional<double> parseSeconds(const std::string& word);

// Text safe to echo on one output line: control characters as \xNN.
std::string escapeControls(std::string_view text);

// Reads the next line of a script into `line`, without its line end ("\n", "\r\n" or a lone
// "\r"). False at the end of the input, or when the line is longer than kLongestScriptLine (then
// `tooLong` is set).
bool readScriptLine(std::istream& in, std::string& line, bool& tooLong);

}  // namespace dv
