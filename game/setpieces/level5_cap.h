#pragma once

#include "engine/core/behaviour.h"

namespace dv::game {

// The bottle cap sliding along the filling line and the two crates moving off after it.
class Level5Cap : public Behaviour {
 public:
  SceneObject* bottlecap = nullptr;
  SceneObject* Crate = nullptr;
  SceneObject* Crate2 = nullptr;
  void onFirstFrame() override;
  void inspect(Inspector& in) override;

 private:
  Sequence NEXTCRATE();
};

}  // namespace dv::game
