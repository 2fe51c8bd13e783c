/*
 * Feeds tilt readings into the world's input service as events and lets a script read the result
 * back. The command injects without waiting for a frame. `tilt.roll` asks the input service for
 * the reading it holds, while `tilt.watched` asks the platform.
 */
#include "app/console_tilt.h"

#include "app/console.h"
#include "app/console_words.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"

namespace dv {

namespace {

// A roll beyond a quarter turn either way is no screen's.
constexpr double kMostRoll = 90;

void tilt(Console& c, const Console::Args& a) {
  Input& input = c.world().service<Input>();
  if (a.size() == 1 && a[0] == "refused") return input.inject(InputEvent::tiltRefused());
  std::optional<double> degrees = a.size() == 1 ? parseFinite(a[0]) : std::nullopt;
  // parseFinite has already turned away NaN and infinity, so these two comparisons settle the
  // range; exactly -90 and 90 pass.
  if (!degrees || *degrees < -kMostRoll || *degrees > kMostRoll)
    return c.error("usage: tilt DEGREES (-90 to 90, clockwise positive)|refused");
  input.inject(InputEvent::tilt(static_cast<float>(*degrees)));
}

std::optional<Field> tiltPath(Console& c, std::string_view rest, std::string& err) {
  if (rest == "watched") return Field{[] { return Value::boolean(platform().tiltWatched()); }, {}};
  if (rest == "roll") {
    World* w = &c.world();
    // The reading is looked up at each call, not when the path is resolved, so the world must
    // outlive the Field.
    return Field{[w] {
                   std::optional<float> roll = w->service<Input>().tilt();
                   return roll ? Value::number(*roll) : Value::word("absent");
                 },
                 {}};
  }
  err = "no path tilt." + std::string(rest);
  return std::nullopt;
}

}  // namespace

void addTiltCommands(Console& console) {
  console.addCommand("tilt", tilt);
  console.addPath("tilt", tiltPath);
}

}  // namespace dv
