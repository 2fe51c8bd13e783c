/*
 * Turns lines of text into actions on the running game. A line is split into words, the first
 * picks a command and the rest are its arguments; a path argument is resolved by its root word
 * into a Field, whose getter and setter the commands use. Work that spans frames goes into one
 * queue of steps, which wantsFrame drains until a step asks for a frame, and the caller must run
 * that frame before asking again. Errors and failed expectations set a flag that stays set and
 * becomes the script's exit status.
 */
#include "app/console.h"

#include <climits>
#include <cmath>
#include <istream>
#include <memory>
#include <ostream>
#include <set>

#include "app/console_values.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace dv {

namespace {
// The fastest the console lets time run. Clocks and tweens keep up with any of these; physics
// takes at most eight steps a frame, so above about 10 it falls behind the clock.
constexpr float kFastestTimeScale = 100;
}  // namespace

std::string secondsReason(const std::string& command, const std::string& word) {
  return command + " takes a number of seconds from 0 to " + formatFloat(kLongestWait) + ", not " +
         word;
}

Console::Console(ConsoleHost& host, std::ostream& out) : host_(host), out_(out) {
  registerBuiltins();
}

void Console::addCommand(const std::string& name, Command command) {
  commands_[name] = std::move(command);
}

void Console::addPath(const std::string& root, PathHandler handler) {
  paths_[root] = std::move(handler);
}

void Console::print(const std::string& line) {
  // Whatever a line echoes (a script's words, a string from the server), it stays one line.
  out_ << escapeControls(line) << '\n' << std::flush;
}

void Console::error(const std::string& reason) {
  failed_ = true;
  print("error: " + reason);
}

void Console::fail(const std::string& text) {
  failed_ = true;
  print("fail: " + text);
}

void Console::runFrames(int n) {
  for (int i = 0; i < n && !quit_; ++i) host_.runFrame();
}

void Console::waitFrames(int n) {
  // The count drops at each asking: for 2 the answers are true, true, false, so two frames run;
  // for 0 the first answer is false and none does.
  steps_.push_back([left = n]() mutable { return left-- > 0; });
}

void Console::waitSeconds(double seconds) {
  steps_.push_back([seconds, end = std::optional<double>()]() mutable {
    // The end is fixed when the step is first asked, not when it is queued, so frames taken by
    // earlier steps do not count. The 1e-9 keeps a rounding error in the clock from costing an
    // extra frame.
    if (!end) end = Time::real + seconds - 1e-9;
    return Time::real < *end;
  });
}

void Console::waitUntil(std::function<bool()> done) {
  steps_.push_back([done = std::move(done), first = true]() mutable {
    if (!first) return !done();
    first = false;
    return true;
  });
}

void Console::then(std::function<void()> action) {
  steps_.push_back([action = std::move(action)] {
    action();
    return false;
  });
}

bool Console::wantsFrame() {
  while (!steps_.empty()) {
    if (quit_) {
      steps_.clear();
      return false;
    }
    // A step that wants a frame stays at the front to be asked again, and is popped only after
    // answering false. Steps queued while one runs go behind those already waiting.
    if (steps_.front()()) return true;
    steps_.pop_front();
  }
  return false;
}

// Only the command's immediate part runs here. Steps left from an earlier line would come before
// this one's, so wantsFrame should have answered false first.
void Console::start(std::string_view line) {
  size_t first = line.find_first_not_of(" \t\r");
  if (quit_ || first == std::string_view::npos || line[first] == '#') return;
  Args words = splitWords(line.substr(first));
  // If a CRLF line end leaves its carriage return on the last word, it is dropped here, so that a
  // count at the end of the line still parses as a number.
  while (!words.empty() && !words.back().empty() && words.back().back() == '\r')
    words.back().pop_back();
  if (words.empty()) return;
  auto it = commands_.find(words[0]);
  if (it == commands_.end()) return error("unknown command " + words[0]);
  Args args(words.begin() + 1, words.end());
  it->second(*this, args);
}

bool Console::execute(std::string_view line) {
  start(line);
  while (wantsFrame()) host_.runFrame();
  return !quit_;
}

int Console::runScript(std::istream& in) {
  std::string line;
  bool tooLong = false;
  size_t number = 0;
  while (!quit_ && readScriptLine(in, line, tooLong)) {
    ++number;
    execute(line);
  }
  if (tooLong)
    error("line " + std::to_string(number + 1) + " of the script is longer than " +
          std::to_string(kLongestScriptLine) + " bytes; the script stops there");
  else if (in.bad() && !quit_)
    error("cannot read the script after line " + std::to_string(number));
  return failed_ ? 1 : 0;
}

std::optional<Field> Console::resolve(std::string_view path, std::string& error) {
  // object.Car.speed splits into the root object and the rest Car.speed. A registered root wins
  // over a type of the same name; otherwise the whole path, root included, goes to the type
  // lookup.
  size_t dot = path.find_first_of(".[");
  std::string_view root = path.substr(0, dot);
  auto it = paths_.find(root);
  if (it != paths_.end())
    return it->second(*this, dot == std::string_view::npos ? "" : path.substr(dot + 1), error);
  return resolveTypePath(world(), path, error);
}

// No value means the condition could not be judged and err says why; false means it was judged and
// does not hold. Callers treat the two differently.
std::optional<bool> Console::evaluate(const Args& c, std::string& err) {
  if (c.size() < 3) {
    err = "expected PATH OP VALUE";
    return std::nullopt;
  }
  auto field = resolve(c[0], err);
  if (!field) return std::nullopt;
  Value actual = field->get();
  auto result = compareValues(actual, c[1], c[2]);
  if (!result) err = "unknown operator " + c[1];
  return result;
}

void Console::registerBuiltins() {
  addCommand("frames", [](Console& c, const Args& a) {
    if (a.size() != 1) return c.error("usage: frames N");
    std::optional<long long> n = parseCount(a[0], INT_MAX);
    if (!n)
      return c.error("frames takes a whole number from 0 to " + std::to_string(INT_MAX) + ", not " +
                     a[0]);
    c.waitFrames(static_cast<int>(*n));
  });
  addCommand("run", [](Console& c, const Args& a) {
    if (a.size() != 1) return c.error("usage: run SECONDS");
    std::optional<double> seconds = parseSeconds(a[0]);
    if (!seconds) return c.error(secondsReason("run", a[0]));
    c.waitSeconds(*seconds);
  });
  addCommand("until", [](Console& c, const Args& a) {
    if (a.size() != 3 && a.size() != 4) return c.error("usage: until PATH OP VALUE [SECONDS]");
    std::optional<double> seconds = a.size() == 4 ? parseSeconds(a[3]) : 30.0;
    if (!seconds) return c.error(secondsReason("until", a[3]));
    const double limit = *seconds;
    static const std::set<std::string> kOps = {"==", "!=", "<", "<=", ">", ">=", "~"};
    // An evaluate that fails counts as not yet holding further down, so a mistyped operator must
    // be refused here or it would wait out the whole limit.
    if (!kOps.count(a[1])) return c.error("unknown operator " + a[1]);
    // Shared by two steps: the first writes the deadline when its turn comes, the second reads it.
    auto end = std::make_shared<double>();
    c.then([end, limit] { *end = Time::real + limit - 1e-9; });
    // The words are copied because the argument list dies when start returns, while this step runs
    // later; the console can be held by reference because it owns the step.
    c.waitUntil([&c, a, end, limit] {
      Args cond(a.begin(), a.begin() + 3);
      std::string err;
      auto holds = c.evaluate(cond, err);
      // A path that cannot be resolved yet (an object still to come, a list still short)
      // counts as not holding until the time is up.
      if (holds && *holds) return true;
      // Tested after the condition, so one that comes true on the very last frame still passes.
      // With a limit of 0 one frame runs and the condition is judged once.
      if (Time::real < *end) return false;
      std::string e2;
      auto f = c.resolve(a[0], e2);
      c.error("timeout after " + formatFloat(limit) + " s waiting for " + a[0] + " " + a[1] + " " +
              a[2] + " (" + a[0] + " = " + (f ? formatValue(f->get()) : e2) + ")");
      return true;
    });
  });
  addCommand("print", [](Console& c, const Args& a) {
    if (a.size() != 1) return c.error("usage: print PATH");
    std::string err;
    auto field = c.resolve(a[0], err);
    if (!field) return c.error(err);
    c.print(a[0] + " = " + formatValue(field->get()));
  });
  addCommand("expect", [](Console& c, const Args& a) {
    if (a.size() != 3) return c.error("usage: expect PATH OP VALUE");
    std::string err;
    auto holds = c.evaluate(a, err);
    // A condition that could not be judged is reported as an error, one judged false as a fail;
    // both make the script's status 1.
    if (!holds) return c.error(err);
    if (!*holds) {
      auto field = c.resolve(a[0], err);
      c.fail(a[0] + " = " + formatValue(field->get()) + " (expected " + a[1] + " " + a[2] + ")");
    }
  });
  addCommand("set", [](Console& c, const Args& a) {
    if (a.size() != 2) return c.error("usage: set PATH VALUE");
    std::string err;
    auto field = c.resolve(a[0], err);
    if (!field) return c.error(err);
    if (!field->set) return c.error(a[0] + " cannot be written");
    if (!field->set(parseLiteral(a[1])))
      return c.error("cannot write " + a[1] + " to " + a[0] +
                     (field->takes.empty() ? "" : ", which takes " + field->takes));
  });
  addCommand("load", [](Console& c, const Args& a) {
    if (a.size() != 1) return c.error("usage: load SCENE");
    if (!c.world().scenes().resolve(a[0])) return c.error("no scene " + a[0]);
    c.world().loadSceneNow(a[0]);
  });
  addCommand("quit", [](Console& c, const Args&) { c.quit_ = true; });

  addPath("scene", [](Console& c, std::string_view rest, std::string& err) -> std::optional<Field> {
    World& w = c.world();
    if (rest.empty())
      return Field{
          [&w] { return Value::word(std::to_string(w.sceneIndex()) + " " + quote(w.sceneName())); },
          {}};
    if (rest == "index") return Field{[&w] { return Value::integer(w.sceneIndex()); }, {}};
    if (rest == "name") return Field{[&w] { return Value::string(w.sceneName()); }, {}};
    err = "no path scene." + std::string(rest);
    return std::nullopt;
  });
  addPath("time", [](Console&, std::string_view rest, std::string& err) -> std::optional<Field> {
    if (rest == "game") return Field{[] { return Value::number(Time::game); }, {}};
    if (rest == "real") return Field{[] { return Value::number(Time::real); }, {}};
    if (rest == "frame") return Field{[] { return Value::number(Time::frame); }, {}};
    if (rest == "frameCount") return Field{[] { return Value::integer(Time::frameCount); }, {}};
    // Time runs forwards or stands still, at most kFastestTimeScale times as fast as real time.
    if (rest == "scale")
      return Field{[] { return Value::number(Time::scale); },
                   [](const Value& v) {
                     float scale;
                     // scale is read only once valueToField has succeeded and filled it, so that
                     // test must stay first.
                     if (!valueToField(v, scale) || scale < 0 || scale > kFastestTimeScale)
                       return false;
                     Time::scale = scale;
                     return true;
                   },
                   "a number from 0 to " + formatFloat(kFastestTimeScale)};
    err = "no path time." + std::string(rest);
    return std::nullopt;
  });
  addPath("object",
          [](Console& c, std::string_view rest, std::string& err) -> std::optional<Field> {
            size_t dot = rest.find('.');
            std::string name(rest.substr(0, dot));
            auto all = c.world().findAll(name);
            if (all.empty()) {
              err = "no object named " + name;
              return std::nullopt;
            }
            // A name must pick out exactly one object: with two called Coin the path gives an
            // error with the count instead of choosing one.
            if (all.size() > 1) {
              err = std::to_string(all.size()) + " objects named " + name;
              return std::nullopt;
            }
            SceneObject* o = all[0];
            // The getter holds a bare pointer, so the Field is for use at once, not across frames;
            // until resolves its path afresh at each check.
            Field start{[o] { return Value::ofObject(o); }, {}};
            if (dot == std::string_view::npos) return start;
            return walkPath(start, rest.substr(dot + 1), err);
          });
}

}  // namespace dv
