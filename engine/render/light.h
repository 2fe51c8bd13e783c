#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/color.h"

namespace dv {

// The sun: a directional light shining along its object's forward, with a shadow map around
// the part of the view nearest the camera. One sun lights a scene (the first that runs).
class Light : public Behaviour {
 public:
  ~Light() override;

  Color color = Color::hex(0xFFF1DA);  // warm late-morning light
  float intensity = 1.1f;
  bool castShadows = true;
  float shadowStrength = 0.75f;  // 0: no shadow, 1: no sunlight at all in the shade
  float shadowDistance = 60;     // metres from the camera that shadows reach
  float shadowSoftness = 1.5f;   // width of the shadow's edge, in shadow map texels

  // The running sun of this world, or nullptr.
  static Light* sun(World& world);
  // The direction the light travels.
  Vec3 direction() const;

  void onEnabled() override;
  void onDisabled() override;
  void inspect(Inspector& in) override;

 private:
  bool registered_ = false;
};

}  // namespace dv
