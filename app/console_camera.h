#pragma once

namespace dv {

class Console;

// The vehicle camera as a player sees it: `camera.behind` (the camera is on the vehicle's back
// side), `camera.distance` (metres from the vehicle) and `camera.clear` (nothing solid on the
// camera's occlusion layers stands between the vehicle and the camera).
void addCameraPaths(Console& console);

}  // namespace dv
