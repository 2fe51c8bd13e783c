#pragma once

namespace dv {

class Console;

// The vehicle camera as a player sees it: `camera.behind` (the camera is on the vehicle's back
// side), `camera.distance` (metres from the vehicle) and `camera.clear` (nothing solid on the
// camera's occlusion layers stands between the vehicle and the camera). Through the game's
// camera, on foot as in a vehicle: `camera.cover` (the share of the screen's height that the
// controlled body's box covers) and `camera.arrowSeen` (the guidance arrow's centre is in the
// picture, under no drawn UI element, and the first thing a ray from the camera to it meets),
// `camera.height` (metres down to the first solid surface under the camera, none when it is
// under the ground).
void addCameraPaths(Console& console);

}  // namespace dv
