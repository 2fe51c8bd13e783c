#pragma once

#include <span>
#include <string_view>

#include "engine/math/color.h"

namespace dv {

// The studio's other games, which the house network advertises. Each is drawn by code from a
// scene of its own.
struct HouseGame {
  enum class Scene { Harvest, Tractor, Orchard, Pond, Barn };
  std::string_view id;  // the creative id the network reports
  std::string_view title;
  std::string_view tagline;
  std::string_view packageId;  // appended to the store's details-page address
  Scene scene;
  Color accent;
  float rating;  // stars out of 5
};

std::span<const HouseGame> houseGames();
// nullptr for an id that is not one of them.
const HouseGame* findHouseGame(std::string_view id);

}  // namespace dv
