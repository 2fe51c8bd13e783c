#pragma once

namespace dv {
class SceneObject;
class World;
}  // namespace dv

namespace dv::farm {

// The herd: cows in the shed's stalls and in the paddock by it. Their bodies are still
// scenery under `still` (merged with it); their heads, under `moving`, dip to graze and look
// about, each cow on its own rhythm.
void buildCows(World& world, SceneObject& still, SceneObject& moving);

}  // namespace dv::farm
