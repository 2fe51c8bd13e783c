#pragma once

#include "engine/core/behaviour.h"

namespace dv {

class SceneObject;
class World;

// While the screen is taller than it is wide, a card over everything asks the player to turn
// the phone: game time stands still, a level in play pauses as when the window loses the
// focus, and the card takes every tap. When the screen is wide again the card goes and time
// runs on as before; a paused level stays paused until the player resumes it.
class TurnPhoneCard : public Behaviour {
 public:
  static inline TurnPhoneCard* instance = nullptr;
  SceneObject* card = nullptr;

  bool showing() const { return showing_; }

  void onCreate() override;
  void onFirstFrame() override;
  void onFrame() override;
  void onDestroyed() override;

 private:
  void follow();

  bool showing_ = false;
  float heldScale_ = 1;  // the time scale the card stopped
};

// The run's card on a canvas of its own, kept across scene loads. Once per run.
void createTurnPhoneCard(World& world);

}  // namespace dv
