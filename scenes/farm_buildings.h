#pragma once

namespace dv {
class SceneObject;
class World;
}  // namespace dv

namespace dv::farm {

// The farm's buildings under `root`, all still: the cow shed with its stalls, the milking
// parlour, the feed store, the farmhouse, the silos, the dairy plant with its tanks and its
// filling hall, the village shop and the market hall. Walls are solid, with their doorways
// where the levels walk and drive in; windows, doors and roof details are drawn only.
void buildFarmBuildings(World& world, SceneObject& root);

}  // namespace dv::farm
