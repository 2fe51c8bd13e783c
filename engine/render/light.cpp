#include "engine/render/light.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/render_registry.h"

namespace dv {

Light::~Light() {
  if (registered_)
    if (auto* reg = world().findService<RenderRegistry>()) reg->remove(this);
}

Light* Light::sun(World& world) {
  auto* reg = world.findService<RenderRegistry>();
  return reg && !reg->lights().empty() ? reg->lights().front() : nullptr;
}

Vec3 Light::direction() const {
  return transform().forward();
}

void Light::onEnabled() {
  world().service<RenderRegistry>().add(this);
  registered_ = true;
}

void Light::onDisabled() {
  if (auto* reg = world().findService<RenderRegistry>()) reg->remove(this);
  registered_ = false;
}

void Light::inspect(Inspector& in) {
  in.field("intensity", intensity);
  in.field("castShadows", castShadows);
  in.field("shadowStrength", shadowStrength);
  in.field("shadowDistance", shadowDistance);
}

}  // namespace dv
