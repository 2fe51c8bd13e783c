#include <cstdio>
#include <string>
#include <vector>

#include "app/flags.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto flags = dv::parseFlags(args, error);
  if (!flags) {
    std::fprintf(stderr, "dairy-valley: %s\n%s", error.c_str(), dv::usage().c_str());
    return 2;
  }
  dv::GameApp app(*flags);
  return app.run();
}
