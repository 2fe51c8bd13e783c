/*
 * Reaches the transform and world through object_, which must be set first; the world starts,
 * stops and counts sequences per behaviour.
 */
#include "engine/core/behaviour.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace dv {

Transform& Behaviour::transform() const { return object_->transform(); }
World& Behaviour::world() const { return object_->world(); }

void Behaviour::setEnabled(bool on) {
  if (enabled_ == on) return;
  // Changed before the call, so the world is handed the new state.
  enabled_ = on;
  world().updateLive(*this);
}

bool Behaviour::running() const { return live_ && !destroyed_; }

void Behaviour::startSequence(Sequence sequence) { world().startSequence(*this, std::move(sequence)); }
void Behaviour::stopSequences() { world().stopSequences(*this); }
int Behaviour::runningSequences() const { return world().countSequences(*this); }

}  // namespace dv
