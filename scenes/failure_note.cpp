/*
 * Replaces the message when a collider tagged Player enters; with several volumes sharing one
 * message, the last one entered decides the wording.
 */
#include "scenes/failure_note.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/ui/text.h"

namespace dv {

void FailureNote::onTriggerEntered(Collider& other) {
  if (other.object().tag() == "Player" && message) message->text = what;
}

void FailureNote::inspect(Inspector& in) {
  in.field("what", what);
  in.field("message", message);
}

}  // namespace dv
