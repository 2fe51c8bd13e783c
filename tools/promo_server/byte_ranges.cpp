/*
 * Turns the text of a Range header into sorted, separate byte ranges within a file. answerRanges()
 * checks the unit, splits the rest at commas and has readRange() parse each piece, then sorts and
 * merges the results. One malformed piece discards the whole header, while a range outside the
 * file is merely left out.
 */
#include "tools/promo_server/byte_ranges.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <optional>

namespace dv::promo {

namespace {

// Stands for an absent number; number() stops one below it, so no parsed value can equal it.
constexpr uint64_t kNoNumber = std::numeric_limits<uint64_t>::max();

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Decimal digits as a number (past the largest, the largest); kNoNumber for no digits.
std::optional<uint64_t> number(std::string_view digits) {
  if (digits.empty()) return kNoNumber;
  uint64_t n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    uint64_t d = static_cast<uint64_t>(c - '0');
    // Tested before multiplying, so the sum cannot wrap; once at the cap, further digits keep it
    // there.
    n = n > (kNoNumber - 1 - d) / 10 ? kNoNumber - 1 : n * 10 + d;
  }
  return n;
}

// One range of the header ("a-b", "a-", "-n") within a file of `size` bytes: false when it is
// malformed; `into` is left empty when it lies outside the file.
bool readRange(std::string_view piece, uint64_t size, std::optional<ByteRange>& into) {
  // Splits at the first dash; a second one, as in "1-2-3", fails as a non-digit in the last
  // number.
  size_t dash = piece.find('-');
  if (dash == std::string_view::npos) return false;
  auto first = number(piece.substr(0, dash));
  auto last = number(piece.substr(dash + 1));
  if (!first || !last || (*first == kNoNumber && *last == kNoNumber)) return false;
  if (*first == kNoNumber) {  // the last n bytes
    // With size 1000, "-200" gives 800..999 and "-5000" gives 0..999. "-0" is well formed but
    // selects nothing.
    if (*last > 0 && size > 0) into = ByteRange{size - std::min(*last, size), size - 1};
    return true;
  }
  if (*last != kNoNumber && *last < *first) return false;
  // With size 1000, "900-" and "900-2000" both give 900..999. `*first < size` also means size is
  // at least 1, so size - 1 cannot wrap.
  if (*first < size) into = ByteRange{*first, std::min(*last, size - 1)};
  return true;
}

}  // namespace

RangeAnswer answerRanges(std::string_view header, uint64_t size) {
  header = trimmed(header);
  constexpr std::string_view kUnit = "bytes=";
  // The length check must come first, as std::equal reads kUnit.size() characters of the header.
  if (header.size() < kUnit.size() ||
      !std::equal(kUnit.begin(), kUnit.end(), header.begin(),
                  [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); }))
    return {};
  header.remove_prefix(kUnit.size());
  std::vector<ByteRange> ranges;
  bool any = false;
  while (true) {
    size_t comma = header.find(',');
    std::string_view piece = trimmed(header.substr(0, comma));
    if (!piece.empty()) {
      std::optional<ByteRange> range;
      if (!readRange(piece, size, range)) return {};
      if (range) ranges.push_back(*range);
      // Tells a header that names no range ("bytes=,") from one whose ranges all miss the file.
      any = true;
    }
    if (comma == std::string_view::npos) break;
    header.remove_prefix(comma + 1);
  }
  if (!any) return {};
  if (ranges.empty()) return {RangeAnswer::Kind::Unsatisfiable, {}};
  // In order of start, a range can touch only the last merged one.
  std::sort(ranges.begin(), ranges.end(),
            [](const ByteRange& a, const ByteRange& b) { return a.first < b.first; });
  std::vector<ByteRange> merged{ranges.front()};
  for (const ByteRange& r : ranges) {
    ByteRange& back = merged.back();
    // The + 1 joins neighbours: 0-99 and 100-199 become 0-199.
    if (r.first <= back.last + 1)
      back.last = std::max(back.last, r.last);
    else
      merged.push_back(r);
  }
  if (merged.size() > kMaxRanges) return {};
  return {RangeAnswer::Kind::Parts, std::move(merged)};
}

}  // namespace dv::promo
