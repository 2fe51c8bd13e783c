// libFuzzer target: any Range header, against a file of any size (the input's first two
// bytes), is read without trouble, and the ranges it gets lie inside the file, sorted, apart
// from one another and few.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tools/promo_server/byte_ranges.h"

namespace {
void check(bool holds) {
  if (!holds) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  uint64_t fileSize = data[0] | (uint64_t{data[1]} << 8);
  std::string_view header(reinterpret_cast<const char*>(data + 2), size - 2);
  dv::promo::RangeAnswer answer = dv::promo::answerRanges(header, fileSize);
  using Kind = dv::promo::RangeAnswer::Kind;
  if (answer.kind != Kind::Parts) {
    check(answer.parts.empty());
    return 0;
  }
  check(!answer.parts.empty() && answer.parts.size() <= dv::promo::kMaxRanges);
  for (size_t i = 0; i < answer.parts.size(); ++i) {
    const dv::promo::ByteRange& r = answer.parts[i];
    check(r.first <= r.last && r.last < fileSize);
    if (i > 0) check(r.first > answer.parts[i - 1].last + 1);
  }
  return 0;
}
