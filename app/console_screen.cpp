/*
 * Adds the resize command and the read-only screen paths: resize goes to the Display, while the
 * paths read the Screen values and the turn-phone card afresh at each get.
 */
#include "app/console_screen.h"

#include <cstdio>

#include "app/console.h"
#include "app/console_words.h"
#include "engine/core/world.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"
#include "scenes/turn_phone_card.h"

namespace dv {

namespace {

// The sizes --size takes: the window's points (CSS pixels in a page), or the offscreen pixels.
constexpr long long kLeastSide = 64, kMostSide = 8192;

void resize(Console& c, const Console::Args& a) {
  std::optional<long long> w, h;
  if (a.size() == 2) w = parseCount(a[0], kMostSide), h = parseCount(a[1], kMostSide);
  // Both sides stay empty on a wrong word count, so this one test catches that too. resize 32 600
  // is refused because 32 is below 64; the upper bound was already given to parseCount.
  if (!w || !h || *w < kLeastSide || *h < kLeastSide)
    return c.error("usage: resize W H (as --size: 64 to 8192 each)");
  c.world().service<Display>().resize(static_cast<int>(*w), static_cast<int>(*h));
}

std::string insets(const Screen::Insets& in) {
  // %g prints at most 13 characters for a double, so four of them with three commas and the
  // terminator need 56 bytes.
  char buf[96];
  std::snprintf(buf, sizeof buf, "%g,%g,%g,%g", in.left, in.top, in.right, in.bottom);
  return buf;
}

std::optional<Field> screenPath(Console&, std::string_view rest, std::string& error) {
  if (rest == "size")
    return Field{
        [] {
          return Value::word(std::to_string(Screen::width) + "x" + std::to_string(Screen::height));
        },
        {}};
  if (rest == "safeArea") return Field{[] { return Value::word(insets(Screen::safeArea)); }, {}};
  if (rest == "turnCard")
    return Field{[] {
                   auto* card = TurnPhoneCard::instance;
                   // No card at all counts as not showing.
                   return Value::boolean(card && card->showing());
                 },
                 {}};
  error = "no path screen." + std::string(rest);
  return std::nullopt;
}

}  // namespace

void addScreenCommands(Console& console) {
  console.addCommand("resize", resize);
  console.addPath("screen", screenPath);
}

}  // namespace dv
