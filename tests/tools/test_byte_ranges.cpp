/*
 * Feeds Range header texts to answerRanges and compares the whole answer, kind and ranges
 * together, with the expected one. Ranges are inclusive at both ends and come back sorted, merged
 * and cut to the file's size.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/promo_server/byte_ranges.h"

namespace dv::promo {
namespace {

using Kind = RangeAnswer::Kind;

std::string repeated(const std::string& range, int times) {
  std::string header = "bytes=" + range;
  for (int i = 1; i < times; ++i) header += "," + range;
  return header;
}

TEST(ByteRanges, MergesCutsAndRefuses) {
  constexpr uint64_t kSize = 100;
  struct Case {
    std::string header;
    RangeAnswer answer;
  };
  // The limit counts ranges after merging: 2600 copies of 0- are one part and four separate bytes
  // are still parts, but a fifth turns the answer into Whole. In 0-9,10-19,5-12,-5 the first three
  // join as 0-19, and -5 means the last five bytes, 95-99.
  const Case cases[] = {
      {"bytes=10-19", {Kind::Parts, {{10, 19}}}},
      {"bytes=90-", {Kind::Parts, {{90, 99}}}},
      {"bytes=-10", {Kind::Parts, {{90, 99}}}},
      {"bytes=-500", {Kind::Parts, {{0, 99}}}},
      {"bytes=50-5000", {Kind::Parts, {{50, 99}}}},
      {"bytes=0-99999999999999999999999", {Kind::Parts, {{0, 99}}}},
      {"BYTES = 1-2", {Kind::Whole, {}}},
      {"Bytes=1-2", {Kind::Parts, {{1, 2}}}},
      {"bytes= 30-39 , 0-9,,", {Kind::Parts, {{0, 9}, {30, 39}}}},
      // Overlapping and adjacent ranges are one.
      {repeated("0-", 2600), {Kind::Parts, {{0, 99}}}},
      {"bytes=0-9,10-19,5-12,-5", {Kind::Parts, {{0, 19}, {95, 99}}}},
      {"bytes=0-0,2-2,4-4,6-6", {Kind::Parts, {{0, 0}, {2, 2}, {4, 4}, {6, 6}}}},
      // More than a few: the whole file.
      {"bytes=0-0,2-2,4-4,6-6,8-8", {Kind::Whole, {}}},
      {repeated("1-1,3-3,5-5,7-7,9-9", 500), {Kind::Whole, {}}},
      // Past the end.
      {"bytes=100-", {Kind::Unsatisfiable, {}}},
      {"bytes=-0", {Kind::Unsatisfiable, {}}},
      {"bytes=100-200,0-4", {Kind::Parts, {{0, 4}}}},
      // Not read: the whole file.
      {"", {Kind::Whole, {}}},
      {"bytes=", {Kind::Whole, {}}},
      {"items=0-1", {Kind::Whole, {}}},
      {"bytes=5-1", {Kind::Whole, {}}},
      {"bytes=-", {Kind::Whole, {}}},
      {"bytes=1-2,x", {Kind::Whole, {}}},
      {"bytes=+1-2", {Kind::Whole, {}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.header.substr(0, 60));
    EXPECT_EQ(answerRanges(k.header, kSize), k.answer);
  }
  // An empty file has no byte to give, so even a start of 0 is unsatisfiable.
  EXPECT_EQ(answerRanges("bytes=0-", 0).kind, Kind::Unsatisfiable);
  EXPECT_EQ(answerRanges("bytes=-1", 0).kind, Kind::Unsatisfiable);
}

}  // namespace
}  // namespace dv::promo
