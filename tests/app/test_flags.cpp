#include <gtest/gtest.h>

#include "app/flags.h"

namespace dv {
namespace {

TEST(Flags, ParsesEveryFlag) {
  std::string err;
  auto f = parseFlags({"--headless", "--script", "-", "--data-dir", "/tmp/x", "--settings",
                       "s.json", "--scene", "3", "--level", "7", "--net", "carrier", "--ads",
                       "nofill", "--size", "2400x1080", "--quality", "low"},
                      err);
  ASSERT_TRUE(f) << err;
  EXPECT_TRUE(f->headless);
  EXPECT_EQ(*f->script, "-");
  EXPECT_EQ(*f->scene, "3");
  EXPECT_EQ(*f->level, 7);
  EXPECT_EQ(*f->net, "carrier");
  EXPECT_EQ(*f->ads, "nofill");
  EXPECT_EQ(f->width, 2400);
  EXPECT_EQ(f->height, 1080);
  EXPECT_EQ(*f->quality, "low");
}

TEST(Flags, RefusesBadValues) {
  const std::vector<std::vector<std::string>> bad = {
      {"--level", "10"},      {"--level", "x"},      {"--net", "wifi"}, {"--ads", "maybe"},
      {"--size", "big"},      {"--size", "10x10"},   {"--script"},      {"--what"},
      {"--quality", "ultra"}, {"--quality", "High"}, {"--quality"},
  };
  for (const auto& args : bad) {
    std::string err;
    EXPECT_FALSE(parseFlags(args, err)) << args[0];
    EXPECT_FALSE(err.empty());
  }
}

}  // namespace
}  // namespace dv
