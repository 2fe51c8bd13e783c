#include "game/monetisation/scale_icons.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace dv::game {

void ScaleIcons::onEnabled() {
  Camera* camera = Camera::main(world());
  if (!camera) return;
  float s = camera->orthographicSize;
  transform().setLocalScale({s * kScalePerUnit, s * kScalePerUnit, 1});
  // The screen's bottom-left corner, at depth 0 (our screen points run from the top-left).
  Vec3 corner = camera->screenToWorld({0, static_cast<float>(camera->targetHeight()), 0});
  Vec3 p = transform().position();
  p.x = corner.x;
  transform().setPosition(p);
}

}  // namespace dv::game
