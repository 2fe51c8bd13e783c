#pragma once

#include <string>

#include "engine/core/behaviour.h"

namespace dv {

class Text;

// On a failure volume: when the player's body enters it, the failed panel's message says what
// went wrong there (`what`) instead of that the time is up.
class FailureNote : public Behaviour {
 public:
  std::string what;
  Text* message = nullptr;

  void onTriggerEntered(Collider& other) override;
  void inspect(Inspector& in) override;
};

}  // namespace dv
