// The game binary as a script driver sees it: exit statuses, refusals and stop signals.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/preference_store.h"

namespace dv {
namespace {

namespace fs = std::filesystem;

// A running copy of the game, its standard input and output on pipes.
class Game {
 public:
  // A headless game is started without the display, so that it cannot touch it. A windowed
  // one gets the leak suppressions for the desktop libraries that a window brings in (SDL's
  // D-Bus connection is never freed); they matter only to a sanitizer build.
  explicit Game(const std::vector<std::string>& args, bool windowed = false) {
    // In each pair index 0 is the end to read and index 1 the end to write. If a pipe cannot be
    // made, pid_ stays -1 and the destructor has no process to end.
    int in[2], out[2], err[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      if (windowed)
        ::setenv("LSAN_OPTIONS", "suppressions=" DV_WINDOW_LEAK_SUPPRESSIONS, 1);
      else
        ::unsetenv("DISPLAY");
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::dup2(err[1], 2);
      // The child keeps only the copies at 0, 1 and 2. If it held on to in[1], its own standard
      // input would never reach its end, even after the test closed its side.
      for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
      std::vector<char*> argv{const_cast<char*>(DV_GAME_BINARY)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      // execv finds the end of the arguments by this null.
      argv.push_back(nullptr);
      ::execv(DV_GAME_BINARY, argv.data());
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    // The parent has closed the child's ends by now, so a read here reports the end of the output
    // once the game has gone.
    stdin_ = in[1];
    stdout_ = out[0];
    stderr_ = err[0];
  }
  ~Game() {
    // A stored status means that the process has already been reaped, and its id may belong to
    // another process by then.
    if (pid_ > 0 && !status_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    for (int fd : {stdin_, stdout_, stderr_})
      if (fd >= 0) ::close(fd);
  }

  void send(const std::string& text) {
    if (::write(stdin_, text.data(), text.size()) < 0) ADD_FAILURE() << "stdin closed";
  }
  void closeInput() {
    ::close(stdin_);
    // The -1 keeps the destructor from closing the same number twice.
    stdin_ = -1;
  }
  // Reads standard output (or the log) until it holds `text`; false after `seconds`.
  bool waitForOutput(const std::string& text, double seconds, bool inLog = false) {
    const int fd = inLog ? stderr_ : stdout_;
    std::string& into = inLog ? err_ : out_;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The search covers everything collected since the start, so text that arrived during an
    // earlier wait is found at once.
    while (into.find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > end) return false;
      pollfd p{fd, POLLIN, 0};
      // The short poll lets the loop look at the deadline every 50 ms even when the game is
      // silent. When the output has ended, one last search decides.
      if (::poll(&p, 1, 50) > 0 && !drain(fd, into)) return into.find(text) != std::string::npos;
    }
    return true;
  }
  // The exit status (128 + N for a signal N that ended the game some other way), or nullopt
  // when it has not ended after `seconds`.
  std::optional<int> wait(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The status is kept after the first success, so a later call does not wait for a process that
    // has been reaped.
    while (!status_) {
      int st = 0;
      if (::waitpid(pid_, &st, WNOHANG) == pid_) {
        // A game killed by signal 9, for instance, gives 128 + 9 = 137.
        status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        break;
      }
      if (std::chrono::steady_clock::now() > end) return std::nullopt;
      // Both pipes are emptied during the wait. A game that filled one would block in its write
      // and never end.
      pollfd p[2] = {{stdout_, POLLIN, 0}, {stderr_, POLLIN, 0}};
      if (::poll(p, 2, 20) > 0) {
        if (p[0].revents) drain(stdout_, out_);
        if (p[1].revents) drain(stderr_, err_);
      }
    }
    // The game has ended, so these reads collect what is left in the pipes and stop at end of
    // file.
    while (drain(stdout_, out_)) {
    }
    while (drain(stderr_, err_)) {
    }
    return status_;
  }
  void signal(int sig) { ::kill(pid_, sig); }
  const std::string& output() const { return out_; }
  const std::string& log() const { return err_; }

 private:
  // Does a single read of up to 4096 bytes, and returns false at end of file or on an error. The
  // read blocks when nothing is there, so callers poll first or wait until the game has ended.
  static bool drain(int fd, std::string& into) {
    char buf[4096];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    into.append(buf, static_cast<size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int stdin_ = -1, stdout_ = -1, stderr_ = -1;
  std::string out_, err_;
  // Set once, when the process is reaped; until then the destructor still has to end it.
  std::optional<int> status_;
};

class GameProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this has to be a writable array.
    char name[] = "/tmp/dv-process-test-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    root_ = name;
  }
  void TearDown() override { fs::remove_all(root_); }
  std::string file(const std::string& name, const std::string& text) {
    // The stream is a temporary, so the text is flushed and the file closed before the path is
    // returned.
    std::ofstream(root_ / name) << text;
    return (root_ / name).string();
  }
  // "--headless" must stay first in the list, since the windowed case of the signal test removes
  // the first element.
  std::vector<std::string> headless(std::vector<std::string> more) {
    std::vector<std::string> args = {"--headless", "--data-dir", (root_ / "data").string()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }
  fs::path root_;
};

size_t lines(const std::string& text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST_F(GameProcess, RefusesBadFlagsAndUnreadableFilesAtOnce) {
  fs::create_directories(root_ / "folder");
  const std::string folder = (root_ / "folder").string();
  // The statuses follow one scheme: 0 for help, 2 for flags that are refused, 1 for a file that
  // cannot be read. /dev/zero can be opened but never ends, so reading it through to the end would
  // hang.
  const struct {
    std::vector<std::string> args;
    int status;
    const char* says;  // in standard output for a script, else in the log
    bool onOutput;
  } cases[] = {
      {{"--help"}, 0, "--scene N|NAME", true},
      {{"-h"}, 0, "--size WxH", true},
      {{"--scene", "nonsense"}, 2, "usage:", false},
      {{"--level", "3"}, 2, "--level needs --scene 3", false},
      {{"--scene", "1", "--level", "3"}, 2, "usage:", false},
      {{"--size", "4294967360x720"}, 2, "usage:", false},
      {{"--settings", folder}, 1, "cannot read the settings file", false},
      {{"--settings", "/dev/zero"}, 1, "cannot read the settings file", false},
      {{"--settings", folder + "/absent.json"}, 1, "cannot read the settings file", false},
      {{"--script", folder}, 1, "error: cannot read script", true},
      {{"--script", "/dev/zero"}, 1, "error: cannot read script", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    Game game(headless(c.args));
    game.closeInput();
    ASSERT_EQ(game.wait(60), c.status) << game.log();
    const std::string& where = c.onOutput ? game.output() : game.log();
    EXPECT_NE(where.find(c.says), std::string::npos) << where;
    // A file that cannot be read is explained in exactly one line, with no usage text.
    if (c.status == 1) EXPECT_EQ(lines(c.onOutput ? game.output() : game.log()), 1u) << where;
  }
}

TEST_F(GameProcess, StandardInputEndsLinesWithAnyOfTheThreeLineEnds) {
  Game game(headless({"--script", "-"}));
  // All three line ends occur, and the last line ends in a lone carriage return. Printing 6 twice
  // shows that both writes ran in order.
  game.send("set pref.Cash 5\rset pref.Cash 6\r\nprint pref.Cash\nprint pref.Cash\r");
  game.closeInput();
  ASSERT_EQ(game.wait(60), 0) << game.output() << game.log();
  EXPECT_EQ(game.output(), "pref.Cash = 6\npref.Cash = 6\n");
}

TEST_F(GameProcess, AnEmptyDataFolderIsRefusedWithAWarningAndTheRunGoesOn) {
  // The arguments are written out because headless() would add a data folder of its own.
  Game game({"--headless", "--data-dir", "", "--script", "-"});
  game.send("set pref.Cash 5\nprint pref.Cash\n");
  game.closeInput();
  ASSERT_EQ(game.wait(60), 0) << game.output() << game.log();
  EXPECT_EQ(game.output(), "pref.Cash = 5\n");
  EXPECT_NE(game.log().find("settings and progress last for this run only"), std::string::npos)
      << game.log();
}

TEST_F(GameProcess, StopSignalsEndARunningScriptPromptlyWithTheSavedKeysWritten) {
  const struct {
    int sig;
    bool fromStandardInput;  // waiting there for a line that never comes
    bool windowed;
  } cases[] = {
      {SIGTERM, false, false}, {SIGINT, false, false}, {SIGHUP, false, false},
      {SIGTERM, true, false},  {SIGINT, true, false},  {SIGTERM, false, true},
  };
  // Two billion frames keep the script running far longer than the test waits, so only the signal
  // can end it.
  const std::string script = "set pref.Cash 321\nprint time.frameCount\nframes 2000000000\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(strsignal(c.sig)) + (c.fromStandardInput ? " on stdin" : "") +
                 (c.windowed ? " in a window" : ""));
    if (c.windowed && !std::getenv("DISPLAY")) {
      std::cout << "no display: the windowed case is left out\n";
      continue;
    }
    // With the old data gone, the 321 read at the end must come from this run.
    fs::remove_all(root_ / "data");
    std::vector<std::string> args = headless({});
    if (c.windowed) args.erase(args.begin());
    args.push_back("--script");
    args.push_back(c.fromStandardInput ? "-" : file("long.dvs", script));
    Game game(args, c.windowed);
    // The input is left open, so after these lines the game waits for more.
    if (c.fromStandardInput) game.send("set pref.Cash 321\nprint time.frameCount\n");
    // The print comes after the set, so once its output is seen the key has been set and the
    // signal may be sent.
    ASSERT_TRUE(game.waitForOutput("time.frameCount = ", 60)) << game.output();
    game.signal(c.sig);
    const auto start = std::chrono::steady_clock::now();
    std::optional<int> status = game.wait(10);
    ASSERT_TRUE(status) << "still running 10 s after the signal";
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5);
    // SIGTERM is 15, which gives 143. wait() maps a plain death by signal to the same number, so
    // it is the saved key below that shows an orderly end.
    EXPECT_EQ(*status, 128 + c.sig) << game.log();
    // The store is opened anew from the folder after the process has ended, so the value must have
    // reached the disk.
    EXPECT_EQ(PreferenceStore::open((root_ / "data").string())->getInt("Cash"), 321);
  }
}

TEST_F(GameProcess, AStopSignalEndsAPlayedGameInAWindow) {
  // Skipped without a display, because the game here runs with no script and needs a real window.
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    Game game({"--data-dir", (root_ / "data").string()}, true);
    // The window is drawing once the renderer has said what it is.
    ASSERT_TRUE(game.waitForOutput("renderer:", 60, true)) << game.log();
    game.signal(sig);
    std::optional<int> status = game.wait(10);
    ASSERT_TRUE(status) << "still running 10 s after the signal";
    EXPECT_EQ(*status, 128 + sig) << game.log();
  }
}

}  // namespace
}  // namespace dv
