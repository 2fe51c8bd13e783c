/*
 * Checks the command line in its two stages. parseFlags turns the arguments into a set of flags,
 * or returns nothing and fills in an error text. checkSceneFlags then compares the scene and level
 * with the registered scenes, which the parser does not know. The help flag is a successful parse
 * that sets a mark, and the usage text is checked separately.
 */
#include <gtest/gtest.h>

#include "app/flags.h"
#include "engine/core/scene_registry.h"
#include "scenes/bootstrap.h"

namespace dv {
namespace {

TEST(Flags, ParsesEveryFlag) {
  std::string err;
  // One call mixes a flag that takes no value with flags that do, so a value taken by the wrong
  // flag would shift all the rest. A lone "-" is accepted as the script's value and not taken for
  // a flag.
  auto f = parseFlags(
      {"--headless", "--script",    "-",           "--data-dir", "/tmp/x",    "--settings",
       "s.json",     "--scene",     "3",           "--level",    "7",         "--net",
       "carrier",    "--ads",       "nofill",      "--size",     "2400x1080", "--quality",
       "low",        "--safe-area", "47,0,47.5,21"},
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
  EXPECT_EQ(*f->safeArea, (std::array<float, 4>{47, 0, 47.5f, 21}));
}

TEST(Flags, RefusesBadValues) {
  // Sizes must be plain digits on both sides of the x. 4294967360 is 2^32 + 64 and would pass for
  // 64 if it were cut to 32 bits, and 4294967296 would become 0. A safe area needs exactly four
  // finite numbers within range, with no blanks or units.
  const std::vector<std::vector<std::string>> bad = {
      {"--level", "10"},
      {"--level", "x"},
      {"--net", "wifi"},
      {"--ads", "maybe"},
      {"--size", "big"},
      {"--size", "10x10"},
      {"--script"},
      {"--what"},
      {"--size", "4294967360x720"},
      {"--size", "1280x4294967296"},
      {"--size", "-1280x720"},
      {"--size", "+1280x720"},
      {"--size", "1280x720x"},
      {"--size", "1280x"},
      {"--size", "x720"},
      {"--size", " 1280x720"},
      {"--size", "0001280x720"},
      {"--level", "99999999999999999999"},
      {"--quality", "ultra"},
      {"--quality", "High"},
      {"--quality"},
      {"--safe-area"},
      {"--safe-area", "47,0,47"},
      {"--safe-area", "47,0,47,0,0"},
      {"--safe-area", "47,,47,0"},
      {"--safe-area", "47,0,47,"},
      {"--safe-area", "-1,0,0,0"},
      {"--safe-area", "8193,0,0,0"},
      {"--safe-area", "nan,0,0,0"},
      {"--safe-area", "inf,0,0,0"},
      {"--safe-area", "47 ,0,47,0"},
      {"--safe-area", " 47,0,47,0"},
      {"--safe-area", "47px,0,47,0"},
      {"--safe-area", "1111111111111,0,0,0"},
  };
  for (const auto& args : bad) {
    std::string err;
    EXPECT_FALSE(parseFlags(args, err)) << args[0];
    // A refusal must say why, since the caller has only this text to show.
    EXPECT_FALSE(err.empty());
  }
}

TEST(Flags, HelpAsksForTheUsageWhichExplainsEveryFlag) {
  for (const char* help : {"--help", "-h"}) {
    std::string err;
    auto f = parseFlags({"--headless", help}, err);
    ASSERT_TRUE(f) << err;
    EXPECT_TRUE(f->help);
  }
  for (const char* flag : {"--headless", "--script", "--data-dir", "--settings", "--scene",
                           "--level", "--net", "--ads", "--size", "--safe-area", "--help"}) {
    // Each flag starts a line of its own in the explanations.
    EXPECT_NE(usage().find("\n  " + std::string(flag)), std::string::npos) << flag;
  }
  EXPECT_NE(usage().find("--help, -h"), std::string::npos);
}

TEST(Flags, SceneAndLevelMustFitTheGamesScenes) {
  SceneRegistry scenes;
  registerGameScenes(scenes);
  // `ok` is the verdict of the scene check, not of the parser. A scene may be given by number or
  // by name, and a level is accepted only with the game scene, as 3 or as "Game Scene".
  const struct {
    std::vector<std::string> args;
    bool ok;
  } cases[] = {
      {{}, true},
      {{"--scene", "1"}, true},
      {{"--scene", "Main Menu"}, true},
      {{"--scene", "3", "--level", "4"}, true},
      {{"--scene", "Game Scene", "--level", "4"}, true},
      {{"--scene", "nonsense"}, false},
      {{"--scene", "42"}, false},
      {{"--level", "4"}, false},
      {{"--scene", "1", "--level", "4"}, false},
  };
  for (const auto& c : cases) {
    std::string err;
    auto f = parseFlags(c.args, err);
    // Parsing succeeds even for the refused cases: "nonsense" and 42 are well-formed values that
    // merely match no scene.
    ASSERT_TRUE(f) << err;
    EXPECT_EQ(checkSceneFlags(*f, scenes, err), c.ok) << ::testing::PrintToString(c.args);
    if (!c.ok) EXPECT_FALSE(err.empty());
  }
}

}  // namespace
}  // namespace dv
