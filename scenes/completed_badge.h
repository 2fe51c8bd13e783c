#pragma once

#include "engine/core/behaviour.h"

namespace dv {

// On a level's card in level select: shows `badge` once the level has been completed (the
// saved progress has opened the level after it).
class CompletedBadge : public Behaviour {
 public:
  int level = 0;
  SceneObject* badge = nullptr;

  void onEnabled() override;
};

}  // namespace dv
