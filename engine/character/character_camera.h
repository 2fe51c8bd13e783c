#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/vec.h"
#include "engine/physics/layers.h"

namespace dv {

// The farmer's follow camera, on the object that carries the Camera: it orbits a point above
// the target at `distance`, turned by drags (onDrag, wired to a touch area) and the right
// stick, and pulls in front of walls and buildings between that point and itself so that it
// never looks through them. It becomes the target's CharacterController view.
class CharacterCamera : public Behaviour {
 public:
  SceneObject* target = nullptr;
  float distance = 4.5f;  // m from the point it looks at
  float height = 1.6f;    // m above the target's origin: the point it looks at
  float yaw = 0;          // degrees about the up axis (0 looks along +z)
  float pitch = 15;       // degrees down
  float minPitch = -10;
  float maxPitch = 60;
  float dragSpeed = 0.15f;  // degrees per pixel of drag
  float stickSpeed = 120;   // degrees per second at full stick
  float followRate = 12;    // 1/s: how quickly it catches up with a moving target
  float wallMargin = 0.2f;  // m kept between the camera and a wall in the way
  LayerMask collisionMask = kAllLayers;

  // A drag of `pixels` (x to the right, y upwards) turns the orbit.
  void onDrag(Vec2 pixels);
  // Puts the camera behind the target at once.
  void snapBehind();

  void onEnabled() override;
  void onDisabled() override;
  void afterFrame() override;
  void inspect(Inspector& in) override;

 private:
  Vec3 lookPoint() const;
  bool placed_ = false;
};

}  // namespace dv
