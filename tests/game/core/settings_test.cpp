/*
 * Writes small JSON files into a temporary directory, loads them into a Settings and checks the
 * returned bool, the fields and the captured log together. A file that parses to an object returns
 * true even when single entries are refused, and a refused entry leaves its field alone and logs
 * one line. A file that cannot be used at all returns false and leaves the caller's struct as it
 * was. The last test leaves files aside and covers the settings shared by the whole process.
 */
#include "game/core/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace dv {
namespace {

namespace fs = std::filesystem;

// The JSON texts below spell this value out again. Change both together, or the search in
// expectSecretNeverLogged looks for text that no input holds and passes for nothing.
constexpr const char* kSecret = "SECRET-7f3a9c";

// Kept in a function-local static because captureLog is a plain function with no object to hold
// state. The list outlives each test.
std::vector<std::string>& logged() {
  static std::vector<std::string> lines;
  return lines;
}

void captureLog(LogLevel, const std::string& text) {
  logged().push_back(text);
}

// A settings file written per test, and the log captured.
class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the six X characters, so this must be a writable array
    // and not a pointer to a literal.
    char name[] = "/tmp/dv-settings-test-XXXXXX";
    // On failure the assert leaves SetUp early and the test body is skipped, but TearDown still
    // runs, with root_ empty.
    ASSERT_NE(::mkdtemp(name), nullptr);
    root_ = name;
    logged().clear();
    setLogSink(captureLog);
  }
  void TearDown() override {
    setLogSink(nullptr);
    fs::remove_all(root_);
  }
  std::string write(const std::string& text) {
    const fs::path path = root_ / "settings.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader opens it. A second call in the same test overwrites the first file.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  // Passes on an empty log too, so callers also check how many lines there are.
  void expectSecretNeverLogged() const {
    for (const std::string& line : logged()) EXPECT_EQ(line.find(kSecret), std::string::npos);
  }

  fs::path root_;
};

TEST_F(SettingsFile, DefaultsAreUsableAsTheyStand) {
  const Settings defaults;
  EXPECT_FALSE(defaults.sdkKey.empty());
  EXPECT_FALSE(defaults.bannerID.empty());
  EXPECT_GE(defaults.bannerPosition, 0);
  EXPECT_LE(defaults.bannerPosition, 8);
  EXPECT_GE(defaults.RectBannerPosition, 0);
  EXPECT_LE(defaults.RectBannerPosition, 8);
  EXPECT_EQ(defaults.fetchURL, "http://127.0.0.1:8642/games.json");
  EXPECT_EQ(defaults.packageIdentifier, "com.dairyvalley.farm");

  // An empty object is a valid file that changes nothing.
  Settings loaded;
  EXPECT_TRUE(loadSettings(write("{}"), loaded));
  EXPECT_EQ(loaded, defaults);
  EXPECT_TRUE(logged().empty());
}

TEST_F(SettingsFile, EveryKeyOverridesItsDefault) {
  Settings s;
  // The values include both http and https addresses, a package name with an underscore and a
  // digit, and 0, the lowest position in the range.
  ASSERT_TRUE(loadSettings(write(R"({
    "sdkKey": "SECRET-7f3a9c", "bannerID": "b1", "rectBannerID": "r1",
    "interstitialID": "i1", "rewardedID": "v1", "appOpenID": "o1",
    "bannerPosition": 7, "RectBannerPosition": 0,
    "fetchURL": "https://promo.example.org/list.json",
    "storeURL": "https://store.example.org/app?id=",
    "packageIdentifier": "org.example.other_game2",
    "privacyPolicyURL": "http://example.org/privacy"
  })"),
                           s));
  EXPECT_EQ(s.sdkKey, kSecret);
  EXPECT_EQ(s.bannerID, "b1");
  EXPECT_EQ(s.rectBannerID, "r1");
  EXPECT_EQ(s.interstitialID, "i1");
  EXPECT_EQ(s.rewardedID, "v1");
  EXPECT_EQ(s.appOpenID, "o1");
  EXPECT_EQ(s.bannerPosition, 7);
  EXPECT_EQ(s.RectBannerPosition, 0);
  EXPECT_EQ(s.fetchURL, "https://promo.example.org/list.json");
  EXPECT_EQ(s.storeURL, "https://store.example.org/app?id=");
  EXPECT_EQ(s.packageIdentifier, "org.example.other_game2");
  EXPECT_EQ(s.privacyPolicyURL, "http://example.org/privacy");
  EXPECT_TRUE(logged().empty());
}

struct RejectedEntry {
  const char* json;
  const char* key;  // named in the one log line
};

// gtest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
// Without it a failure would print the raw bytes of two pointers.
void PrintTo(const RejectedEntry& e, std::ostream* os) {
  *os << e.json;
}

class RejectedEntries : public SettingsFile, public ::testing::WithParamInterface<RejectedEntry> {};

TEST_P(RejectedEntries, KeepTheDefaultWithOneLogLine) {
  Settings s;
  // A refused entry does not fail the load. Comparing the whole struct then shows that no other
  // field moved either.
  EXPECT_TRUE(loadSettings(write(GetParam().json), s));
  EXPECT_EQ(s, Settings{});
  ASSERT_EQ(logged().size(), 1u);
  EXPECT_NE(logged()[0].find(GetParam().key), std::string::npos) << logged()[0];
  expectSecretNeverLogged();
}

// Positions must be whole numbers from 0 to 8, so "3", 2.0, 9 and -1 are all refused, as is 2^64 -
// 1, which no signed 64-bit integer holds. Key names are case-sensitive: sdkkey counts as unknown.
// The storeURL row needs the j delimiter because its text contains a parenthesis followed by a
// quote, which would end a plain raw string.
const RejectedEntry kRejected[] = {
    {R"({"bannerPosition": "3"})", "bannerPosition"},
    {R"({"bannerPosition": 9})", "bannerPosition"},
    {R"({"RectBannerPosition": -1})", "RectBannerPosition"},
    {R"({"RectBannerPosition": 2.0})", "RectBannerPosition"},
    {R"({"bannerPosition": 18446744073709551615})", "bannerPosition"},
    {R"({"sdkKey": ["SECRET-7f3a9c"]})", "sdkKey"},
    {R"({"bannerID": null})", "bannerID"},
    {R"({"fetchURL": "file:///etc/passwd"})", "fetchURL"},
    {R"j({"storeURL": "javascript:alert(1)"})j", "storeURL"},
    {R"({"privacyPolicyURL": "https://a b"})", "privacyPolicyURL"},
    {R"({"packageIdentifier": "com.x&id=evil"})", "packageIdentifier"},
    {R"({"sdkkey": "SECRET-7f3a9c"})", "sdkkey"},
    {R"({"musicVolume": 0.5})", "musicVolume"},
};

INSTANTIATE_TEST_SUITE_P(WrongTypeRangeOrName, RejectedEntries, ::testing::ValuesIn(kRejected),
                         [](const auto& info) {
                           // gtest needs unique names, and several rows share a key, so the index
                           // is added: the first row becomes bannerPosition_0.
                           return std::string(info.param.key) + "_" + std::to_string(info.index);
                         });

TEST_F(SettingsFile, GoodEntriesApplyBesideBadOnes) {
  Settings s;
  EXPECT_TRUE(loadSettings(write(R"({"sdkKey": "SECRET-7f3a9c", "bannerPosition": 12,
                                     "appOpenID": "o2", "colour": "blue"})"),
                           s));
  EXPECT_EQ(s.sdkKey, kSecret);
  EXPECT_EQ(s.appOpenID, "o2");
  EXPECT_EQ(s.bannerPosition, Settings{}.bannerPosition);
  // One line for position 12, which is above 8, and one for the unknown key colour.
  EXPECT_EQ(logged().size(), 2u);
  expectSecretNeverLogged();
}

TEST_F(SettingsFile, UnusableFileKeepsEverythingWithOneLogLine) {
  const struct {
    const char* name;
    const char* text;  // nullptr: no file at all
  } cases[] = {
      {"missing", nullptr},
      {"invalid JSON", R"({"sdkKey": "SECRET-7f3a9c", )"},
      {"not an object", R"(["SECRET-7f3a9c"])"},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is cleared per case because each one expects exactly one line of its own.
    logged().clear();
    // write() uses another file name, so absent.json never exists, whatever the order of the
    // cases.
    const std::string path = c.text ? write(c.text) : (root_ / "absent.json").string();
    Settings s;
    // A value that differs from the default tells keeping the caller's fields apart from resetting
    // them.
    s.bannerID = "kept";
    EXPECT_FALSE(loadSettings(path, s));
    EXPECT_EQ(s.bannerID, "kept");
    EXPECT_EQ(logged().size(), 1u);
    expectSecretNeverLogged();
  }
}

TEST(ProcessSettings, StartAsDefaultsAndTakeWhatIsSet) {
  // Holds only while every earlier test in the process has put the defaults back.
  EXPECT_EQ(settings(), Settings{});
  Settings changed;
  changed.fetchURL = "http://127.0.0.1:9000/list.json";
  setSettings(changed);
  EXPECT_EQ(settings().fetchURL, changed.fetchURL);
  // Restores the shared settings for the tests that follow.
  setSettings(Settings{});
}

}  // namespace
}  // namespace dv
