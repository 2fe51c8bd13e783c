/*
 * Runs console scripts against a live promotion panel and compares the printed text exactly. The
 * fixture is both the promotion test world and the console's host, so an until command advances
 * the same frames that fetch the list and the icons.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/console.h"
#include "app/console_net.h"
#include "tests/game/monetisation/promo_test_world.h"

namespace dv::game {
namespace {

// PromoTest is the first base and so is built before console, which is handed this object as its
// host.
class PromoConsoleTest : public PromoTest, public ConsoleHost {
 protected:
  World& world() override { return PromoTest::world; }
  void runFrame() override { frame(); }

  std::ostringstream out;
  Console console{*this, out};

  PromoConsoleTest() { addNetPaths(console); }
  std::string run(const std::string& script) {
    // Emptied before each script so that run returns only that script's output.
    out.str("");
    std::istringstream in(script);
    console.runScript(in);
    return out.str();
  }
};

TEST_F(PromoConsoleTest, TheListAndTheRequestsCanBeReadAndWaitedFor) {
  setList({record(7, "com.dairyvalley.sheepdash", true, icon("7.png")),
           record(8, "com.dairyvalley.harbourhaul", true, icon("8.png"))});
  std::string before = run("print http.count\nprint http.last\n");
  EXPECT_EQ(before, "http.count = 0\nhttp.last = \"\"\n");
  addPanel(2);
  // Waiting for the list is not enough to read a texture, so the script waits again for the second
  // record's icon. The count of 3 is the list plus two icons, the second icon being the last
  // request.
  EXPECT_EQ(run("until ServerIconAD.adsFetched == true 5\n"
                "print ServerIconAD.fetchedAds.count\n"
                "print ServerIconAD.fetchedAds[1].bundle_id\n"
                "print ServerIconAD.waitTime\n"
                "until ServerIconAD.fetchedAds[1].ready == true 5\n"
                "print ServerIconAD.fetchedAds[1].myTexture\n"
                "print http.count\n"
                "print http.last\n"),
            "ServerIconAD.fetchedAds.count = 2\n"
            "ServerIconAD.fetchedAds[1].bundle_id = \"com.dairyvalley.harbourhaul\"\n"
            "ServerIconAD.waitTime = 1\n"
            "ServerIconAD.fetchedAds[1].myTexture = 8x8\n"
            "http.count = 3\n"
            "http.last = \"" +
                server.url("/files/8.png") + "\"\n");
  EXPECT_EQ(run("print http.nothing\n"), "error: no path http.nothing\n");
}

TEST_F(PromoConsoleTest, IconFieldsAnswerThroughTheirObjects) {
  setList({record(1, "com.dairyvalley.sheepdash", true, icon("1.png"))});
  PromoPanel p = addPanel(1);
  // An until whose condition comes true prints nothing, so empty output means that the list
  // arrived.
  EXPECT_EQ(run("until ServerIconAD.adsFetched == true 5\n"), "");
  // The click has to come after the list, as an empty panel does not open. It also hides the
  // button, which the last print confirms.
  p.keeper->MoreGamesClicked();
  EXPECT_EQ(run("until TSIconAds.showingAd == true 5\nprint TSIconAds.indexOfAd\n"
                "print ServerIconAD.moreGamesButton.active\n"),
            "TSIconAds.indexOfAd = 0\nServerIconAD.moreGamesButton.active = false\n");
}

}  // namespace
}  // namespace dv::game
