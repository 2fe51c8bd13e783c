/*
 * Writes a clip as a 44-byte WAV header followed by its samples, limited to -1..1 and scaled to 16
 * bits. The two put helpers send the low byte first, as WAV requires, whatever the machine's own
 * byte order.
 */
#include "tools/render_sounds/wav_file.h"

#include <cmath>
#include <cstdint>
#include <fstream>

namespace dv {

namespace {
void put16(std::ofstream& out, uint16_t v) {
  char b[2] = {char(v & 0xff), char(v >> 8)};
  out.write(b, 2);
}
void put32(std::ofstream& out, uint32_t v) {
  put16(out, uint16_t(v & 0xffff));
  put16(out, uint16_t(v >> 16));
}
}  // namespace

bool writeWav(const std::string& path, const AudioClip& clip, int& clipped, std::string& error) {
  std::ofstream out(path, std::ios::binary);
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  const uint32_t dataBytes = uint32_t(clip.pcm().size() * 2);
  const uint16_t channels = uint16_t(clip.channels);
  out.write("RIFF", 4);
  // 36 is the rest of the header after this field: 4 for WAVE, 24 for the format chunk, 8 for the
  // data chunk's head.
  put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // integer PCM
  put16(out, channels);
  put32(out, uint32_t(clip.sampleRate));
  put32(out, uint32_t(clip.sampleRate) * channels * 2);
  put16(out, uint16_t(channels * 2));
  put16(out, 16);
  out.write("data", 4);
  put32(out, dataBytes);
  clipped = 0;
  for (float s : clip.pcm()) {
    if (s > 1 || s < -1) ++clipped;
    float c = s > 1 ? 1 : (s < -1 ? -1 : s);
    // 1 becomes 32767 and -1 becomes -32767.
    put16(out, uint16_t(int16_t(std::lrint(c * 32767))));
  }
  if (!out) {
    error = "write failed for " + path;
    return false;
  }
  return true;
}

}  // namespace dv
