#pragma once

namespace dv {

class World;
class SceneRegistry;

// Registers the game's scenes by build index and name.
void registerGameScenes(SceneRegistry& registry);

// Creates the objects that live for the whole run and survive scene loads, as the splash
// scene does: starting in a later scene goes through here so that they are in place.
void createRunLongObjects(World& world);

}  // namespace dv
