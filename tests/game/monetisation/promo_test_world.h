/*
 * Lets cross-promotion tests run the more-games panel against real HTTP answers. The constructor
 * sets up the routes, starts the server and points the game's settings at it; a test then writes
 * the list and the icon files, adds a panel and runs frames or taps. The panel code sees an
 * ordinary address, so fetching, failures and missing files take the same path as in the game.
 * Settings, platform state and the keeper's instance pointer are global, so the destructor clears
 * them again.
 */
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "game/core/settings.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/net/http_client.h"
#include "engine/platform/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_system.h"
#include "game/monetisation/server_icon_ad.h"
#include "game/monetisation/ts_icon_ads.h"
#include "tests/net/image_files.h"
#include "tests/net/loopback_server.h"

namespace dv::game {

constexpr const char* kOwnPackage = "com.dairyvalley.farm";
constexpr const char* kStore = "https://play.google.com/store/apps/details?id=";

// One record as the server writes it.
inline std::string record(int id, const std::string& bundle, bool active,
                          const std::string& imageLink) {
  // Nothing is escaped here, so the arguments must not contain quotes or backslashes. The icon's
  // address goes into image_link.
  return "{\"id\":" + std::to_string(id) + ",\"bundle_id\":\"" + bundle +
         "\",\"image_url\":\"\",\"active\":" + (active ? "true" : "false") + ",\"image_link\":\"" +
         imageLink + "\",\"hit_link\":\"\"}";
}

inline std::string listOf(const std::vector<std::string>& records) {
  std::string body = "[";
  // The comma goes before each record except the first, so no records give [] and two give [a,b].
  for (size_t i = 0; i < records.size(); ++i) body += (i ? "," : "") + records[i];
  return body + "]";
}

// The more-games panel as a scene builds it, on a canvas kept across loads.
struct PromoPanel {
  ServerIconAD* keeper = nullptr;
  SceneObject* panel = nullptr;
  SceneObject* moreGames = nullptr;
  // Places and icons run in parallel: entry i of both lists belongs to the same object.
  std::vector<SceneObject*> places;
  std::vector<TSIconAds*> icons;

  Image& image(size_t i) const { return *places[i]->get<Image>(); }
  Button& button(size_t i) const { return *places[i]->get<Button>(); }
};

// A world with the game's HTTP client, input and UI, and a real cross-promotion server on
// loopback whose answers the test writes. Each frame lets the requests in flight settle, so
// that an answer arrives between two frames.
class PromoTest : public ::testing::Test {
 protected:
  test::LoopbackServer server;
  World world;
  // These initialisers call the world, so they have to stay below it.
  HttpClient& http = world.service<HttpClient>();
  Input& input = world.service<Input>();
  UiSystem& ui = world.service<UiSystem>();

  std::mutex mutex;  // guards what the server's threads read below
  std::string listBody = "[]";
  int failuresLeft = 0;                      // the list answers 500 this many times first
  std::map<std::string, std::string> files;  // path -> body
  // Refused requests count too: one failure followed by one success reads 2.
  std::atomic<int> listHits{0};

  PromoTest() {
    server.server().Get("/games.json", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(mutex);
      ++listHits;
      // Each refusal uses up one failure, so a value of 2 gives two 500 answers and the third
      // request gets the list.
      if (failuresLeft > 0) {
        --failuresLeft;
        res.status = 500;
        res.set_content("busy", "text/plain");
        return;
      }
      res.set_content(listBody, "application/json");
    });
    server.server().Get(R"(/files/.*)",
                        [this](const httplib::Request& req, httplib::Response& res) {
                          std::lock_guard lock(mutex);
                          // The map is searched by the full path, including /files/; a name that
                          // was never served gives a 404 without further setup.
                          auto it = files.find(req.path);
                          if (it == files.end()) {
                            res.status = 404;
                            return;
                          }
                          res.set_content(it->second, "application/octet-stream");
                        });
    // The routes are in place before the server starts, and its address is asked for only
    // afterwards.
    server.start();
    Settings s;
    s.fetchURL = server.url("/games.json");
    s.packageIdentifier = kOwnPackage;
    s.storeURL = kStore;
    setSettings(s);
    platform().reset();
    platform().setNetworkOverride(NetworkReach::LocalNetwork);
    // The pointer is static and could still refer to a keeper from another test's world.
    ServerIconAD::serverAdInstance = nullptr;
  }
  ~PromoTest() override {
    platform().reset();
    setSettings(Settings{});
    ServerIconAD::serverAdInstance = nullptr;
  }

  void setBody(std::string body) {
    std::lock_guard lock(mutex);
    listBody = std::move(body);
  }
  void setList(const std::vector<std::string>& records) { setBody(listOf(records)); }
  // Serves a file; its absolute address.
  std::string serve(const std::string& name, std::string bytes) {
    std::lock_guard lock(mutex);
    // Serving a name again replaces the bytes behind the same address.
    files["/files/" + name] = std::move(bytes);
    return server.url("/files/" + name);
  }
  std::string icon(const std::string& name, int size = 8) {
    return serve(name, test::pngFile(size, size, test::solid(size, size, 40, 160, 90)));
  }

  PromoPanel addPanel(int places, const std::string& canvasName = "CrossPromotion") {
    PromoPanel p;
    world.build([&] {
      SceneObject& canvas = ui::canvas(world, canvasName).object();
      p.keeper = &canvas.addBehaviour<ServerIconAD>();
      // The buttons capture this pointer by value, because the local panel record is gone by the
      // time they are clicked.
      ServerIconAD* keeper = p.keeper;
      p.moreGames = &ui::button(canvas, "MoreGames", Layout::at({0.9f, 0.1f}, {0, 0}, {200, 80}),
                                Color::hex(0x3366CC), "MoreGamesClicked()",
                                [keeper] { keeper->MoreGamesClicked(); })
                         .object();
      p.panel = &ui::panel(canvas, "AdsPanel", Layout::fill(100)).object();
      ui::button(*p.panel, "Cancel", Layout::at({1, 1}, {-60, -60}, {80, 80}), Color::hex(0xCC3333),
                 "CancelMoreGames()", [keeper] { keeper->CancelMoreGames(); });
      for (int i = 0; i < places; ++i) {
        // Icons stand in a row 200 apart starting at -400, so five places run from -400 to 400,
        // centred on the panel.
        Image& img = ui::image(*p.panel, "Icon" + std::to_string(i),
                               Layout::at({0.5f, 0.5f}, {-400.0f + 200 * i, 0}, {160, 160}),
                               Color{1, 1, 1, 1});
        img.object().addBehaviour<Button>();
        auto& icon = img.object().addBehaviour<TSIconAds>();
        icon.indexOfAd = i;
        p.places.push_back(&img.object());
        p.icons.push_back(&icon);
      }
      // The links are set inside build(), so they are in place, and the panel is closed, before
      // the keeper starts.
      p.keeper->AdsPanel = p.panel;
      p.keeper->iconsPlacements = p.places;
      p.keeper->moreGamesButton = p.moreGames;
      p.panel->setActive(false);
    });
    return p;
  }

  void frame() {
    world.step(1.0f / 60);
    // These five seconds are real time for the server to answer, while the game clock has moved by
    // just 1/60 s.
    http.settle(std::chrono::seconds(5));
  }
  void seconds(double s) {
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) frame();
  }
  // Runs frames until the condition holds, at most `most` seconds of game time.
  template <class F>
  bool runUntil(F done, double most = 30) {
    // The condition is tested before each frame and once more after the last. One that already
    // holds costs no frame, and one met by the final frame still counts. The default of 30 s
    // allows 1800 frames.
    for (int i = 0; i < most * 60; ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }
  void tap(Vec2 at) {
    // Press and release go into separate frames, so the UI sees the finger down before it sees it
    // lifted.
    input.inject(InputEvent::touch(InputEvent::Type::TouchDown, 0, at));
    frame();
    input.inject(InputEvent::touch(InputEvent::Type::TouchUp, 0, at));
    frame();
  }
  // The object needs an Image, whose rectangle on screen gives the point to touch.
  void tapCentreOf(SceneObject& o) { tap(o.get<Image>()->screenRect().center()); }
};

}  // namespace dv::game
