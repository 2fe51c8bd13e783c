#include "scenes/level_layout.h"

#include <cmath>

#include "game/level/game_manager.h"
#include "scenes/farm_terrain.h"

namespace dv::farm {

namespace {

// A point on the ground of the plateau.
constexpr Vec3 at(float x, float z) {
  return {x, kGroundHeight, z};
}

// Coins every `spacing` metres along a route, leaving the first and last stretch free.
std::vector<Vec3> coinsAlong(const std::vector<Vec3>& route, float spacing) {
  std::vector<Vec3> coins;
  float carried = spacing * 0.6f;
  for (size_t i = 1; i < route.size(); ++i) {
    Vec3 a = route[i - 1], b = route[i];
    float length = distance(a, b);
    for (float d = carried; d < length; d += spacing) {
      Vec3 p = lerp(a, b, d / length);
      coins.push_back({p.x, terrainHeight(p.x, p.z) + 1.0f, p.z});
    }
    carried = spacing - std::fmod(length - carried, spacing);
  }
  if (!coins.empty()) coins.pop_back();  // keep the goal itself clear
  return coins;
}

// Failing volumes every level has: the pond and the farm's boundary.
std::vector<Volume> farmFails() {
  const char* offTheFarm = "You left the farm. The job is here!";
  const float reach = 420;
  // The pond's stands on its bed, as every volume stands on the ground, and reaches the water.
  const float bed = terrainHeight(kPondCentre.x, kPondCentre.z);
  return {
      {{kPondCentre.x, (bed + kWaterHeight) * 0.5f, kPondCentre.z},
       {kPondRadius * 1.5f, kWaterHeight - bed, kPondRadius * 1.5f},
       "Into the pond! Keep to dry ground."},
      {{kFarmCentre.x + reach, 60, kFarmCentre.z}, {10, 60, 2 * reach}, offTheFarm},
      {{kFarmCentre.x - reach, 60, kFarmCentre.z}, {10, 60, 2 * reach}, offTheFarm},
      {{kFarmCentre.x, 60, kFarmCentre.z + reach}, {2 * reach, 60, 10}, offTheFarm},
      {{kFarmCentre.x, 60, kFarmCentre.z - reach}, {2 * reach, 60, 10}, offTheFarm},
  };
}

LevelLayout level(std::string task, Vec3 start, float yaw, Vec3 goal, Vec3 goalSize,
                  std::vector<Vec3> via, float coinSpacing) {
  LevelLayout l;
  l.task = std::move(task);
  l.start = {start.x, terrainHeight(start.x, start.z), start.z};
  l.startYaw = yaw;
  l.goal = {{goal.x, terrainHeight(goal.x, goal.z) + goalSize.y * 0.5f, goal.z}, goalSize};
  l.route.push_back(l.start);
  for (Vec3 p : via) l.route.push_back({p.x, terrainHeight(p.x, p.z), p.z});
  l.route.push_back({goal.x, terrainHeight(goal.x, goal.z), goal.z});
  l.fails = farmFails();
  l.coins = coinsAlong(l.route, coinSpacing);
  return l;
}

// Where the finale's cameras stand, worked out from the way the player came: the wide shot
// from behind and beside the last stretch of the route (`side` metres to its right, negative
// for the left, to keep a building out of the way), the close shot on the same line, and the
// first shot `firstSide` metres beside the walking figure, a little ahead of it.
void frameFinale(LevelLayout& l, float wideDistance, float wideHeight, float side,
                 float firstSide) {
  Vec3 goal = l.route.back();
  Vec3 cameFrom = l.route[l.route.size() - 2];
  Vec3 back = Vec3{cameFrom.x - goal.x, 0, cameFrom.z - goal.z}.normalized();
  l.arrival = -back;
  Vec3 right = cross(Vec3::up(), back).normalized();
  auto ground = [](Vec3 p, float above) { return Vec3{p.x, terrainHeight(p.x, p.z) + above, p.z}; };
  Vec3 wide = goal + back * wideDistance + right * side;
  l.camEnd = {ground(wide, wideHeight), goal + Vec3{0, 1, 0}};
  float reach = std::max(l.goal.size.x, l.goal.size.z);
  Vec3 close = goal + (back * wideDistance + right * side).normalized() * (reach * 1.3f);
  l.camClose = {ground(close, reach * 0.45f), l.goal.centre};
  if (l.driven) {
    // Out of the cab on the driver's side, and off ahead of the parked vehicle.
    Vec3 ahead = -back;
    l.walkDummy = ground(goal - right * 2.4f, 0);
    l.walkTowards = goal - right * 7.0f + ahead * 5.0f;
  } else {
    // On foot the figure walks on into the goal.
    l.walkTowards = goal;
  }
  Vec3 walk =
      Vec3{l.walkTowards.x - l.walkDummy.x, 0, l.walkTowards.z - l.walkDummy.z}.normalized();
  Vec3 walkRight = cross(Vec3::up(), walk).normalized();
  l.camOn = {ground(l.walkDummy + walk * 4.0f + walkRight * firstSide, 1.8f),
             l.walkDummy + walk * 2.0f + Vec3{0, 1.1f, 0}};
}

std::vector<LevelLayout> makeLayouts() {
  const Vec3 vehicleGoal{8, 4, 10};
  const Vec3 walkGoal{3, 3, 3};
  std::vector<LevelLayout> all;

  // 0: the morning milk run, tanker from the yard to the parlour's loading bay.
  auto l0 = level(
      "Good morning! Drive the milk tanker from the yard to the milking parlour and "
      "park in the green ring to fill it with fresh milk.",
      at(2252, 322), 0, at(2250, 438), vehicleGoal, {at(2252, 350), at(2254, 385), at(2251, 415)},
      14);
  l0.hasCamOn = true;
  all.push_back(l0);

  // 1: the full tanker goes to the dairy plant's unloading bay.
  auto l1 = level(
      "The tanker is full. Take the milk to the dairy plant across the road and "
      "stop at the unloading bay.",
      at(2250, 446), 90, at(2316, 398), vehicleGoal,
      {at(2268, 446), at(2286, 432), at(2292, 410), at(2306, 399)}, 14);
  l1.hasCamOn = true;
  all.push_back(l1);

  // 2: on foot, from the farmhouse to the cow shed with the feed.
  auto l2 = level("The cows are hungry. Walk from the farmhouse to the cow shed door.",
                  at(2160, 446), 180, at(2219, 362), walkGoal,
                  {at(2168, 425), at(2192, 398), at(2222, 388), at(2223, 368)}, 10);
  l2.walkDummy = at(2221, 360);
  all.push_back(l2);

  // 3: on foot, from the cow shed to the milking parlour.
  auto l3 = level("Milking time! Walk over to the milking parlour's door.", at(2222, 370), 0,
                  at(2212, 416), walkGoal, {at(2224, 388), at(2218, 404)}, 9);
  l3.hasCamOn = true;
  l3.walkDummy = at(2212, 414);
  all.push_back(l3);

  // 4: on foot, fetch the calves' feed from the feed store.
  auto l4 = level("The calves need their feed. Fetch it from the feed store behind the yard.",
                  at(2240, 424), 180, at(2262, 312), walkGoal,
                  {at(2246, 400), at(2250, 360), at(2258, 326)}, 12);
  l4.hasCamOn = true;
  l4.walkDummy = at(2262, 314);
  all.push_back(l4);

  // 5: inside the dairy plant, start the bottling line.
  auto l5 = level("At the dairy plant: walk in and start the bottle filling line.", at(2320, 420),
                  90, at(2336, 388), walkGoal, {at(2332, 420), at(2336, 400)}, 8);
  l5.walkDummy = at(2338, 390);
  all.push_back(l5);

  // 6: inside the dairy plant, the crates to the store room.
  auto l6 = level("The bottles are crated. Walk to the store room and watch them stack up.",
                  at(2340, 406), 0, at(2366, 446), walkGoal, {at(2342, 424), at(2356, 436)}, 9);
  l6.walkDummy = at(2364, 448);
  all.push_back(l6);

  // 7: the tractor out to the north field, the longest drive on the farm tracks.
  auto l7 = level("Drive the tractor up the long farm track to the north field gate.",
                  at(2238, 330), 0, at(2192, 642), vehicleGoal,
                  {at(2242, 370), at(2250, 470), at(2240, 540), at(2212, 610)}, 20);
  all.push_back(l7);

  // 8: the pickup takes cheese to the village shop up the road.
  auto l8 = level("Deliver the farm's cheese to the village shop at the north end of the road.",
                  at(2232, 336), 90, at(2294, 690), vehicleGoal,
                  {at(2262, 338), at(2289, 362), at(2290, 480), at(2291, 600), at(2293, 660)}, 22);
  l8.hasCamOn = true;
  all.push_back(l8);

  // 9: the delivery truck takes the crates to the town market.
  auto l9 = level(
      "The last job of the day: drive the crates from the dairy plant to the town "
      "market in the east.",
      at(2314, 452), 180, at(2500, 262), vehicleGoal,
      {at(2296, 436), at(2290, 380), at(2290, 300), at(2300, 264), at(2400, 260), at(2470, 262)},
      24);
  all.push_back(l9);

  const char* taskLines[] = {"Drive the tanker to the milking parlour",
                             "Take the milk to the dairy plant",
                             "Walk to the cow shed door",
                             "Walk to the milking parlour's door",
                             "Fetch the feed from the feed store",
                             "Start the bottle filling line",
                             "Walk to the store room",
                             "Drive the tractor to the north field gate",
                             "Take the cheese to the village shop",
                             "Drive the crates to the town market"};
  for (size_t i = 0; i < all.size(); ++i) all[i].taskLine = taskLines[i];

  const struct {
    float distance, height, side, firstSide;
  } shots[] = {{16, 9, -20, 5},  {28, 14, -10, 5}, {14, 7, 6, 5},  {14, 7, -6, 5},
               {16, 8, 6, 5},    {10, 4, 3, 5},    {10, 4, -3, 5}, {28, 14, 8, 5},
               {26, 12, -8, -5}, {30, 14, 10, 5}};
  for (size_t i = 0; i < all.size(); ++i) {
    LevelLayout& l = all[i];
    l.driven = game::GameManager::isVehicleLevel(static_cast<int>(i));
    if (!l.driven) l.walkDummy.y = terrainHeight(l.walkDummy.x, l.walkDummy.z);
    frameFinale(l, shots[i].distance, shots[i].height, shots[i].side, shots[i].firstSide);
  }
  return all;
}

}  // namespace

const std::vector<LevelLayout>& levelLayouts() {
  static const std::vector<LevelLayout> layouts = makeLayouts();
  return layouts;
}

}  // namespace dv::farm
