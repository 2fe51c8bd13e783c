/*
 * Turns console values into text and tests them against an expected word. compareValues parses the
 * word, then compares as numbers if both sides are numeric, as vectors if both are vectors, and
 * otherwise as text, which compareText takes from names, bare strings or formatValue. For two
 * numbers or two vectors, an operator that does not apply gives nullopt, which differs from false,
 * a test that did not hold.
 */
#include "app/console_values.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/scene_object.h"

namespace dv {

// Rounds to four decimals and drops what carries nothing: 2.5 is first "2.5000" and ends as "2.5";
// 100 is "100.0000", whose zeros go only as far as the dot, leaving "100". A tiny negative such as
// -0.00001 would end as "-0", so that is turned into "0".
std::string formatFloat(double f) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4f", f);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

std::string quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    // Only quotes and backslashes are escaped: a"b becomes "a\"b". Other characters, newlines
    // among them, pass unchanged.
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

std::string formatValue(const Value& v) {
  using K = Value::Kind;
  switch (v.kind) {
    case K::None:
      return "none";
    case K::Bool:
      return v.b ? "true" : "false";
    case K::Int:
      return std::to_string(v.i);
    case K::Float:
      return formatFloat(v.f);
    case K::String:
      return quote(v.s);
    case K::Word:
      return v.s;
    case K::Vec3:
      return "(" + formatFloat(v.v.x) + ", " + formatFloat(v.v.y) + ", " + formatFloat(v.v.z) + ")";
    case K::Object:
    case K::Component: {
      // A component is shown as the object that owns it. With neither pointer set, the text is a
      // bare none, not a quoted name.
      SceneObject* o = v.object ? v.object : (v.component ? &v.component->object() : nullptr);
      if (!o) return "none";
      return quote(o->name()) + " (active " + (o->activeInScene() ? "true" : "false") + ")";
    }
    case K::List:
      return "[" + std::to_string(v.count ? v.count() : 0) + " items]";
    case K::Record:
      return "{record}";
  }
  return "";
}

// Truth values do not count as numbers, so true compares by its text and does not equal 1.
static bool numeric(const Value& v, double& out) {
  switch (v.kind) {
    case Value::Kind::Int:
      out = static_cast<double>(v.i);
      return true;
    case Value::Kind::Float:
      out = v.f;
      return true;
    default:
      return false;
  }
}

// The text a value compares by: strings without their quotes.
static std::string compareText(const Value& v) {
  if (v.kind == Value::Kind::String || v.kind == Value::Kind::Word) return v.s;
  if (v.kind == Value::Kind::Object || v.kind == Value::Kind::Component) {
    SceneObject* o = v.object ? v.object : (v.component ? &v.component->object() : nullptr);
    return o ? o->name() : "none";
  }
  return formatValue(v);
}

std::optional<bool> compareValues(const Value& actual, const std::string& op,
                                  const std::string& expectedWord) {
  std::string word = expectedWord;
  double tolerance = 0.01;
  if (op == "~") {
    // "5+-0.5" sets the tolerance to 0.5 and leaves "5" to parse. Without "+-" the tolerance stays
    // 0.01, and a word that begins with "+-" is left whole, as no value stands before it.
    auto pm = word.find("+-");
    if (pm != std::string::npos && pm > 0) {
      tolerance = std::atof(word.c_str() + pm + 2);
      word = word.substr(0, pm);
    }
  }
  Value expected = parseLiteral(word);
  double a, e;
  if (numeric(actual, a) && numeric(expected, e)) {
    if (op == "==") return a == e;
    if (op == "!=") return a != e;
    if (op == "<") return a < e;
    if (op == "<=") return a <= e;
    if (op == ">") return a > e;
    if (op == ">=") return a >= e;
    // The small extra absorbs rounding: 1.1 - 1 comes out a little above 0.1 in binary, and would
    // fail a tolerance of 0.1.
    if (op == "~") return std::fabs(a - e) <= tolerance + 1e-9;
    return std::nullopt;
  }
  if (actual.kind == Value::Kind::Vec3 && expected.kind == Value::Kind::Vec3) {
    Vec3 d = actual.v - expected.v;
    // Each axis is tested by itself, not the distance. Even == allows 5e-5, half of the last
    // decimal formatFloat prints, so a vector compared with its own printed text is not refused
    // for the digits that rounding took.
    float tol = op == "~" ? static_cast<float>(tolerance) + 1e-6f : 5e-5f;
    bool close = std::fabs(d.x) <= tol && std::fabs(d.y) <= tol && std::fabs(d.z) <= tol;
    if (op == "==" || op == "~") return close;
    if (op == "!=") return !close;
    return std::nullopt;
  }
  std::string at = compareText(actual), et = compareText(expected);
  if (op == "==" || op == "~") return at == et;
  // Comes before the test for a number on one side only, so none != 3 is true, while none < 3 is
  // false.
  if (op == "!=") return at != et;
  // A value that is no number (none, absent) is neither below nor above a number.
  if (numeric(actual, a) != numeric(expected, e)) return false;
  // Neither side is a number from here on, so the order is that of the characters: "high" comes
  // before "low".
  if (op == "<") return at < et;
  if (op == "<=") return at <= et;
  if (op == ">") return at > et;
  if (op == ">=") return at >= et;
  return std::nullopt;
}

}  // namespace dv
