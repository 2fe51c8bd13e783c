#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/subsystem.h"

namespace dv {
class World;
}

namespace dv::game {

class VehicleCamera;

// Tells the world's vehicle cameras about every object that goes, before it is freed, so that
// none keeps a reference to a destroyed vehicle, body or measured object.
class VehicleCameraWatch : public Subsystem {
 public:
  explicit VehicleCameraWatch(World&) {}

  void add(VehicleCamera& camera) { cameras_.push_back(&camera); }
  void remove(VehicleCamera& camera) {
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &camera), cameras_.end());
  }
  void objectDestroyed(SceneObject& object) override;

 private:
  std::vector<VehicleCamera*> cameras_;
};

}  // namespace dv::game
