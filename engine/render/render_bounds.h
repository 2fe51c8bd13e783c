#pragma once

#include "engine/math/vec.h"

namespace dv {

class SceneObject;

// The joined world box of the meshes drawn for `object` and its shown children (renderers
// merged into a static batch count as their own geometry). False when there are none.
bool renderBounds(SceneObject& object, Vec3& min, Vec3& max);
// The same joined box in `object`'s own axes (tight for a turned object), leaving out the
// subtree of `skip` when given.
bool localRenderBounds(SceneObject& object, Vec3& min, Vec3& max,
                       const SceneObject* skip = nullptr);

}  // namespace dv
