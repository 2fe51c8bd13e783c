/*
 * Copies the model button's interactable state to this object's button whenever the two differ,
 * checked each frame.
 */
#include "scenes/usable_like.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"

namespace dv {

void UsableLike::onFrame() {
  auto* button = object().get<Button>();
  if (button && model && button->interactable() != model->interactable())
    button->setInteractable(model->interactable());
}

}  // namespace dv
