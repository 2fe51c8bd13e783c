#include "scenes/bootstrap.h"

#include "engine/core/world.h"
#include "scenes/sound_table.h"

namespace dv {

void registerGameScenes(SceneRegistry& registry) {}

void createRunLongObjects(World& world) {
  // Inside a build, so the managers see their tables when they are created.
  world.build([&] {
    world.createObject("AudioManager").addBehaviour<game::AudioManager>().sounds =
        gameSoundTable();
  });
}

}  // namespace dv
