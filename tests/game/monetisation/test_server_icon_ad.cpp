/*
 * Runs a ServerIconAD keeper in a stepped world against test servers, from the list request
 * through filtering and place display to the download and decoding of icons. A test first sets the
 * list, the settings or the network state and then adds a panel, because an online keeper sends
 * its first request while the panel is being added. Frames then run until adsFetched is set, and
 * after that until the records become ready or iconFailed. Request counts, list hits and captured
 * log lines show what the keeper did on the way, including what it did not ask for.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/texture.h"
#include "game/monetisation/icon_limits.h"
#include "tests/game/monetisation/promo_test_world.h"
#include "tools/promo_server/promo_routes.h"

namespace dv::game {
namespace {

using namespace std::chrono_literals;

// Reduces the kept records to their package identifiers, so one comparison checks both which
// records stayed and their order.
std::vector<std::string> bundles(const ServerIconAD& s) {
  std::vector<std::string> out;
  for (const IconAd& ad : s.fetchedAds) out.push_back(ad.bundle_id);
  return out;
}

// Reads each object's own flag rather than its state in the scene, so places can be checked while
// the panel around them is still closed.
std::vector<bool> shown(const std::vector<SceneObject*>& objects) {
  std::vector<bool> out;
  for (auto* o : objects) out.push_back(o->activeSelf());
  return out;
}

// Log lines a test looks for.
struct LogCapture {
  // Static, so the sink can be a lambda without captures. Captures therefore share one buffer,
  // which the constructor empties; a test should hold one at a time.
  static inline std::vector<std::string> lines;
  LogCapture() {
    lines.clear();
    setLogSink([](LogLevel, const std::string& text) { lines.push_back(text); });
  }
  // Removes the sink, so lines logged by later tests no longer reach the buffer.
  ~LogCapture() { setLogSink(nullptr); }
  bool any(const std::string& part) const { return count(part) > 0; }
  // Counts lines that contain the text, not occurrences: a line holding it twice adds one.
  int count(const std::string& part) const {
    int n = 0;
    for (auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
  }
};

using ServerIconADTest = PromoTest;

TEST_F(ServerIconADTest, KeepsActiveOtherGamesInServerOrder) {
  setList({record(1, "com.dairyvalley.tractorrush", true, icon("1.png")),
           record(2, kOwnPackage, true, icon("2.png")),
           record(3, "com.dairyvalley.pumpkinpatch", false, icon("3.png")),
           record(4, "com.dairyvalley.sheepdash", true, icon("4.png"))});
  PromoPanel p = addPanel(4);
  // Until the list has arrived, no place is shown.
  EXPECT_EQ(shown(p.places), (std::vector<bool>{false, false, false, false}));
  ASSERT_TRUE(runUntil([&] { return p.keeper->adsFetched; }));
  EXPECT_EQ(bundles(*p.keeper),
            (std::vector<std::string>{"com.dairyvalley.tractorrush", "com.dairyvalley.sheepdash"}));
  EXPECT_EQ(shown(p.places), (std::vector<bool>{true, true, false, false}));
  ASSERT_TRUE(runUntil([&] { return p.keeper->fetchedAds[1].ready; }));
  for (const IconAd& ad : p.keeper->fetchedAds) {
    ASSERT_TRUE(ad.myTexture);
    EXPECT_EQ(ad.myTexture->width(), 8);
    EXPECT_EQ(ad.spriteRunTime.texture, ad.myTexture);
    EXPECT_EQ(ad.spriteRunTime.rect, Rect(0, 0, 8, 8));
    EXPECT_EQ(ad.spriteRunTime.pivot, Vec2(0.5f, 0.5f));
    EXPECT_EQ(ad.spriteRunTime.pixelsPerUnit, 100);
  }
  // One list request and one per kept icon; the dropped records' icons are never asked for.
  EXPECT_EQ(http.requestsSent(), 3);
  seconds(5);
  EXPECT_EQ(listHits, 1);  // fetched once per run
}

// Surplus places are hidden, while surplus records are kept as spares: with 5 records and 3 places
// all 5 stay in fetchedAds, though just 3 places show.
TEST_F(ServerIconADTest, PlacesShowForTheRecordsThereAre) {
  struct Case {
    int records, places;
    std::vector<bool> shown;
  };
  for (const Case& c :
       {Case{3, 5, {true, true, true, false, false}}, Case{5, 3, {true, true, true}}}) {
    SCOPED_TRACE(c.records);
    std::vector<std::string> list;
    for (int i = 0; i < c.records; ++i)
      list.push_back(
          record(i, "com.studio.game" + std::to_string(i), true, icon(std::to_string(i) + ".png")));
    setList(list);
    PromoPanel p = addPanel(c.places, "Panel" + std::to_string(c.records));
    ASSERT_TRUE(runUntil([&] { return p.keeper->adsFetched; }));
    EXPECT_EQ(p.keeper->fetchedAds.size(), static_cast<size_t>(c.records));
    EXPECT_EQ(shown(p.places), c.shown);
    EXPECT_FALSE(p.panel->activeSelf());  // stays closed until the player asks
    // The keeper is a single instance and a second one removes itself, so this one has to go
    // before the next case adds its own.
    p.keeper->object().destroy();
    frame();
  }
}

TEST_F(ServerIconADTest, AnEmptyListHidesThePanelAndTheIconsStopWaiting) {
  setList({});
  PromoPanel p = addPanel(2);
  // Opened by hand first, so that the check below sees the empty list close it.
  p.panel->setActive(true);
  ASSERT_TRUE(runUntil([&] { return p.keeper->adsFetched; }));
  EXPECT_TRUE(p.keeper->fetchedAds.empty());
  EXPECT_FALSE(p.panel->activeSelf());
  EXPECT_EQ(shown(p.places), (std::vector<bool>{false, false}));
  // With no records the button does nothing: the panel stays closed and the button that opens it
  // stays visible.
  p.keeper->MoreGamesClicked();
  EXPECT_FALSE(p.panel->activeSelf());
  EXPECT_TRUE(p.moreGames->activeSelf());

  // An icon shown anyway finds nothing at its index, stops waiting and stays hidden.
  p.panel->setActive(true);
  p.places[0]->setActive(true);
  seconds(3);
  EXPECT_EQ(p.icons[0]->runningSequences(), 0);
  EXPECT_FALSE(p.icons[0]->showingAd);
  EXPECT_FALSE(p.image(0).enabled());
}

// Four failures are followed by waits of 1, 2, 4 and 8 s, 15 s in total, and the fifth request
// succeeds. Each failure doubles retryDelay after its wait is set, so it ends at 16.
TEST_F(ServerIconADTest, AFailingServerIsAskedAgainAfterDoublingWaits) {
  LogCapture log;
  failuresLeft = 4;
  setList({record(1, "com.dairyvalley.sheepdash", true, icon("1.png"))});
  PromoPanel p = addPanel(1);
  // The first request has already gone out while the panel was added, so its time is recorded here
  // and the loop collects the four repeats.
  std::vector<double> sentAt = {Time::game};
  int sent = http.requestsSent();
  ASSERT_EQ(sent, 1);
  ASSERT_TRUE(runUntil(
      [&] {
        if (http.requestsSent() > sent) {
          sent = http.requestsSent();
          // Icon requests raise the same counter, so the address decides whether this one was for
          // the list.
          if (http.lastUrl() == settings().fetchURL) sentAt.push_back(Time::game);
        }
        return p.keeper->adsFetched;
      },
      40));
  ASSERT_EQ(sentAt.size(), 5u);
  // Each answer is seen one frame after it was asked for; then the wait runs.
  for (size_t i = 1; i < sentAt.size(); ++i)
    EXPECT_NEAR(sentAt[i] - sentAt[i - 1], (1 << (i - 1)) + 1.0 / 60, 0.02) << i;
  EXPECT_EQ(p.keeper->retryDelay, 16);
  EXPECT_EQ(p.keeper->waitTime, 1);  // only offline waits grow it
  EXPECT_EQ(bundles(*p.keeper), (std::vector<std::string>{"com.dairyvalley.sheepdash"}));
  EXPECT_TRUE(log.any("status 500"));
  EXPECT_TRUE(log.any("\"busy\""));
}

// Doubling 32 would give 64, which is cut to 60. One request at the start and one after each of
// the seven waits make 8; the last second leaves room for the frames in which answers are noticed.
TEST_F(ServerIconADTest, TheRetryWaitStopsGrowingAtAMinute) {
  failuresLeft = 1000;
  PromoPanel p = addPanel(1);
  seconds(1 + 2 + 4 + 8 + 16 + 32 + 60 + 1);
  EXPECT_EQ(p.keeper->retryDelay, 60);
  EXPECT_EQ(http.requestsSent(), 8);
  EXPECT_FALSE(p.keeper->adsFetched);
}

TEST_F(ServerIconADTest, AServerThatNeverAnswersTimesOutAndIsAskedAgain) {
  test::SilentServer silent;
  Settings s = settings();
  s.fetchURL = silent.url("/games.json");
  setSettings(s);
  // Short limits, in real time, so the test does not sit through the client's usual timeouts.
  http.setTimeouts(100ms, 300ms);
  PromoPanel p = addPanel(1);
  frame();
  EXPECT_EQ(http.requestsSent(), 1);
  // Long enough for the first retry wait of 1 s but not for the following one of 2 s, hence
  // exactly two requests.
  seconds(1.1);
  EXPECT_EQ(http.requestsSent(), 2);
  EXPECT_EQ(http.lastUrl(), silent.url("/games.json"));
  EXPECT_FALSE(p.keeper->adsFetched);
}

TEST_F(ServerIconADTest, AListOverTheSizeLimitFailsAndIsAskedAgain) {
  // The spaces alone fill the limit, so the two brackets put the body two bytes over it.
  setBody("[" + std::string(HttpClient::kListBodyLimit, ' ') + "]");
  PromoPanel p = addPanel(1);
  frame();
  // Replaced once the oversized answer has been handled, so the second request finds a list that
  // fits.
  setList({record(1, "com.dairyvalley.sheepdash", true, icon("1.png"))});
  EXPECT_FALSE(p.keeper->adsFetched);
  ASSERT_TRUE(runUntil([&] { return p.keeper->adsFetched; }));
  EXPECT_EQ(listHits, 2);
  EXPECT_EQ(p.keeper->fetchedAds.size(), 1u);
}

TEST_F(ServerIconADTest, AnUnreadableRecordIsSkippedAndTheRestIsUsed) {
  LogCapture log;
  // Cut at the braces, this body gives five pieces: a good record, one with an unquoted value, a
  // lone brace, this game's own record and another good one. The two bad pieces do not shift or
  // spoil their neighbours.
  setBody("[" + record(1, "com.dairyvalley.tractorrush", true, icon("1.png")) +
          ",{\"id\":2,\"bundle_id\":com.broken},}," + record(3, kOwnPackage, true, icon("3.png")) +
          "," + record(4, "com.dairyvalley.sheepdash", true, icon("4.png")) + "]");
  PromoPanel p = addPanel(3);
  ASSERT_TRUE(runUntil([&] { return p.keeper->adsFetched; }));
  EXPECT_EQ(bundles(*p.keeper),
            (std::vector<std::string>{"com.dairyvalley.tractorrush", "com.dairyvalley.sheepdash"}));
  EXPECT_EQ(shown(p.places), (std::vector<bool>{true, true, false}));
  // All the drops of one list share a single log line.
  EXPECT_EQ(log.count("cross-promotion list"), 1);
  EXPECT_TRUE(
      log.any("dropped 3 (2 not a JSON object, 1 this game), the first: piece 1 is not a "
              "JSON object, piece 2 is not a JSON object, piece 3 (record 3) is this game"));
}

// Each bad identifier sits in an otherwise valid, active record, so the identifier alone is the
// reason for dropping it.
TEST_F(ServerIconADTest, AMalformedBundleIdDropsItsRecord) {
  LogCapture log;
  std::vector<std::string> list;
  int id = 0;
  for (const char* bad :
       {"com.x&referrer=evil", "../../etc", "com.evil/path", "javascript:x", "com. spaced", ""}) {
    ++id;
    list.push_back(record(id, bad, true, icon(std::to_string(id) + ".png")));
  }
  list.push_back(record(++id, "com.dairyvalley.harbourhaul", true, icon("good.png")));
  setList(list);
  PromoPanel p = addPanel(2);
  ASSERT_TRUE(runUntil([&] { return p.keeper->adsFetched; }));
  EXPECT_EQ(bundles(*p.keeper), (std::vector<std::string>{"com.dairyvalley.harbourhaul"}));
  // Pieces are counted from zero while the record number is the id from the list, so piece 0 is
  // record 1.
  EXPECT_TRUE(
      log.any("dropped 6 (6 no package identifier), the first: piece 0 (record 1) has a "
              "bundle_id that is not a package identifier"));
  ASSERT_TRUE(runUntil([&] { return p.keeper->fetchedAds[0].ready; }));
  EXPECT_EQ(http.requestsSent(), 2);  // the list and the one kept icon
}

// The network returns at 20 s, inside the sixth wait, which runs from 15 to 21 s. The keeper looks
// at the network again when a wait ends, so the request leaves at 21 s and not at 20. A local
// network is enough to count as online.
TEST_F(ServerIconADTest, StartingOfflineTheRequestGoesOutAfterTheGrowingWaits) {
  platform().setNetworkOverride(NetworkReach::None);
  setList({record(1, "com.dairyvalley.sheepdash", true, icon("1.png"))});
  PromoPanel p = addPanel(1);
  std::vector<int> waits;
  double sentAt = -1;
  int lastWait = p.keeper->waitTime;
  while (Time::game < 30 && sentAt < 0) {
    // The small tolerance absorbs the rounding error of adding up many frame times.
    if (Time::game >= 20 - 1e-6) platform().setNetworkOverride(NetworkReach::LocalNetwork);
    frame();
    if (p.keeper->waitTime != lastWait) waits.push_back(lastWait = p.keeper->waitTime);
    if (http.requestsSent() > 0) sentAt = Time::game;
  }
  EXPECT_NEAR(sentAt, 21, 0.02);
  // Waits of 1, 2, 3, 4, 5 and 6 s, each growing the wait after it; online by the end of the
  // sixth.
  EXPECT_EQ(waits, (std::vector<int>{2, 3, 4, 5, 6, 7}));
  ASSERT_TRUE(runUntil([&] { return p.keeper->adsFetched; }));
}

// The second wait of 10 s shows the cap: without it the wait would have grown to 11. No request is
// sent while offline.
TEST_F(ServerIconADTest, OfflineWaitsStopGrowingAtTenSeconds) {
  platform().setNetworkOverride(NetworkReach::None);
  PromoPanel p = addPanel(1);
  seconds(1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10 + 10 + 0.5);
  EXPECT_EQ(p.keeper->waitTime, 10);
  EXPECT_EQ(http.requestsSent(), 0);
}

TEST_F(ServerIconADTest, TheStudiosServerFillsThePanel) {
  test::LoopbackServer studio;
  studio.server().set_keep_alive_max_count(1);  // no idle connection to wait out at the end
  studio.bind();
  promo::addPromoRoutes(studio.server());
  studio.start();
  Settings s = settings();
  s.fetchURL = studio.url("/games.json");
  // Has to come before the panel is added, since that already sends the request to fetchURL.
  setSettings(s);
  PromoPanel p = addPanel(5);
  // Waits for the list and then for each icon. A failed icon would never become ready, so it makes
  // this run out of time.
  ASSERT_TRUE(runUntil([&] {
    if (!p.keeper->adsFetched) return false;
    for (const IconAd& ad : p.keeper->fetchedAds)
      if (!ad.ready) return false;
    return true;
  }));
  EXPECT_EQ(bundles(*p.keeper),
            (std::vector<std::string>{"com.dairyvalley.tractorrush", "com.dairyvalley.orcharddays",
                                      "com.dairyvalley.sheepdash", "com.dairyvalley.harbourhaul"}));
  for (const IconAd& ad : p.keeper->fetchedAds) EXPECT_EQ(ad.myTexture->width(), promo::kIconSize);
  EXPECT_EQ(shown(p.places), (std::vector<bool>{true, true, true, true, false}));
}

// Makes n active games with ids from 0. The link is chosen by index, so a test can let icons be
// shared, slow or missing.
std::vector<std::string> games(int n, const std::function<std::string(int)>& link) {
  std::vector<std::string> list;
  for (int i = 0; i < n; ++i)
    list.push_back(record(i, "com.studio.game" + std::to_string(i), true, link(i)));
  return list;
}

// An icon is settled once it is ready or has failed. Waiting for ready alone would not end in the
// tests where some icons fail.
bool allSettled(const ServerIconAD& s) {
  if (!s.adsFetched) return false;
  for (const IconAd& ad : s.fetchedAds)
    if (!ad.ready && !ad.iconFailed) return false;
  return true;
}

// Five places and three spares keep records 0 to 7 of the twenty; the other twelve cost no icon
// request.
TEST_F(ServerIconADTest, OnlyThePlacesAndAFewSparesAreKeptAndEachIconAddressIsFetchedOnce) {
  // Twenty games, the first three sharing one icon.
  std::string shared = icon("shared.png");
  setList(games(20, [&](int i) { return i < 3 ? shared : icon(std::to_string(i) + ".png"); }));
  PromoPanel p = addPanel(5);
  ASSERT_TRUE(runUntil([&] { return allSettled(*p.keeper); }));
  ASSERT_EQ(p.keeper->fetchedAds.size(), 5 + ServerIconAD::kSpareRecords);
  EXPECT_EQ(p.keeper->fetchedAds.back().id, 7);
  for (const IconAd& ad : p.keeper->fetchedAds) EXPECT_TRUE(ad.ready) << ad.id;
  // Records with the same icon address share one texture object.
  EXPECT_EQ(p.keeper->fetchedAds[0].myTexture, p.keeper->fetchedAds[2].myTexture);
  // The list, one icon for the first three, one for each of the other five.
  EXPECT_EQ(http.requestsSent(), 1 + 1 + 5);
}

TEST_F(ServerIconADTest, AtMostFourIconsAreDownloadedAtOnce) {
  // Atomic because the handler runs on the server's threads, several at a time.
  std::atomic<int> inFlight{0}, most{0};
  server.server().Get(R"(/slow/(\d+)\.png)", [&](const httplib::Request&, httplib::Response& res) {
    int now = ++inFlight;
    // Raises the peak to now unless another thread has already stored a higher one. A failed
    // exchange reloads m, so the comparison is repeated with the current peak.
    for (int m = most; now > m && !most.compare_exchange_weak(m, now);) {
    }
    // Holding each answer for a moment makes the downloads overlap, so the peak can reach the
    // limit.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    res.set_content(test::pngFile(4, 4, test::solid(4, 4, 1, 2, 3)), "image/png");
    --inFlight;
  });
  setList(games(8, [&](int i) { return server.url("/slow/" + std::to_string(i) + ".png"); }));
  PromoPanel p = addPanel(5);
  ASSERT_TRUE(runUntil([&] { return allSettled(*p.keeper); }));
  for (const IconAd& ad : p.keeper->fetchedAds) EXPECT_TRUE(ad.ready) << ad.id;
  // Equality checks both sides: the limit is not exceeded, and it is really used.
  EXPECT_EQ(most, ServerIconAD::kMostIconDownloads);
  EXPECT_EQ(http.requestsSent(), 1 + 8);
}

// Icons 0 to 4 are missing, and records 5 and 6 share a good one. Places follow the records whose
// icons arrived, not the list index, so place 0 shows record 5 and place 1 shows record 6.
TEST_F(ServerIconADTest, PlacesAreFilledFromTheRecordsWhoseIconsCame) {
  LogCapture log;
  std::string good = icon("good.png");
  setList(games(7, [&](int i) {
    return i < 5 ? server.url("/files/missing" + std::to_string(i) + ".png") : good;
  }));
  PromoPanel p = addPanel(5);
  ASSERT_TRUE(runUntil([&] { return allSettled(*p.keeper); }));
  p.keeper->MoreGamesClicked();
  ASSERT_TRUE(runUntil([&] { return p.icons[0]->showingAd && p.icons[1]->showingAd; }, 3));
  // The places themselves stay active; it is the image on each unfilled one that stays off.
  EXPECT_EQ(shown(p.places), (std::vector<bool>{true, true, true, true, true}));
  for (size_t i = 2; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(p.image(i).enabled());
    EXPECT_EQ(p.icons[i]->runningSequences(), 0);  // no record will come for it
  }
  tapCentreOf(*p.places[1]);
  EXPECT_EQ(platform().lastLink(), std::string(kStore) + "com.studio.game6");
  EXPECT_TRUE(log.any("cross-promotion icon of record 0 failed (status 404"));
  // One download of the good icon serves both its records.
  EXPECT_EQ(http.requestsSent(), 1 + 5 + 1);
}

TEST_F(ServerIconADTest, TheDecodedIconsStayWithinTheirBudget) {
  // 1024 x 1024 pixels take 4 MiB each: four fit in the budget, the fifth and sixth do not.
  LogCapture log;
  std::string png = test::pngFile(1024, 1024, test::solid(1024, 1024, 9, 99, 199));
  setList(games(6, [&](int i) { return serve(std::to_string(i) + ".png", png); }));
  PromoPanel p = addPanel(5);
  ASSERT_TRUE(runUntil([&] { return allSettled(*p.keeper); }));
  std::vector<bool> ready;
  for (const IconAd& ad : p.keeper->fetchedAds) ready.push_back(ad.ready);
  // The budget is spent in list order, and an icon that no longer fits is marked as failed, which
  // is why allSettled still becomes true.
  EXPECT_EQ(ready, (std::vector<bool>{true, true, true, true, false, false}));
  static_assert(ServerIconAD::kIconPixelBudget == 4 * (1024 * 1024 * 4));
  // The limit in the message is what remains of the budget: four icons of 4 MiB use up all 16 MiB,
  // so 0 bytes are left for the fifth.
  EXPECT_TRUE(
      log.any("cross-promotion icon of record 4 refused: image of 1024x1024 pixels takes "
              "4194304 bytes, over the limit of 0"));
}

TEST_F(ServerIconADTest, AnIconIsDecodedAFewRowsAFrame) {
  std::string png = test::pngFile(512, 512, test::solid(512, 512, 9, 99, 199));
  setList({record(1, "com.dairyvalley.sheepdash", true, serve("big.png", png))});
  PromoPanel p = addPanel(1);
  ASSERT_TRUE(runUntil([&] { return p.keeper->adsFetched; }));
  frame();  // the icon arrives
  // Counts the frames spent decoding: ++frames is never zero here, so its negation is false and
  // the condition depends on ready alone.
  int frames = 0;
  ASSERT_TRUE(runUntil([&] { return p.keeper->fetchedAds[0].ready || !++frames; }));
  // The decoded image takes 512 x 512 x 4 = 1048576 bytes, and dividing by the bytes allowed per
  // frame gives the fewest frames it can take.
  EXPECT_GE(frames, 512 * 512 * 4 / kIconBytesDecodedPerFrame);
  EXPECT_EQ(p.keeper->fetchedAds[0].myTexture->width(), 512);
}

TEST_F(ServerIconADTest, AListOfNothingButBracesWritesOneLogLine) {
  LogCapture log;
  // The bracket brings the body to exactly the size limit, so it is still accepted. Its 262143
  // braces each end a piece, and without a shared log line each would write its own.
  setBody("[" + std::string(HttpClient::kListBodyLimit - 1, '}'));
  PromoPanel p = addPanel(5);
  ASSERT_TRUE(runUntil([&] { return p.keeper->adsFetched; }));
  EXPECT_TRUE(p.keeper->fetchedAds.empty());
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.any("dropped 262143 (262143 not a JSON object), the first: piece 0"));
}

}  // namespace
}  // namespace dv::game
