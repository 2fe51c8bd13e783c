#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dv::promo {

// At most this many separate ranges are answered; a request for more gets the whole file.
constexpr size_t kMaxRanges = 4;

// Bytes first..last of a file, both included.
struct ByteRange {
  uint64_t first = 0;
  uint64_t last = 0;
  bool operator==(const ByteRange&) const = default;
};

// What a Range header asks of a file of `size` bytes: the ranges that start inside the file,
// cut at its end, sorted, with overlapping and adjacent ones merged. A header this server does
// not read (no "bytes=" unit, a malformed range) asks for the whole file, as does one that
// still names more than kMaxRanges ranges once merged; one whose ranges all start past the end
// is unsatisfiable.
struct RangeAnswer {
  enum class Kind { Whole, Parts, Unsatisfiable } kind = Kind::Whole;
  std::vector<ByteRange> parts;  // for Parts
  bool operator==(const RangeAnswer&) const = default;
};
RangeAnswer answerRanges(std::string_view header, uint64_t size);

}  // namespace dv::promo
