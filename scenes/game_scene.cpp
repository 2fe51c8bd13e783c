#include "scenes/game_scene.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/minimap/minimap.h"
#include "engine/physics/autopilot_route.h"
#include "engine/physics/layers.h"
#include "engine/physics/player_targets.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/tween/animator.h"
#include "engine/ui/image.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/camera/vehicle_camera.h"
#include "game/level/coin_manager.h"
#include "game/level/game_manager.h"
#include "game/level/minimap_frame.h"
#include "scenes/farm_terrain.h"
#include "scenes/farm_world.h"
#include "scenes/farmer.h"
#include "scenes/game_hud.h"
#include "scenes/level_content.h"
#include "scenes/level_layout.h"
#include "scenes/pause_when_away.h"
#include "scenes/rate_us_panel.h"
#include "scenes/sounds.h"
#include "scenes/speedometer.h"
#include "scenes/vehicle_camera_rig.h"
#include "scenes/vehicles.h"

namespace dv::farm {

namespace {

using game::GameManager;

AudioSource& sound(SceneObject& on, const char* clip, float volume, bool loop = false) {
  auto& s = on.addBehaviour<AudioSource>();
  s.clip = gameSound(clip);
  s.volume = volume;
  s.loop = loop;
  return s;
}

void lightTheFarm(World& w) {
  SceneObject& sun = w.createObject("Sun");
  // Late morning, from the south-east.
  sun.transform().setRotation(Quat::euler(48, -35, 0));
  sun.addBehaviour<Light>();
  // The default sky, ambient light and fog: set afresh, as the look outlives the scene before
  // (the garage's has no fog).
  w.service<RenderSettings>() = RenderSettings(w);
}

// The view behind the start popup: over the start marker, towards the goal.
void popupView(World& w, SceneObject& popup, const LevelLayout& level) {
  SceneObject& view = w.createObject("Popup View", &popup);
  Vec3 towards = (level.goal.centre - level.start);
  towards.y = 0;
  towards = towards.normalized();
  view.transform().setPosition(level.start - towards * 14 + Vec3{0, 9, 0});
  view.transform().lookAt(level.start + towards * 10);
  view.addBehaviour<Camera>().depth = -5;
}

// The intro: a slow flight over the farmyard with the cows' greeting.
SceneObject& introCut(World& w) {
  SceneObject& cut = w.createObject("CUT");
  SceneObject& cam = w.createObject("Intro Camera", &cut);
  cam.addBehaviour<Camera>().depth = 8;
  auto clip = std::make_shared<AnimationClip>();
  AnimationTrack fly;
  fly.target = "Intro Camera";
  const Vec3 from{2150, 80, 300}, to{2230, 70, 390};
  for (int c = 0; c < 3; ++c) fly.channels[c] = Curve::linear(0, from[c], 5, to[c]);
  AnimationTrack turn;
  turn.target = "Intro Camera";
  turn.property = AnimationTrack::Property::LocalRotation;
  turn.channels[0] = Curve::linear(0, 22, 5, 26);
  turn.channels[1] = Curve::linear(0, 35, 5, 60);
  clip->tracks = {fly, turn};
  cut.addBehaviour<Animator>().clip = clip;
  cut.setActive(false);
  return cut;
}

// The chase camera stands far enough back and high enough over the level's vehicle that the
// vehicle takes the lower part of the picture and the road ahead shows above it.
void followFromAfar(game::VehicleCamera& camera, VehicleModel model) {
  const VehicleModelSpec& sheet = vehicleSpec(model);
  // Fixed per model rather than fitted to its bounds, so the picture is the same every run.
  camera.TPSAutoFocus = false;
  camera.TPSDistance = sheet.chaseDistance;
  camera.TPSHeight = sheet.chaseHeight;
  camera.TPSOffsetY = 2.5f;
  camera.TPSPitchAngle = 0;
}

// What the console's player commands work on in the level this scene plays.
void supplyPlayerTargets(GameManager& gm, SceneObject& on) {
  int level = GameManager::currentLevel;
  const auto& layouts = levelLayouts();
  if (level < 0 || level >= static_cast<int>(layouts.size())) return;
  auto& targets = on.addBehaviour<PlayerTargets>();
  targets.body = gm.controlledBody();
  targets.start = gm.PlayerPositions[level];
  targets.guide = gm.ArrowPointer;
  SceneObject& root = *gm.LevelNumber[level];
  targets.goal = root.findChild("Goal");
  if (SceneObject* hazards = root.world().find("Hazards " + std::to_string(level + 1)))
    targets.failure = hazards->findChild("Fail");
  // Vehicles keep to a steady pace; the farmer's speed is his own.
  float cruise = GameManager::isVehicleLevel(level) ? (level >= 8 ? 45.0f : 32.0f) : 0.0f;
  targets.route = &root.addBehaviour<AutopilotRoute>(layouts[level].route, cruise);
}

}  // namespace

void buildGameScene(World& w) {
  lightTheFarm(w);
  buildFarm(w);

  // The controller comes first, so that it runs before the countdown in every frame.
  SceneObject& controller = w.createObject("GameManager");
  auto& gm = controller.addBehaviour<GameManager>();
  gm.BGMSound = &sound(controller, "LevelMusic", 1, true);
  gm.LevelCom = &sound(controller, "LevelComplete", 0.8f);
  gm.FailSound = &sound(controller, "LevelFailed", 1);
  gm.TimeOutttt = &sound(controller, "CountdownTick", 0.8f, true);
  gm.Cowsound = &sound(controller, "Moo", 1);
  gm.Clicksss = &sound(controller, "ClickSound", 1);
  controller.addBehaviour<PauseWhenAway>().gameManager = &gm;
  SceneObject& ambience = w.createObject("Ambience", &controller);
  sound(ambience, "Ambience", 0.6f, true).playOnStart = true;

  // The four vehicles, hidden until a level sets one up.
  const struct {
    VehicleModel model;
    const char* name;
  } fleet[] = {{VehicleModel::MilkTanker, "Milk Tanker"},
               {VehicleModel::Tractor, "Tractor"},
               {VehicleModel::Pickup, "Pickup"},
               {VehicleModel::DeliveryTruck, "Delivery Truck"}};
  const int homeLevel[] = {0, 7, 8, 9};
  int level = GameManager::currentLevel;
  const auto& layouts = levelLayouts();
  for (int i = 0; i < 4; ++i) {
    SceneObject& v = buildVehicle(w, fleet[i].model);
    v.setName(fleet[i].name);
    const LevelLayout& home = layouts[homeLevel[i]];
    v.transform().setPosition(home.start + Vec3{0, 0.3f, 0});
    v.transform().setRotation(Quat::euler(0, home.startYaw, 0));
    v.addBehaviour<game::PlayerManager>();
    v.setActive(false);
    gm.Vehicles.push_back(&v);
  }

  // The farmer and his camera.
  SceneObject& farmer = buildFarmer(w);
  farmer.setName("Characterl");
  farmer.addBehaviour<game::PlayerManager>();
  farmer.setActive(false);
  gm.Characterl = &farmer;
  SceneObject& farmerCamera = buildFarmerCamera(w, farmer);
  farmerCamera.setName("CamCharacterl");
  farmerCamera.setActive(false);
  gm.CamCharacterl = &farmerCamera;

  // The vehicle camera rig, looking past the farm's buildings and ground.
  SceneObject& rig = buildVehicleCameraRig(w, "vehicleCameraRig", layerMask({"Default"}));
  for (int i = 0; i < 4; ++i)
    if (gm.Vehicles[i] == gm.vehicleOf(level))
      if (auto* camera = rig.get<game::VehicleCamera>()) followFromAfar(*camera, fleet[i].model);
  rig.setActive(false);
  gm.vehicleCameraRig = &rig;

  gm.CUT = &introCut(w);

  SceneObject& arrow = buildGuidanceArrow(w);
  gm.ArrowPointer = &arrow;

  // The coin burst over the tanker at the goal; out of sight until then.
  SceneObject& burst = w.createObject("CoinsEffect");
  burst.transform().setPosition({0, -100, 0});
  gm.CoinsEffect = &burst;

  buildGameHud(w, gm, [&](SceneObject& driving) {
    if (auto* cam = rig.get<game::VehicleCamera>()) buildVehicleCameraControls(driving, *cam);
    if (SceneObject* vehicle = gm.vehicleOf(level))
      if (auto* controller = vehicle->get<VehicleController>())
        buildSpeedometer(driving, *controller);
  });
  // The minimap: a camera high above the player draws into the HUD's map.
  SceneObject& minimap = w.createObject("MiniMap");
  auto& map = minimap.addBehaviour<MinimapMap>();
  map.image = gm.minimapimage->findChild("Map")->get<Image>();
  map.viewSize = 70;
  minimap.addBehaviour<game::Minimap>();
  gm.MiniMap = &minimap;

  if (level >= 0 && level < static_cast<int>(layouts.size()))
    popupView(w, *gm.startPopup, layouts[level]);

  buildLevels(w, gm, arrow);
  supplyPlayerTargets(gm, controller);
  buildRateUsPanel(w);
}

}  // namespace dv::farm
