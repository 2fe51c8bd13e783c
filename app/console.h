#pragma once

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

  // Runs one line; false once the script should stop.
  bool execute(std::string_view line);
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
  void runFrames(int n);
  // Runs frames until `seconds` of unscaled frame time have passed.
  void runSeconds(double seconds);

  std::optional<Field> resolve(std::string_view path, std::string& error);

 private:
  void registerBuiltins();
  std::optional<bool> evaluate(const Args& condition, std::string& error);

  ConsoleHost& host_;
  std::ostream& out_;
  std::map<std::string, Command> commands_;
  std::map<std::string, PathHandler, std::less<>> paths_;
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
