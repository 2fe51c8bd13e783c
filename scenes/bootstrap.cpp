#include "scenes/bootstrap.h"

#include "engine/core/world.h"

namespace dv {

void registerGameScenes(SceneRegistry& registry) {}

void createRunLongObjects(World& world) {}

}  // namespace dv
