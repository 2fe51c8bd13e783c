/*
 * Enters a light in the render registry when it is enabled and takes it out when it is disabled or
 * destroyed; sun() looks it up there.
 */
#include "engine/render/light.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/render_registry.h"

namespace dv {

Light::~Light() {
  RenderRegistry::leave(*this, registered_);
}

Light* Light::sun(World& world) {
  auto* reg = world.findService<RenderRegistry>();
  // The front light of the list wins; a world without a registry service has no sun.
  return reg && !reg->lights().empty() ? reg->lights().front() : nullptr;
}

Vec3 Light::direction() const {
  return transform().forward();
}

void Light::onEnabled() {
  RenderRegistry::enter(*this, registered_);
}

void Light::onDisabled() {
  RenderRegistry::leave(*this, registered_);
}

void Light::inspect(Inspector& in) {
  in.field("intensity", intensity);
  in.field("castShadows", castShadows);
  in.field("shadowStrength", shadowStrength);
  in.field("shadowDistance", shadowDistance);
}

}  // namespace dv
