#pragma once

namespace dv {
class SceneObject;
class World;
}  // namespace dv

namespace dv::farm {

// The farm's static scenery: terrain, pond, roads and tracks, fields, fences, trees and the
// buildings (cow shed, milking parlour, feed store, silos, farmhouse, the dairy plant, the
// village shop and the town market). Solid where a body must not pass; merged into few
// draw calls. Returns its root.
SceneObject& buildFarm(World& world);

}  // namespace dv::farm
