/*
 * Each frame hides the task line while at least one non-null prompt is active, and shows it again
 * otherwise.
 */
#include "scenes/task_line.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace dv {

void TaskLine::onFrame() {
  if (!line) return;
  bool prompted = std::any_of(prompts.begin(), prompts.end(),
                              [](const SceneObject* p) { return p && p->activeSelf(); });
  if (line->activeSelf() == prompted) line->setActive(!prompted);
}

}  // namespace dv
