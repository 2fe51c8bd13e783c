// libFuzzer target: any script line is split and its words read without trouble, and the
// number readers only ever give what their commands can use.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/console_words.h"

namespace {
void check(bool holds) {
  if (!holds) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  // The script reader: every line it gives is within the limit and free of newlines.
  std::istringstream in(text);
  std::string line;
  bool tooLong = false;
  size_t lines = 0;
  while (dv::readScriptLine(in, line, tooLong)) {
    check(line.size() <= dv::kLongestScriptLine && line.find('\n') == std::string::npos);
    ++lines;
  }
  check(lines <= size);

  for (const std::string& word : dv::splitWords(text)) {
    check(!word.empty());
    dv::Value v = dv::parseLiteral(word);
    if (v.kind == dv::Value::Kind::Float) check(std::isfinite(v.f));
    if (auto n = dv::parseCount(word, 1000)) check(*n >= 0 && *n <= 1000);
    if (auto s = dv::parseSeconds(word)) check(*s >= 0 && *s <= dv::kLongestWait);
    if (auto d = dv::parseFinite(word)) check(std::isfinite(*d));
    for (char c : dv::escapeControls(word))
      check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
  }
  return 0;
}
