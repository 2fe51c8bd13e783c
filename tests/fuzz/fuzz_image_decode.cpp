// libFuzzer target: any body an icon address might send is decoded or refused without
// trouble, a slice of rows a step as the game does it, within the game's own limits, and a
// decoded image is whole. run_fuzz lets inputs grow to the game's file limit and makes a slow
// or bloated input a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/net/image_decode.h"
#include "game/monetisation/icon_limits.h"

namespace {
void check(bool holds) {
  if (!holds) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dv::game;
  dv::ImageDecoder decoder(std::string(reinterpret_cast<const char*>(data), size), kIconLimits);
  const size_t mostPixelBytes = size_t(kIconLimits.maxWidth) * kIconLimits.maxHeight * 4;
  size_t steps = 0;
  while (!decoder.step(kIconBytesDecodedPerFrame)) {
    ++steps;
    // The header, then slices of rows: never more steps than the largest image has slices.
    check(steps <= 1 + mostPixelBytes / kIconBytesDecodedPerFrame);
  }
  check(decoder.bytesRead() <= size);
  auto image = decoder.take();
  if (!image) {
    check(!decoder.why().empty());
    return 0;
  }
  check(image->width > 0 && image->width <= kIconLimits.maxWidth);
  check(image->height > 0 && image->height <= kIconLimits.maxHeight);
  check(image->rgba.size() == static_cast<size_t>(image->width) * image->height * 4);
  return 0;
}
