#pragma once

namespace dv {

class World;

// The ad test screen, registered under the name "SampleScene": a button per ad call of the
// ads manager and the count of rewards granted while it is open.
constexpr int kSampleSceneIndex = 4;
void buildSampleScene(World& world);

}  // namespace dv
