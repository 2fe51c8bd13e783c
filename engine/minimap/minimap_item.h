#pragma once

#include <optional>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/ui/icons.h"

namespace dv {

// Marks an object on the minimap with an icon while it runs: `marked`, or its own object when
// that is empty (a vehicle's item may mark the goal it drives to). A marked object beyond the
// map's edge shows at the edge, in its direction, unless clampToEdge is off.
class MinimapItem : public Behaviour {
 public:
  SceneObject* marked = nullptr;
  std::optional<Icon> icon;            // empty: a round dot
  Color color = Color::hex(0x47D16C);  // the goal ring's green
  float size = 34;                     // reference pixels
  bool clampToEdge = true;

  SceneObject* target() { return marked ? marked : &object(); }

  void onEnabled() override;
  void onDisabled() override;
  void inspect(Inspector& in) override;
};

}  // namespace dv
