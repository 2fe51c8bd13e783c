#pragma once

#include "engine/math/vec.h"

namespace dv {

class Input;

// What the farmer walks with in a physics step: the on-screen joystick or the keys fill it,
// or the autopilot or a test does.
struct CharacterInputs {
  // x to the right, y forward, seen from the follow camera (from the world's +z without one);
  // length up to 1, the share of the full speed.
  Vec2 move;
  float run = 0;  // 0 walks, 1 runs, between blends the two speeds
};

// The player's walking controls: the "Horizontal" and "Vertical" axes. Keys walk, with Shift
// to run; a stick (the on-screen joystick or a gamepad's) walks up to 70% of its throw and
// blends into a run beyond.
CharacterInputs readPlayerCharacterInputs(const Input& input);

}  // namespace dv
