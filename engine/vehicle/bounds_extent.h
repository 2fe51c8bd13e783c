#pragma once

namespace dv {

class SceneObject;

// The size of a scene object as the vehicle camera fits itself to it: the meshes drawn for
// the object and its shown children joined into one world-axis box, and the largest of that
// box's three half-extents, metres. 0 for an object that draws nothing.
float boundsExtent(SceneObject& object);

}  // namespace dv
