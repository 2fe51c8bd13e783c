// The game in a web page: the browser calls each frame, the data folder lives in the
// browser's storage, and the flags come from the page (index.html passes its address's
// `arg` parameters).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "app/flags.h"
#include "app/game_app.h"
#include "app/page_console.h"
#include "engine/input/input.h"
#include "engine/input/tilt.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/web/web_storage.h"
#include "game/core/settings.h"

extern "C" int dv_web_page_folder(char* into, int capacity);

// The page shows what the game printed in place of the game (page.js).
EM_JS(void, tellPageRefused, (), { Module.dairyValleyRefused(); });

namespace {

constexpr const char* kStorageDir = "/storage";

std::unique_ptr<dv::WebStorage> storage;
std::unique_ptr<dv::GameApp> app;
std::unique_ptr<dv::PageConsole> pageConsole;
dv::Flags flags;
dv::Settings settings;

// The cross-promotion list comes from beside the page (the build writes it there), wherever
// the page was opened.
void takeListFromPageFolder() {
  char folder[2048];
  if (dv_web_page_folder(folder, sizeof folder))
    settings.fetchURL = std::string(folder) + "games.json";
}

void frame();

// The browser stops calling frames as soon as the page is hidden: one more frame delivers the
// window's hidden event (queued by SDL's handler, which runs before this one), so the game
// pauses then rather than when the page is shown again.
EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (event->hidden) frame();
  return EM_FALSE;
}

void frame() {
  if (!app) {
    // Saved keys are read once at start: wait until the browser has handed back its copy.
    if (!storage->loaded()) return;
    app = std::make_unique<dv::GameApp>(flags, settings);
    app->startFirstScene();
    pageConsole = std::make_unique<dv::PageConsole>(*app);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibilityChange);
  }
  // The page's console lines run up to the frame they wait for; this frame is theirs too.
  pageConsole->beforeFrame();
  app->runFrame();
  pageConsole->afterFrame();
  storage->flushAfterFrame(dv::prefs().fileWrites());
}

}  // namespace

// The page's word that the screen's safe-area insets changed (a phone turned), in CSS pixels;
// values out of the flag's range are ignored.
extern "C" EMSCRIPTEN_KEEPALIVE void dv_set_safe_area(double left, double top, double right,
                                                      double bottom) {
  std::array<float, 4> points{};
  const double given[] = {left, top, right, bottom};
  for (size_t i = 0; i < points.size(); ++i) {
    if (!(given[i] >= 0 && given[i] <= 8192)) return;
    points[i] = static_cast<float>(given[i]);
  }
  if (app)
    app->setSafeArea(points);
  else
    flags.safeArea = points;
}

// The page's word of the device's orientation (tilt.js): the browser's beta and gamma angles
// and how far the screen is turned, in degrees. Readings out of their ranges are ignored.
extern "C" EMSCRIPTEN_KEEPALIVE void dv_set_tilt(double beta, double gamma, double screen) {
  if (!app || !(beta >= -180 && beta <= 180) || !(gamma >= -90 && gamma <= 90)) return;
  if (!(screen >= 0 && screen < 360)) return;
  const float roll =
      dv::screenRoll(dv::upFromOrientation(static_cast<float>(beta), static_cast<float>(gamma)),
                     static_cast<int>(screen));
  app->world().service<dv::Input>().inject(dv::InputEvent::tilt(roll));
}

// The player refused the page the orientation events.
extern "C" EMSCRIPTEN_KEEPALIVE void dv_tilt_refused() {
  if (app) app->world().service<dv::Input>().inject(dv::InputEvent::tiltRefused());
}

int main(int argc, char** argv) {
  int status = 0;
  auto parsed = dv::startupFlags({argv + 1, argv + argc}, settings, status);
  if (!parsed) {
    std::fflush(stdout);
    std::fflush(stderr);
    tellPageRefused();
    return status;
  }
  flags = *parsed;
  if (!flags.settings) takeListFromPageFolder();
  if (!flags.dataDir) flags.dataDir = std::string(kStorageDir) + "/dairy-valley";
  storage = std::make_unique<dv::WebStorage>(kStorageDir);
  emscripten_set_main_loop(frame, 0, false);
  return 0;
}
