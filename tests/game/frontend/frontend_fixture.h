#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/platform/preference_store.h"
#include "engine/ui/button.h"
#include "game/core/audio_manager.h"
#include "game/frontend/vehicle_selection.h"
#include "game/level/game_manager.h"
#include "game/monetisation/ads_manager.h"

namespace dv::game {

// A fresh run for each test: an empty preference store, the platform without a backend, the
// listener at rest, the run's statics cleared, and a named sound player with a click.
struct FrontendTest : ::testing::Test {
  std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
  World world;
  AudioManager* audio = nullptr;

  FrontendTest() {
    setPrefs(store.get());
    platform().reset();
    AudioListener::volume = 1;
    AudioListener::paused = false;
    GameManager::currentLevel = 0;
    VehicleSelection::Goback = false;
    AudioManager::instance = nullptr;
    AdsManager::_instance = nullptr;
    world.build([&] {
      audio = &world.createObject("AudioManager").addBehaviour<AudioManager>();
      auto click = std::make_shared<AudioClip>();
      click->samples.assign(480, 0.1f);
      audio->sounds.push_back({"ClickSound", click});
    });
  }
  ~FrontendTest() override {
    AudioManager::instance = nullptr;
    AdsManager::_instance = nullptr;
    setPrefs(nullptr);
    platform().reset();
  }

  PreferenceStore& saved() { return *store; }
  int clicks() const { return audio->sounds[0].source->plays(); }

  SceneObject& object(std::string name, SceneObject* parent = nullptr) {
    return world.createObject(std::move(name), parent);
  }
  // An object with a button, as the scene makes them.
  SceneObject& buttonObject(std::string name, SceneObject* parent = nullptr) {
    SceneObject& o = object(std::move(name), parent);
    o.addBehaviour<Button>();
    return o;
  }
  static bool usable(const SceneObject* o) { return o->get<Button>()->interactable(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(1.0f / 60);
  }
  void run(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }

  // Scenes by build index whose builders make nothing, so that loads can be seen.
  void registerEmptyScenes(std::initializer_list<int> indices) {
    for (int i : indices) world.scenes().add(i, "scene " + std::to_string(i), [](World&) {});
  }
};

}  // namespace dv::game
