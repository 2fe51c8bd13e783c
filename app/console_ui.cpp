#include "app/console_ui.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "app/console.h"
#include "app/console_words.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "engine/input/virtual_gamepad.h"
#include "engine/render/screen.h"
#include "engine/ui/handler_bindings.h"
#include "engine/ui/layout_faults.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/ui_system.h"

namespace dv {

namespace {

// The finger the console presses with, clear of the ids real fingers get first.
constexpr int kConsoleFinger = 10;
// Turns a drag's seconds into a number of frames. The drag then takes that many frames, whatever
// rate the game really runs at.
constexpr double kHeadlessFps = 60;

// `out` is left alone on failure, so callers must check the result before reading it.
bool parseNumber(const std::string& s, double& out) {
  std::optional<double> d = parseFinite(s);
  if (d) out = *d;
  return d.has_value();
}

// On a 1280 by 720 screen, (0.5, 0.25) becomes (640, 180). Nothing is clamped, so fractions
// outside 0 to 1 land off the screen.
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
  // The frame after the release lets the game handle it, so a step queued after tapAt sees the
  // effect of the whole tap.
  c.waitFrames(1);
}

// The part of an element's rectangle that lies on the screen; empty when none does.
std::optional<Rect> onScreen(const SceneObject& element) {
  auto* rect = element.get<LayoutRect>();
  if (!rect) return std::nullopt;
  Rect r = rect->screenRect();
  // On a screen 1280 wide, a rectangle from x = -50 to 150 is cut to 0 to 150. One that only
  // touches the edge has no width left and counts as off the screen.
  float x0 = std::max(r.x, 0.0f), y0 = std::max(r.y, 0.0f);
  float x1 = std::min(r.xMax(), static_cast<float>(Screen::width));
  float y1 = std::min(r.yMax(), static_cast<float>(Screen::height));
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

// Where `click` and `touch down` press for a handler: the centre of the topmost shown button
// bound to it, and what a press there lands on. Read before the press: it may load another scene.
struct ButtonPress {
  Vec2 centre;
  bool onButton;     // else something drawn over the button takes the press
  std::string took;  // the name of what it lands on
};

std::optional<ButtonPress> buttonPress(Console& c, const std::string& handler) {
  UiSystem& ui = c.world().service<UiSystem>();
  for (SceneObject* element : ui.boundTo(handler)) {
    auto drawn = onScreen(*element);
    if (!drawn) continue;
    Vec2 centre = drawn->center();
    auto hit = ui.raycast(centre);
    return ButtonPress{centre, hit && hit->receiver == element,
                       hit ? hit->object->name() : std::string("nothing")};
  }
  return std::nullopt;
}

void click(Console& c, const Console::Args& a) {
  if (a.size() != 1) return c.error("usage: click HANDLER");
  const std::string& handler = a[0];
  auto target = buttonPress(c, handler);
  if (!target) return c.error("no button for " + handler);
  long before = handlerRuns(handler);
  tapAt(c, target->centre);
  if (!target->onButton) {
    c.then([&c, handler, took = target->took] { c.error("tap on " + handler + " hit " + took); });
    return;
  }
  c.then([&c, handler, before] {
    if (handlerRuns(handler) == before) c.error("tap on " + handler + " had no effect");
  });
}

// A finger held down across frames: `touch down HANDLER` presses where `click HANDLER` taps and
// keeps the finger there; `touch up [X Y]` lifts it where it is, or after moving it to X Y.
void touch(Console& c, const Console::Args& a) {
  const char* usage = "usage: touch down HANDLER, touch up [X Y]";
  Input& input = c.world().service<Input>();
  auto held = std::find_if(input.touches().begin(), input.touches().end(), [](const Touch& t) {
    return t.id == kConsoleFinger && t.phase != Touch::Phase::Ended;
  });
  const bool down = held != input.touches().end();
  if (a.size() == 2 && a[0] == "down") {
    if (down) return c.error("the console's finger is down already");
    auto target = buttonPress(c, a[1]);
    if (!target) return c.error("no button for " + a[1]);
    press(c, InputEvent::Type::TouchDown, target->centre);
    c.waitFrames(1);
    if (!target->onButton) c.error("touch on " + a[1] + " hit " + target->took);
    return;
  }
  double x = 0, y = 0;
  const bool to = a.size() == 3 && parseNumber(a[1], x) && parseNumber(a[2], y);
  if (a.empty() || a[0] != "up" || (a.size() != 1 && !to)) return c.error(usage);
  if (!down) return c.error("the console's finger is not down");
  Vec2 at = held->position;
  if (to) {
    at = screenPoint(x, y);
    press(c, InputEvent::Type::TouchMove, at);
    c.waitFrames(1);
  }
  c.then([&c, at] { press(c, InputEvent::Type::TouchUp, at); });
  c.waitFrames(1);
}

void tap(Console& c, const Console::Args& a) {
  double x = 0, y = 0;
  if (a.size() != 2 || !parseNumber(a[0], x) || !parseNumber(a[1], y))
    return c.error("usage: tap X Y (fractions of the screen)");
  tapAt(c, screenPoint(x, y));
}

void drag(Console& c, const Console::Args& a) {
  double v[5];
  bool ok = a.size() == 5;
  // A wrong count makes `ok` false before the loop starts, so `a[i]` is not read past the end. The
  // loop also stops at the first word that is no number.
  for (size_t i = 0; ok && i < 5; ++i) ok = parseNumber(a[i], v[i]);
  if (!ok) return c.error("usage: drag X1 Y1 X2 Y2 SECONDS");
  // Checked before the first press, so a refused drag leaves no finger down.
  if (!parseSeconds(a[4])) return c.error(secondsReason("drag", a[4]));
  Vec2 from = screenPoint(v[0], v[1]), to = screenPoint(v[2], v[3]);
  // Half a second gives 30 moves. A time that rounds to 0 still gives one, which keeps the
  // division below valid and brings the finger to its end point.
  int steps = std::max(1, static_cast<int>(std::lround(v[4] * kHeadlessFps)));
  press(c, InputEvent::Type::TouchDown, from);
  c.waitFrames(1);
  for (int i = 1; i <= steps; ++i) {
    // Of 30 moves, the 15th is halfway and the 30th is at `to`, where the finger is then lifted.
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
  // "up" and "down" each send one event and ask for no frames, so a key stays held over later
  // lines until its "up". "tap" spreads the two events over frames, so that the game sees the key
  // held for one.
  if (a[0] == "up") return input.inject(InputEvent::keyUp(k));
  input.inject(InputEvent::keyDown(k));
  if (a[0] == "down") return;
  c.waitFrames(1);
  c.then([&input, k] { input.inject(InputEvent::keyUp(k)); });
  c.waitFrames(1);
}

// `button.HANDLER`: the button `click HANDLER` would tap, as a scene object.
std::optional<Field> buttonPath(Console& c, std::string_view rest, std::string& err) {
  // "Play.name" splits into the handler "Play" and the rest "name", which is walked on the
  // button's object. Without a dot the whole text is the handler and the field is the object
  // itself. A handler with a dot in its name cannot be reached this way.
  size_t dot = rest.find('.');
  std::string handler(rest.substr(0, dot));
  for (SceneObject* o : c.world().service<UiSystem>().boundTo(handler)) {
    if (!onScreen(*o)) continue;
    Field start{[o] { return Value::ofObject(o); }, {}};
    if (dot == std::string_view::npos) return start;
    return walkPath(start, rest.substr(dot + 1), err);
  }
  err = "no button for " + handler;
  return std::nullopt;
}

// A software gamepad through the window system's own event path: attach, detach, move an
// axis, hold or release a button.
void gamepad(Console& c, const Console::Args& a) {
  // Made once and kept to the end of the process: it must not be torn down after the window
  // system has shut down.
  static VirtualGamepad& pad = *new VirtualGamepad;
  static const std::pair<const char*, GamepadAxis> axes[] = {
      {"leftx", GamepadAxis::LeftX},
      {"lefty", GamepadAxis::LeftY},
      {"rightx", GamepadAxis::RightX},
      {"righty", GamepadAxis::RightY},
      {"lefttrigger", GamepadAxis::LeftTrigger},
      {"righttrigger", GamepadAxis::RightTrigger}};
  static const std::pair<const char*, GamepadButton> buttons[] = {
      {"a", GamepadButton::A},
      {"b", GamepadButton::B},
      {"x", GamepadButton::X},
      {"y", GamepadButton::Y},
      {"back", GamepadButton::Back},
      {"start", GamepadButton::Start},
      {"leftshoulder", GamepadButton::LeftShoulder},
      {"rightshoulder", GamepadButton::RightShoulder},
      {"dpadup", GamepadButton::DpadUp},
      {"dpaddown", GamepadButton::DpadDown},
      {"dpadleft", GamepadButton::DpadLeft},
      {"dpadright", GamepadButton::DpadRight}};
  const char* usage =
      "usage: gamepad attach|detach, gamepad axis NAME VALUE, gamepad button NAME down|up";
  if (a.size() == 1 && a[0] == "attach") {
    std::string why;
    if (!pad.attach(why)) c.error("no virtual gamepad: " + why);
    return;
  }
  if (a.size() == 1 && a[0] == "detach") return pad.detach();
  // Only moving an axis or a button needs a pad, and this is tested before the names, so the
  // missing pad is reported first. The test for empty arguments keeps `a[0]` valid.
  if (!pad.attached() && !a.empty() && (a[0] == "axis" || a[0] == "button"))
    return c.error("no gamepad attached");
  double v;
  // A value that is no number fails this test and ends at the usage message, while an unknown axis
  // name gets a message of its own.
  if (a.size() == 3 && a[0] == "axis" && parseNumber(a[2], v)) {
    for (const auto& [name, axis] : axes)
      if (a[1] == name) return pad.setAxis(axis, static_cast<float>(v));
    return c.error("unknown gamepad axis " + a[1]);
  }
  if (a.size() == 3 && a[0] == "button" && (a[2] == "down" || a[2] == "up")) {
    for (const auto& [name, button] : buttons)
      if (a[1] == name) return pad.setButton(button, a[2] == "down");
    return c.error("unknown gamepad button " + a[1]);
  }
  c.error(usage);
}

// The system's word to the app: `app focus lost|gained`, `app background|foreground`.
void app(Console& c, const Console::Args& a) {
  // The two forms differ in their number of arguments, so at most one of the tests below sets
  // this. It stays empty for anything else, which leads to the usage message.
  std::optional<AppEvent> e;
  if (a.size() == 2 && a[0] == "focus" && (a[1] == "lost" || a[1] == "gained"))
    e = a[1] == "lost" ? AppEvent::FocusLost : AppEvent::FocusGained;
  if (a.size() == 1 && (a[0] == "background" || a[0] == "foreground"))
    e = a[0] == "background" ? AppEvent::EnterBackground : AppEvent::EnterForeground;
  if (!e) return c.error("usage: app focus lost|gained, app background|foreground");
  if (!postAppEvent(*e)) c.error("no event queue to post to");
}

Value joinedOrNone(const std::vector<std::string>& lines) {
  std::string joined;
  for (const auto& f : lines) joined += (joined.empty() ? "" : "; ") + f;
  return Value::string(joined.empty() ? "none" : joined);
}

// For layout checks, "none" or the findings joined by "; ": `ui.faults`, what spoils the drawn
// UI; `ui.smallText`, the texts smaller than a phone's least legible size, 14 CSS pixels on a
// screen 412 high (3.4% of the short side).
std::optional<Field> uiPath(Console& c, std::string_view rest, std::string& error) {
  World* w = &c.world();
  if (rest == "faults")
    return Field{[w] {
                   // Ads keep at least this many pixels from the screen's edge.
                   constexpr float kAdMargin = 4;
                   const Screen::Insets& in = Screen::safeArea;
                   Rect safe{in.left, in.top, Screen::width - in.left - in.right,
                             Screen::height - in.top - in.bottom};
                   return joinedOrNone(layoutFaults(w->service<UiSystem>(), Screen::width,
                                                    Screen::height, kAdMargin, safe));
                 },
                 {}};
  if (rest == "smallText")
    return Field{[w] {
                   constexpr float kLeastOfShortSide = 14.0f / 412;
                   float least = kLeastOfShortSide * std::min(Screen::width, Screen::height);
                   return joinedOrNone(smallTexts(w->service<UiSystem>(), least));
                 },
                 {}};
  error = "no path ui." + std::string(rest);
  return std::nullopt;
}

}  // namespace

void addUiCommands(Console& console) {
  console.addPath("ui", uiPath);
  console.addCommand("gamepad", gamepad);
  console.addCommand("app", app);
  console.addPath("button", buttonPath);
  console.addCommand("click", click);
  console.addCommand("tap", tap);
  console.addCommand("drag", drag);
  console.addCommand("touch", touch);
  console.addCommand("key", key);
}

}  // namespace dv
