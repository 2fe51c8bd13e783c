/*
 * Opens a stereo float device and keeps it fed from a ring. framesToMix() asks for what brings the
 * ring back up to aheadFrames_, submit() writes the mix, and SDL calls pull() to drain it. While
 * playing() is false, held_ counts real time instead.
 */
#include "engine/audio/sdl_audio_backend.h"

#include <SDL.h>

#include <algorithm>

#ifdef __EMSCRIPTEN__
extern "C" int dv_web_audio_running();
#endif

namespace dv {

namespace {
// 50 ms ahead covers a late frame or two at 60 Hz; the device asks in ~11 ms pieces.
constexpr float kAheadSeconds = 0.05f;
constexpr int kDeviceFrames = 512;
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(int sampleRate, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // The callback needs the object's address before a device exists. With device 0 the destructor
  // does nothing, so a failed open shuts the subsystem down itself.
  auto backend = std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(0, sampleRate));
  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kDeviceFrames;
  want.callback = &SdlAudioBackend::pull;
  want.userdata = backend.get();
  SDL_AudioSpec have{};
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  backend->device_ = device;
  // SDL opens devices paused; the callback starts running here, with the object complete.
  SDL_PauseAudioDevice(device, 0);
  return backend;
}

// At 48000 Hz aheadFrames_ is 2400 and the ring asks for 19200 floats, rounded up to 32768.
// aheadFrames_ must stay declared before ring_, whose size uses it.
SdlAudioBackend::SdlAudioBackend(uint32_t device, int sampleRate)
    : device_(device),
      aheadFrames_(static_cast<int>(kAheadSeconds * sampleRate)),
      ring_(4 * 2 * static_cast<size_t>(aheadFrames_)),
      held_(sampleRate) {}

SdlAudioBackend::~SdlAudioBackend() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // waits for the callback to return
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::playing() {
#ifdef __EMSCRIPTEN__
  return dv_web_audio_running() != 0;
#else
  return true;
#endif
}

int SdlAudioBackend::framesToMix(float frameSeconds) {
  if (!playing()) return held_.framesToMix(frameSeconds);
  // The ring counts floats, two to a frame.
  int filled = static_cast<int>(ring_.filled() / 2);
  return std::max(0, aheadFrames_ - filled);
}

void SdlAudioBackend::submit(const float* interleaved, int frames) {
  ring_.write(interleaved, 2 * static_cast<size_t>(frames));
}

void SdlAudioBackend::pull(void* self, uint8_t* stream, int bytes) {
  auto* backend = static_cast<SdlAudioBackend*>(self);
  auto* out = reinterpret_cast<float*>(stream);
  size_t count = static_cast<size_t>(bytes) / sizeof(float);
  size_t got = backend->ring_.read(out, count);
  std::fill(out + got, out + count, 0.0f);
}

}  // namespace dv
