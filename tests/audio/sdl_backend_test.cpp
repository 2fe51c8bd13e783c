#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/core/world.h"

namespace dv {
namespace {

// SDL's disk driver is a real output device that writes what it is given to a file, at the
// pace of a sound card: the whole path from the mixer through the ring to the device thread.
// A deferred clip reaches the device as a rendered one does.
class SdlAudioBackendTest : public ::testing::TestWithParam<bool> {};

TEST_P(SdlAudioBackendTest, DeliversTheMixToTheDevice) {
  const auto file =
      std::filesystem::temp_directory_path() / ("dv_audio_" + std::to_string(::getpid()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);

  size_t written = 0;
  {
    World world;
    AudioSystem& audio = world.service<AudioSystem>();
    std::string why;
    auto device = SdlAudioBackend::open(audio.mixer().sampleRate(), why);
    ASSERT_TRUE(device) << why;
    audio.setBackend(std::move(device));

    AudioClip second;
    second.samples.assign(audio.mixer().sampleRate(), 0.25f);
    auto clip = GetParam() ? AudioClip::deferred("Level", second.frames(), second.sampleRate, 1,
                                                 [second] { return second; })
                           : std::make_shared<const AudioClip>(second);
    auto& source = world.createObject("Source").addBehaviour<AudioSource>();
    source.clip = clip;
    source.loop = true;
    source.play();

    // Keep the ring topped up, as frames would, until a fifth of a second has gone out.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
      world.step(1.0f / 60);
      std::error_code ec;
      written = std::filesystem::file_size(file, ec);
      if (!ec && written >= 48000 / 5 * 2 * sizeof(float)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");

  std::ifstream in(file, std::ios::binary);
  std::vector<float> samples(written / sizeof(float));
  in.read(reinterpret_cast<char*>(samples.data()), std::streamsize(samples.size() * sizeof(float)));
  std::filesystem::remove(file);
  ASSERT_GE(samples.size(), size_t(48000 / 5 * 2));
  // After the fade-in the device heard the clip on both sides.
  size_t steady = 0;
  for (float v : samples)
    if (std::fabs(v - 0.25f) < 1e-5f) ++steady;
  EXPECT_GT(steady, samples.size() / 2);
}

INSTANTIATE_TEST_SUITE_P(Clips, SdlAudioBackendTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Deferred" : "Rendered"; });

}  // namespace
}  // namespace dv
