#include "app/console_ui.h"

#include <cmath>
#include <cstdlib>

#include "app/console.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/ui_system.h"

namespace dv {

namespace {

// The finger the console presses with, clear of the ids real fingers get first.
constexpr int kConsoleFinger = 10;
constexpr double kHeadlessFps = 60;

bool parseNumber(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end && *end == 0 && std::isfinite(out);
}

Vec2 screenPoint(double fx, double fy) {
  return {static_cast<float>(fx * Screen::width), static_cast<float>(fy * Screen::height)};
}

void press(Console& c, InputEvent::Type type, Vec2 at) {
  c.world().service<Input>().inject(InputEvent::touch(type, kConsoleFinger, at));
}

// Press now, then release on the next frame; both frames run.
void tapAt(Console& c, Vec2 at) {
  press(c, InputEvent::Type::TouchDown, at);
  c.waitFrames(1);
  c.then([&c, at] { press(c, InputEvent::Type::TouchUp, at); });
  c.waitFrames(1);
}

void click(Console& c, const Console::Args& a) {
  if (a.size() != 1) return c.error("usage: click HANDLER");
  const std::string& handler = a[0];
  UiSystem& ui = c.world().service<UiSystem>();
  for (Button* b : ui.buttonsFor(handler)) {
    auto* rect = b->object().get<LayoutRect>();
    if (!rect) continue;
    Vec2 centre = rect->screenRect().center();
    auto hit = ui.raycast(centre);
    SceneObject* target = &b->object();
    tapAt(c, centre);
    if (!hit || hit->receiver != target) {
      std::string what = hit ? hit->object->name() : std::string("nothing");
      c.then([&c, handler, what] { c.error("tap on " + handler + " hit " + what); });
    }
    return;
  }
  c.error("no button for " + handler);
}

void tap(Console& c, const Console::Args& a) {
  double x, y;
  if (a.size() != 2 || !parseNumber(a[0], x) || !parseNumber(a[1], y))
    return c.error("usage: tap X Y (fractions of the screen)");
  tapAt(c, screenPoint(x, y));
}

void drag(Console& c, const Console::Args& a) {
  double v[5];
  bool ok = a.size() == 5;
  for (size_t i = 0; ok && i < 5; ++i) ok = parseNumber(a[i], v[i]);
  if (!ok || v[4] < 0) return c.error("usage: drag X1 Y1 X2 Y2 SECONDS");
  Vec2 from = screenPoint(v[0], v[1]), to = screenPoint(v[2], v[3]);
  int steps = std::max(1, static_cast<int>(std::lround(v[4] * kHeadlessFps)));
  press(c, InputEvent::Type::TouchDown, from);
  c.waitFrames(1);
  for (int i = 1; i <= steps; ++i) {
    Vec2 at = from + (to - from) * (static_cast<float>(i) / steps);
    c.then([&c, at] { press(c, InputEvent::Type::TouchMove, at); });
    c.waitFrames(1);
  }
  c.then([&c, to] { press(c, InputEvent::Type::TouchUp, to); });
  c.waitFrames(1);
}

void key(Console& c, const Console::Args& a) {
  if (a.size() != 2 || (a[0] != "down" && a[0] != "up" && a[0] != "tap"))
    return c.error("usage: key down|up|tap KEY");
  Key k = keyFromName(a[1]);
  if (k == Key::Unknown) return c.error("unknown key " + a[1]);
  Input& input = c.world().service<Input>();
  if (a[0] == "up") return input.inject(InputEvent::keyUp(k));
  input.inject(InputEvent::keyDown(k));
  if (a[0] == "down") return;
  c.waitFrames(1);
  c.then([&input, k] { input.inject(InputEvent::keyUp(k)); });
  c.waitFrames(1);
}

// `button.HANDLER`: the button `click HANDLER` would tap, as a scene object.
std::optional<Field> buttonPath(Console& c, std::string_view rest, std::string& err) {
  size_t dot = rest.find('.');
  std::string handler(rest.substr(0, dot));
  for (Button* b : c.world().service<UiSystem>().buttonsFor(handler)) {
    if (!b->object().get<LayoutRect>()) continue;
    SceneObject* o = &b->object();
    Field start{[o] { return Value::ofObject(o); }, {}};
    if (dot == std::string_view::npos) return start;
    return walkPath(start, rest.substr(dot + 1), err);
  }
  err = "no button for " + handler;
  return std::nullopt;
}

}  // namespace

void addUiCommands(Console& console) {
  console.addPath("button", buttonPath);
  console.addCommand("click", click);
  console.addCommand("tap", tap);
  console.addCommand("drag", drag);
  console.addCommand("key", key);
}

}  // namespace dv
