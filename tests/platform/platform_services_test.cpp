/*
 * Checks the Platform service: which links it opens, what it asks of the operating system and what
 * it counts. Platform is one shared object, so the fixture resets it around each test and captures
 * log lines to see refusals. A RecordingBackend takes the system's place and notes the calls that
 * get through to it. Two tests at the end need no fixture: one covers the names of the network
 * states, the other how AppLifecycle turns window changes into pause events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/app_lifecycle.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_backend.h"

namespace dv {
namespace {

// The list outlives a single test, so SetUp has to clear it.
std::vector<std::string>& logged() {
  static std::vector<std::string> lines;
  return lines;
}

// Stands in for the operating system, to see what reaches it.
class RecordingBackend : public PlatformBackend {
 public:
  // Answers from a public member, which starts as LocalNetwork.
  NetworkReach networkReach() override { return reach; }
  bool openLink(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  void vibrate() override { ++vibrations; }
  void keepScreenAwake(bool awake) override { this->awake = awake; }

  NetworkReach reach = NetworkReach::LocalNetwork;
  std::vector<std::string> opened;
  int vibrations = 0;
  bool awake = false;
};

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    p.reset();
    logged().clear();
    setLogSink([](LogLevel, const std::string& line) { logged().push_back(line); });
  }
  void TearDown() override {
    // Without this the sink would go on collecting lines from tests that come later in the same
    // program.
    setLogSink(nullptr);
    p.reset();
  }
  Platform& p = platform();
};

TEST_F(PlatformTest, OnlyWebAndStoreLinksOpen) {
  // The market link in the table is accepted because of this setting.
  p.setStoreScheme("market");
  struct Case {
    const char* url;
    bool opens;
  };
  // Accepted links need a permitted scheme in either case, "//" and a host. Among the refused are
  // one that begins like a command-line option, one with an empty host, one without slashes, and
  // two with a space or a line break.
  const Case cases[] = {
      {"https://dairyvalley.example.com/privacy", true},
      {"http://127.0.0.1:8642/page", true},
      {"HTTPS://Example.com/", true},
      {"market://details?id=com.dairyvalley.farm", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"intent://details#Intent;end", false},
      {"-n https://example.com", false},
      {"https:///no-host", false},
      {"https:example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\nsecond-line", false},
      {"", false},
  };
  for (const auto& c : cases) {
    int before = p.linksOpened();
    // Cleared for each link, since a refusal must add exactly one line and an accepted link none.
    logged().clear();
    EXPECT_EQ(p.openLink(c.url), c.opens) << c.url;
    EXPECT_EQ(p.linksOpened(), before + (c.opens ? 1 : 0)) << c.url;
    if (c.opens) {
      // The link is kept just as it was given, capitals included.
      EXPECT_EQ(p.lastLink(), c.url);
      EXPECT_TRUE(logged().empty()) << c.url;
    } else {
      ASSERT_EQ(logged().size(), 1u) << c.url;
      EXPECT_NE(logged()[0].find("link refused"), std::string::npos) << logged()[0];
      // One refused link contains a line break; written unchanged, it would split the log entry in
      // two.
      EXPECT_EQ(logged()[0].find('\n'), std::string::npos);
    }
  }
}

TEST_F(PlatformTest, TheStoreSchemeIsRefusedUntilTheSettingsNameIt) {
  EXPECT_FALSE(p.openLink("market://details?id=x"));
  // The setting is written with a capital and the link without, so schemes are compared regardless
  // of case.
  p.setStoreScheme("Market");
  EXPECT_TRUE(p.openLink("market://details?id=x"));
}

TEST_F(PlatformTest, HeadlessRunsRecordLinksAndOpenNothing) {
  RecordingBackend os;
  // With false the backend is set but links are held back from it. openLink still returns true and
  // records the link, so callers behave as in a normal run.
  p.setBackend(&os, false);
  EXPECT_TRUE(p.openLink("https://example.com/a"));
  EXPECT_TRUE(os.opened.empty());
  EXPECT_EQ(p.lastLink(), "https://example.com/a");

  p.setBackend(&os, true);
  EXPECT_TRUE(p.openLink("https://example.com/b"));
  EXPECT_FALSE(p.openLink("ftp://example.com/c"));
  EXPECT_EQ(os.opened, std::vector<std::string>{"https://example.com/b"});
  // The links ending in a and b count, the second only having reached the backend; the refused ftp
  // link does not.
  EXPECT_EQ(p.linksOpened(), 2);
}

TEST_F(PlatformTest, NetworkOverrideWinsOverTheSystem) {
  EXPECT_EQ(p.networkReach(), NetworkReach::None);  // nothing to ask
  RecordingBackend os;
  p.setBackend(&os, false);
  // The false above holds back links, but the backend is still asked about the network.
  EXPECT_EQ(p.networkReach(), NetworkReach::LocalNetwork);
  p.setNetworkOverride(NetworkReach::Carrier);
  EXPECT_EQ(p.networkReach(), NetworkReach::Carrier);
  // None is an override like the others and means no network. Removing the override takes nullopt,
  // after which the backend's answer is used again.
  p.setNetworkOverride(NetworkReach::None);
  EXPECT_FALSE(p.reachable());
  p.setNetworkOverride(std::nullopt);
  EXPECT_TRUE(p.reachable());
}

TEST_F(PlatformTest, VibrationsAreCountedWithOrWithoutAnythingToVibrate) {
  p.vibrate();
  RecordingBackend os;
  p.setBackend(&os, false);
  p.vibrate();
  EXPECT_EQ(p.vibrations(), 2);
  // The first call came before there was a backend, so the platform counts two and the backend
  // one.
  EXPECT_EQ(os.vibrations, 1);
}

TEST_F(PlatformTest, QuitGoesToTheApplication) {
  int quits = 0;
  p.setQuitHandler([&] { ++quits; });
  p.quit();
  EXPECT_EQ(quits, 1);
}

TEST(NetworkReachNames, RoundTrip) {
  for (auto r : {NetworkReach::None, NetworkReach::Carrier, NetworkReach::LocalNetwork})
    EXPECT_EQ(parseNetworkReach(networkReachName(r)), r);
  // An unknown name gives nullopt, not None, so a typing mistake cannot pass for having no
  // network.
  EXPECT_EQ(parseNetworkReach("wifi"), std::nullopt);
}

class PauseRecorder : public Behaviour {
 public:
  void onAppPaused(bool paused) override { seen.push_back(paused); }
  std::vector<bool> seen;
};

// The application counts as paused while it is minimised or out of focus. Behaviours hear of it
// when that combined state changes, not on each separate call.
TEST(AppLifecycle, PauseAndResumeReachBehavioursOncePerChange) {
  World world;
  auto& rec = world.createObject("Listener").addBehaviour<PauseRecorder>();
  AppLifecycle& app = world.service<AppLifecycle>();
  app.setMinimised(true);
  app.setFocused(false);  // still paused: no second delivery
  app.setMinimised(false);
  // No longer minimised but still without focus, so the resume waits for setFocused(true).
  EXPECT_EQ(rec.seen, std::vector<bool>{true});
  app.setFocused(true);
  EXPECT_EQ(rec.seen, (std::vector<bool>{true, false}));
  EXPECT_FALSE(app.paused());
}

}  // namespace
}  // namespace dv
