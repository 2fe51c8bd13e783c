// Renders the game's sounds to WAV files so they can be heard and measured outside the game:
//   render-sounds DIR [NAME...]
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "scenes/sounds.h"
#include "tools/render_sounds/wav_file.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: render-sounds DIR [NAME...]\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::vector<std::string> names;
  for (int i = 2; i < argc; ++i) names.push_back(argv[i]);
  if (names.empty())
    for (auto n : dv::gameSoundNames()) names.emplace_back(n);

  int status = 0;
  for (const auto& name : names) {
    auto clip = dv::gameSound(name);
    if (!clip) {
      std::fprintf(stderr, "no sound named %s\n", name.c_str());
      status = 1;
      continue;
    }
    // The clip renders its samples when they are first read.
    auto start = std::chrono::steady_clock::now();
    clip->pcm();
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    int clipped = 0;
    std::string error;
    // Names are the game's own fixed names, never a path.
    if (!dv::writeWav((dir / (name + ".wav")).string(), *clip, clipped, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      status = 1;
      continue;
    }
    std::printf("%-14s %6.2f s  %d ch  made in %6.1f ms%s\n", name.c_str(), clip->seconds(),
                clip->channels, ms, clipped ? "  CLIPPED" : "");
  }
  return status;
}
