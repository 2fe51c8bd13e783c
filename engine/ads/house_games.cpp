/*
 * Holds the fixed table of advertised games and looks them up by id. The entries live as long as
 * the program, so the pointers and the span handed out stay valid and callers may keep them.
 */
#include "engine/ads/house_games.h"

#include <array>

namespace dv {

namespace {
// The order here is the order of rotation, and the array takes its size from its entries. It must
// not be empty, since the network divides by that size.
constexpr std::array kGames{
    HouseGame{"harvest-hills", "Harvest Hills", "Bring the wheat in before the storm",
              "com.meadowlark.harvesthills", HouseGame::Scene::Harvest, Color::hex(0xE3C15B), 4.6f},
    HouseGame{"tractor-trials", "Tractor Trials", "Mud, ramps and a trophy for the bravest",
              "com.meadowlark.tractortrials", HouseGame::Scene::Tractor, Color::hex(0x3E8E41),
              4.4f},
    HouseGame{"orchard-rush", "Orchard Rush", "Pick, pack and ship before sundown",
              "com.meadowlark.orchardrush", HouseGame::Scene::Orchard, Color::hex(0xB5483A), 4.5f},
    HouseGame{"pond-pals", "Pond Pals", "Feed the ducks, catch the big one",
              "com.meadowlark.pondpals", HouseGame::Scene::Pond, Color::hex(0x5DA9D6), 4.7f},
    HouseGame{"barnyard-builder", "Barnyard Builder", "Raise the finest barn in the county",
              "com.meadowlark.barnyardbuilder", HouseGame::Scene::Barn, Color::hex(0xE0823A), 4.3f},
};
}  // namespace

std::span<const HouseGame> houseGames() {
  return kGames;
}

const HouseGame* findHouseGame(std::string_view id) {
  for (const auto& g : kGames)
    if (g.id == id) return &g;
  return nullptr;
}

}  // namespace dv
