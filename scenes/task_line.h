#pragma once

#include <vector>

#include "engine/core/behaviour.h"

namespace dv {

// Keeps the level's task line on the HUD, except while one of the set pieces' own prompts
// (`prompts`) stands in its place with a more pressing step of the task.
class TaskLine : public Behaviour {
 public:
  SceneObject* line = nullptr;
  std::vector<SceneObject*> prompts;

  void onFrame() override;
};

}  // namespace dv
