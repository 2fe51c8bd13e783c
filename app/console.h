#pragma once

#include <deque>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/inspector.h"

namespace dv {

class World;

// What the console drives: the running game.
class ConsoleHost {
 public:
  virtual ~ConsoleHost() = default;
  virtual World& world() = 0;
  // Runs one frame of the game.
  virtual void runFrame() = 0;
};

// The automation console: reads commands, one a line, and answers on its output stream.
//
// A command that needs frames (`frames`, `until`, `click`...) does not run them itself: it
// queues what is left to do between them (waitFrames, then, ...), and whoever drives the
// console runs the frames. A script run runs them at once (execute); a page that draws a frame
// per browser frame starts a line and gives it the frames as they come (start, wantsFrame).
class Console {
 public:
  using Args = std::vector<std::string>;
  using Command = std::function<void(Console&, const Args&)>;
  // Resolves the rest of a path under a root word (`pref`, `ads`, ...), or sets `error`.
  using PathHandler =
      std::function<std::optional<Field>(Console&, std::string_view rest, std::string& error)>;

  Console(ConsoleHost& host, std::ostream& out);

  void addCommand(const std::string& name, Command command);
  void addPath(const std::string& root, PathHandler handler);

  // Runs one line to its end, with the frames it needs; false once the script should stop.
  bool execute(std::string_view line);
  // Starts one line and leaves its frames to the caller: while wantsFrame(), run one frame.
  void start(std::string_view line);
  // Carries the started line on up to its next frame: true if it needs that frame, false once
  // it is done.
  bool wantsFrame();
  // After `quit`: lines stop until this is cleared.
  bool quitting() const { return quit_; }
  void clearQuit() { quit_ = false; }
  // Runs every line; the exit status the process should end with.
  int runScript(std::istream& in);

  void print(const std::string& line);
  void error(const std::string& reason);
  void fail(const std::string& text);
  bool anyFailure() const { return failed_; }
  // Ends the script after the frame that is running, as `quit` does.
  void stop() { quit_ = true; }

  ConsoleHost& host() { return host_; }
  World& world() { return host_.world(); }
  // Runs n frames now, between lines.
  void runFrames(int n);

  // What the running command leaves to do after it returns, in the order queued.
  void waitFrames(int n);
  // Frames until `seconds` of unscaled frame time have passed from when this wait begins.
  void waitSeconds(double seconds);
  // At least one frame, then frames until `done` returns true (asked after each frame).
  void waitUntil(std::function<bool()> done);
  void then(std::function<void()> action);

  std::optional<Field> resolve(std::string_view path, std::string& error);

 private:
  // Asked before each frame the command may need: true while it needs one more.
  using Step = std::function<bool()>;

  void registerBuiltins();
  std::optional<bool> evaluate(const Args& condition, std::string& error);

  ConsoleHost& host_;
  std::ostream& out_;
  std::map<std::string, Command> commands_;
  std::map<std::string, PathHandler, std::less<>> paths_;
  std::deque<Step> steps_;
  bool failed_ = false;
  bool quit_ = false;
};

// The error reason for a SECONDS argument that is not a span of frame time.
std::string secondsReason(const std::string& command, const std::string& word);

// Walks `.prop`, `[i]` and `.count` steps from a value (see the console protocol).
std::optional<Field> walkPath(Field start, std::string_view rest, std::string& error);
// Resolves `Type.field...` through the inspector registry and the live behaviours.
std::optional<Field> resolveTypePath(World& world, std::string_view path, std::string& error);
// A field of a scene object by property name: its own placement and flags, else the first of
// its components that has a field of that name.
std::optional<Field> objectProperty(SceneObject& o, std::string_view name);

}  // namespace dv
