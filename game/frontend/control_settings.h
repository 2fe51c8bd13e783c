#pragma once

#include "engine/core/behaviour.h"

namespace dv::game {

// The settings screen's touch-control switches, each shown by a pair of indicators: steering
// by the arrow pads or by tilting the device ("TiltSteering"), and the controls for a left
// thumb on the pedals ("LeftHanded"). Choosing tilt turns the device's sensor on, which a
// browser may first ask the player about at the next tap; a refusal shows the pads again.
class ControlSettings : public Behaviour {
 public:
  SceneObject* TiltOn = nullptr;
  SceneObject* TiltOff = nullptr;  // the pads
  SceneObject* LeftHandedOn = nullptr;
  SceneObject* LeftHandedOff = nullptr;

  void onFirstFrame() override;
  void onFrame() override;
  void inspect(Inspector& in) override;

  void TiltSteering(bool tilt);
  void LeftHanded(bool on);

 private:
  void showChoices();
};

}  // namespace dv::game
