#include "app/game_app.h"

#include <unistd.h>

#include <chrono>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/console_ads.h"
#include "app/console_audio.h"
#include "app/console_camera.h"
#include "app/console_net.h"
#include "app/console_physics.h"
#include "app/console_platform.h"
#include "app/console_prefs.h"
#include "app/console_render.h"
#include "app/console_screen.h"
#include "app/console_tilt.h"
#include "app/console_ui.h"
#include "app/host_platform.h"
#include "app/script_input.h"
#include "engine/ads/house_ads_network.h"
#include "engine/ads/mediation_sdk.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "engine/net/http_client.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/app_lifecycle.h"
#include "engine/platform/platform.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/stop_signals.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_system.h"
#include "game/core/settings.h"
#include "scenes/bootstrap.h"
#include "scenes/graphics_setting.h"
#include "scenes/sounds.h"

#ifndef __EMSCRIPTEN__
#include "engine/audio/ahead_renderer.h"
#endif

namespace dv {

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;
// A windowed frame never counts for more than this, so a stall does not become a leap.
constexpr float kLongestFrame = 0.1f;
// A script file is read whole before it runs; a soak script is a few hundred kilobytes.
constexpr size_t kLongestScriptFile = 16 * 1024 * 1024;

double wallSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

GameApp::GameApp(Flags flags, const Settings& s) : flags_(std::move(flags)) {
  std::string dir = flags_.dataDir ? *flags_.dataDir : defaultDataDir();
  prefs_ = PreferenceStore::open(dir);
  setPrefs(prefs_.get());
  setSettings(s);

  registerGameScenes(world_.scenes());

  // Headless runs, and machines without a sound device, keep the null backend: sources still
  // advance in time and end as they would with a device, and no clip is ever rendered. With a
  // device the game's sounds render in the background from now on, while the window and GL
  // open, so that the first frames do not wait for the splash's ambience.
  AudioSystem& audio = world_.service<AudioSystem>();
  if (!flags_.headless) {
    std::string why;
    if (auto device = SdlAudioBackend::open(audio.mixer().sampleRate(), why)) {
      audio.setBackend(std::move(device));
#ifdef __EMSCRIPTEN__
      auto inOrder = gameSoundsInPlayOrder();
      soundsToRender_.assign(inOrder.rbegin(), inOrder.rend());
#else
      soundsAhead_ = std::make_unique<AheadRenderer>(gameSoundsInPlayOrder());
#endif
    } else {
      logWarning("no audio device (" + why + "); the game plays silently");
    }
  }

  // The window, or headless an offscreen context that draws only for screenshots.
  DisplayOptions screen;
  screen.headless = flags_.headless;
  // Loading GL costs more than the rest of a start: only a screenshot pays for it.
  screen.contextOnDemand = flags_.headless;
  screen.width = flags_.width;
  screen.height = flags_.height;
  // The command line's quality is for this run; the saved one is the player's.
  screen.quality = flags_.quality ? *parseQuality(*flags_.quality) : savedQuality();
  world_.service<Display>().open(screen);
  if (flags_.safeArea) setSafeArea(*flags_.safeArea);

  platformBackend_ = std::make_unique<HostPlatform>();
  platform().setBackend(platformBackend_.get(), !flags_.headless);
  platform().setStoreScheme(urlScheme(s.storeURL));
  platform().setPackageIdentifier(s.packageIdentifier);
  platform().setQuitHandler([this] { requestQuit(); });
  if (flags_.net) platform().setNetworkOverride(parseNetworkReach(*flags_.net));
  // The display's event pump comes first in the frame, so the input sees this frame's events,
  // and the UI after the input, so it sees this frame's presses.
  Display& display = world_.service<Display>();
  display.addEventHandler([this](const SDL_Event& e) { deliverSdlEvent(world_, e); });
  world_.service<Input>();
  world_.service<PhysicsWorld>();
  world_.service<HttpClient>();
  world_.service<AppLifecycle>();
  for (OverlayLayer* layer : world_.service<UiSystem>().overlays()) display.addOverlay(layer);
  // The house network serves the ads, filling unless told not to.
  if (auto* house = dynamic_cast<HouseAdsNetwork*>(&world_.service<MediationSdk>().network())) {
    house->setFill(flags_.ads.value_or("fill") != "nofill");
    house->setStoreAddress(s.storeURL);
  }
  if (!flags_.headless) {
    startGamepads();
    platform().keepScreenAwake(true);
  }
}

GameApp::~GameApp() {
  setPrefs(nullptr);
  for (OverlayLayer* layer : world_.service<UiSystem>().overlays())
    world_.service<Display>().removeOverlay(layer);
  platform().reset();
}

void GameApp::setSafeArea(const std::array<float, 4>& points) {
  const float s = world_.service<Display>().pixelsPerPoint();
  Screen::safeArea = {points[0] * s, points[1] * s, points[2] * s, points[3] * s};
}

void GameApp::startFirstScene() {
  if (flags_.scene) {
    if (!world_.scenes().resolve(*flags_.scene)) {
      logError("no scene " + *flags_.scene + "; starting with none");
      return;
    }
    world_.build([&] { createRunLongObjects(world_); });
    if (flags_.level) {
      const auto* type = InspectorRegistry::global().find("GameManager");
      auto it = type ? type->statics.find("currentLevel") : decltype(type->statics.end()){};
      if (type && it != type->statics.end())
        it->second.set(Value::integer(*flags_.level));
      else
        logWarning("--level given but this build has no level controller");
    }
    world_.loadSceneNow(*flags_.scene);
    return;
  }
  if (world_.scenes().byIndex(0)) world_.loadSceneNow("0");
}

void GameApp::runFrame() {
  if (stopSignal()) {
    quit_ = true;
    if (console_) console_->stop();
    return;
  }
  float dt = kHeadlessFrame;
  if (!flags_.headless) {
    double now = wallSeconds();
    // Pace a windowed game to 60 frames a second.
    double next = lastFrameReal_ + kHeadlessFrame;
    if (!kHostPacesFrames && lastFrameReal_ > 0 && now < next) {
      std::this_thread::sleep_for(std::chrono::duration<double>(next - now));
      now = wallSeconds();
    }
    dt = lastFrameReal_ > 0 ? static_cast<float>(now - lastFrameReal_) : kHeadlessFrame;
    if (dt > kLongestFrame) dt = kLongestFrame;
    lastFrameReal_ = now;
  }
  world_.step(dt);
  // Changes held back while another process locked the store go out once it lets go.
  prefs_->retryPendingWrites();
  renderNextSoundAhead();
}

void GameApp::renderNextSoundAhead() {
#ifdef __EMSCRIPTEN__
  while (!soundsToRender_.empty()) {
    std::shared_ptr<const AudioClip> clip = std::move(soundsToRender_.back());
    soundsToRender_.pop_back();
    if (clip && !clip->rendered()) {
      clip->pcm();
      return;
    }
  }
#endif
}

void GameApp::addConsolePaths(Console& console) {
  addPrefPaths(console);
  addRenderCommands(console);
  addAdsPaths(console);
  addUiCommands(console);
  addPlatformPaths(console);
  addAudioPaths(console);
  addNetPaths(console);
  addPhysicsPaths(console);
  addCameraPaths(console);
  addScreenCommands(console);
  addTiltCommands(console);
}

int GameApp::run() {
  if (!flags_.script) {
    startFirstScene();
    while (!quit_ && !world_.service<Display>().quitRequested()) runFrame();
    return 0;
  }
  Console console(*this, std::cout);
  std::optional<std::string> text;
  if (*flags_.script != "-") {
    std::string why;
    text = readFileLimited(*flags_.script, kLongestScriptFile, why);
    if (!text) {
      console.error("cannot read script " + *flags_.script + " (" + why + ")");
      return 1;
    }
  }
  startFirstScene();
  addConsolePaths(console);
  console_ = &console;
  std::istringstream file(text.value_or(""));
  ScriptInput stdinBuffer(STDIN_FILENO, [] { return stopSignal() != 0; });
  std::istream standardInput(&stdinBuffer);
  const int status = console.runScript(text ? static_cast<std::istream&>(file) : standardInput);
  console_ = nullptr;
  return status;
}

}  // namespace dv
