#pragma once

#include <string>
#include <vector>

#include "engine/math/vec.h"

namespace dv::farm {

// A camera placement: where it stands and what it looks at.
struct CameraShot {
  Vec3 position;
  Vec3 lookAt;
};

struct Volume {
  Vec3 centre;
  Vec3 size;
  std::string what;  // a failure volume: what the failed panel says went wrong in it
};

// One level of the farm: where the player starts, the goal, the way there, where leaving
// the task fails, the coins along the route and the finale's cameras.
struct LevelLayout {
  std::string task;           // the start popup's text
  std::string taskLine;       // the HUD's one-line reminder of it
  Vec3 start;                 // on the ground
  float startYaw = 0;         // degrees, 0 faces +z
  Volume goal;                // the goal volume, standing on the ground
  std::vector<Vec3> route;    // waypoints from the start to the goal's centre
  Vec3 arrival;               // level, along the route's last stretch into the goal
  std::vector<Volume> fails;  // failure volumes
  std::vector<Vec3> coins;
  bool driven = false;  // played in a vehicle (as the level controller decides)
  Vec3 walkDummy;       // where the farmer's figure starts its walk in the finale
  Vec3 walkTowards;     // the way it walks
  bool hasCamOn = false;
  CameraShot camOn;     // the figure walking towards the camera
  CameraShot camEnd;    // the finished job from afar, from the side the player came
  CameraShot camClose;  // then nearer, where a drag turns it about the goal
};

// The ten levels, by level index.
const std::vector<LevelLayout>& levelLayouts();

}  // namespace dv::farm
