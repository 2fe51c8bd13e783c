#pragma once

#include "engine/core/inspector.h"
#include "engine/math/vec.h"

namespace dv::game {

// One vehicle of the garage: its ratings (0..100), its price in coins and where it stands.
struct SelectedModelCharacteristics {
  float Speed = 0;
  float Brakes = 0;
  float RoadGrip = 0;
  int Price = 0;
  Vec3 itemPos;

  void inspect(Inspector& in) {
    in.field("Speed", Speed);
    in.field("Brakes", Brakes);
    in.field("RoadGrip", RoadGrip);
    in.field("Price", Price);
    in.field("itemPos", itemPos);
  }
};

}  // namespace dv::game
