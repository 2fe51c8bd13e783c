// Process start to the first frame, headless (target under 100 ms): the game binary runs a
// script of one frame and quits. The same with a screenshot after that frame shows what the
// first picture costs on top (GL opens for it).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

extern char** environ;

namespace {

void runScript(benchmark::State& state, const std::string& commands) {
  char dir[] = "/tmp/dv-bench-XXXXXX";
  if (!mkdtemp(dir)) {
    state.SkipWithError("no temp folder");
    return;
  }
  std::string script = std::string(dir) + "/one.dvs";
  if (FILE* f = std::fopen(script.c_str(), "w")) {
    std::fputs(commands.c_str(), f);
    std::fclose(f);
  }
  std::string data = std::string(dir) + "/data";
  for (auto _ : state) {
    const char* argv[] = {DV_GAME_BINARY, "--headless",   "--data-dir", data.c_str(),
                          "--script",     script.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    if (posix_spawn(&pid, DV_GAME_BINARY, &actions, nullptr, const_cast<char**>(argv), environ)) {
      state.SkipWithError("cannot start the game");
      break;
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the game failed");
      break;
    }
  }
  std::filesystem::remove_all(dir);
}

void BM_StartToFirstFrame(benchmark::State& state) {
  runScript(state, "frames 1\n");
}
// Five runs of twenty starts: the median is the figure to read.
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5);

void BM_StartToFirstScreenshot(benchmark::State& state) {
  const std::string shot = std::filesystem::temp_directory_path() /
                           ("dv-bench-shot-" + std::to_string(::getpid()) + ".png");
  runScript(state, "frames 1\nscreenshot " + shot + "\n");
  std::filesystem::remove(shot);
}
BENCHMARK(BM_StartToFirstScreenshot)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
