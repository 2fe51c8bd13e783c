/*
 * Turns script text into lines, words and typed values. A line from readScriptLine is cut by
 * splitWords, and a word can then go to parseLiteral or to one of the stricter number parsers.
 * Quoted words keep their quotes through the split, which is how parseLiteral tells the string "5"
 * from the integer 5. Bad numbers come back as nullopt, leaving the message to the caller.
 */
#include "app/console_words.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <istream>

namespace dv {

std::vector<std::string> splitWords(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i >= line.size()) break;
    std::string w;
    if (line[i] == '"') {
      w.push_back('"');
      ++i;
      while (i < line.size() && line[i] != '"') {
        // A backslash makes the next character literal, so \" does not end the word.
        if (line[i] == '\\' && i + 1 < line.size()) {
          w.push_back(line[i + 1]);
          i += 2;
          continue;
        }
        w.push_back(line[i++]);
      }
      // Added even when the line ends inside the quotes, so a quoted word has both marks and
      // parseLiteral can strip one from each end.
      w.push_back('"');
      ++i;
    } else if (line[i] == '(') {
      while (i < line.size() && line[i] != ')') w.push_back(line[i++]);
      // The closing parenthesis and what sticks to it, such as a tolerance.
      while (i < line.size() && line[i] != ' ') w.push_back(line[i++]);
    } else {
      while (i < line.size() && line[i] != ' ') w.push_back(line[i++]);
    }
    words.push_back(std::move(w));
  }
  return words;
}

std::optional<double> parseFinite(const std::string& s) {
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  double d = std::strtod(s.c_str(), &end);
  // strtod stops at the first character it can't use, so "5px" fails here for not reaching the
  // end.
  if (end != s.c_str() + s.size() || !std::isfinite(d)) return std::nullopt;
  return d;
}

std::optional<long long> parseCount(const std::string& s, long long most) {
  long long n = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  // from_chars reports overflow through `ec`, so a count too large for 64 bits fails instead of
  // wrapping.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || n < 0 || n > most)
    return std::nullopt;
  return n;
}

std::optional<double> parseSeconds(const std::string& s) {
  std::optional<double> d = parseFinite(s);
  if (!d || *d < 0 || *d > kLongestWait) return std::nullopt;
  return d;
}

Value parseLiteral(const std::string& w) {
  if (w == "true") return Value::boolean(true);
  if (w == "false") return Value::boolean(false);
  if (w.size() >= 2 && w.front() == '"' && w.back() == '"')
    return Value::string(w.substr(1, w.size() - 2));
  if (w.size() >= 2 && w.front() == '(' && w.back() == ')') {
    Vec3 v;
    if (std::sscanf(w.c_str(), "(%f , %f , %f )", &v.x, &v.y, &v.z) == 3) return Value::vector(v);
  }
  // Integers are tried before floats: "12" becomes an integer, "12.0" and "1e3" floats. On 64-bit
  // overflow from_chars fails and the word falls through to parseFinite.
  if (w.find_first_of(".eE") == std::string::npos) {
    long long i = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), i);
    if (!w.empty() && ec == std::errc() && end == w.data() + w.size()) return Value::integer(i);
  }
  if (std::optional<double> d = parseFinite(w)) return Value::number(*d);
  return Value::word(w);
}

std::string escapeControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and get escaped as controls.
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) {
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

bool readScriptLine(std::istream& in, std::string& line, bool& tooLong) {
  line.clear();
  tooLong = false;
  std::istream::sentry ok(in, true);
  if (!ok) return false;
  std::streambuf* buf = in.rdbuf();
  try {
    for (;;) {
      const int c = buf->sbumpc();
      if (c == std::char_traits<char>::eof()) {
        in.setstate(std::ios::eofbit);
        // A last line without a line end still counts; the next call then fails at the sentry.
        return !line.empty();
      }
      if (c == '\n') return true;
      if (c == '\r') {
        // "\r\n" ends one line: its '\n' is taken when it has already come, never waited for.
        if (buf->in_avail() > 0 && buf->sgetc() == '\n') buf->sbumpc();
        return true;
      }
      // Checked only after the line-end tests, so a line of exactly kLongestScriptLine characters
      // is accepted.
      if (line.size() == kLongestScriptLine) {
        tooLong = true;
        return false;
      }
      line.push_back(static_cast<char>(c));
    }
  } catch (...) {
    // A file stream throws when the system refuses the read (a folder, an I/O error).
    in.setstate(std::ios::badbit);
    return false;
  }
}

}  // namespace dv
