#pragma once

namespace dv {

class World;

// The front end's scenes: the splash (build index 0), the menu (1, "Main Menu") and the
// garage (2).
void buildSplashScene(World& world);
void buildMenuScene(World& world);
void buildGarageScene(World& world);

}  // namespace dv
