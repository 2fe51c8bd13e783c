/*
 * Gives the scene registry a builder function for each build index and name, and creates the
 * sound, ads, cross-promotion and turn-phone objects that outlast scene loads.
 */
#include "scenes/bootstrap.h"

#include "engine/core/world.h"
#include "scenes/ads_setup.h"
#include "scenes/cross_promo_panel.h"
#include "scenes/frontend_scenes.h"
#include "scenes/game_scene.h"
#include "scenes/sample_scene.h"
#include "scenes/sound_table.h"
#include "scenes/turn_phone_card.h"

namespace dv {

void registerGameScenes(SceneRegistry& registry) {
  // Builders are handed over as functions, not called: registering creates no scene objects, so it
  // needs no World.
  registry.add(0, "Splash", buildSplashScene);
  registry.add(1, "Main Menu", buildMenuScene);
  registry.add(2, "Garage", buildGarageScene);
  registry.add(farm::kGameSceneIndex, farm::kGameSceneName, farm::buildGameScene);
  registry.add(kSampleSceneIndex, "SampleScene", buildSampleScene);
}

void createRunLongObjects(World& world) {
  // Inside a build, so the managers see their tables when they are created.
  world.build([&] {
    world.createObject("AudioManager").addBehaviour<game::AudioManager>().sounds = gameSoundTable();
    createAdsManager(world);
    createCrossPromotion(world);
    createTurnPhoneCard(world);
  });
}

}  // namespace dv
