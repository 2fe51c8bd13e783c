#pragma once

namespace dv {

class Console;

// The player's body on the console: `autopilot on|off`, `teleport player goal|fail|start` and
// `player.position`, `player.speed` (km/h in a vehicle, m/s on foot), `player.name`. The body,
// the goal and failure volumes, the start marker and the route come from the level's
// PlayerTargets; without one the player's vehicle or the shown farmer is the body.
void addPhysicsPaths(Console& console);

}  // namespace dv
