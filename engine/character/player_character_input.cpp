/*
 * Turns the movement axes into a direction and a run share, taking held keys as full throw and a
 * stick by how far it is pushed.
 */
#include <algorithm>

#include "engine/character/character_inputs.h"
#include "engine/input/input.h"

namespace dv {

namespace {
constexpr float kWalkThrow = 0.7f;  // stick throw for a full walk
}

CharacterInputs readPlayerCharacterInputs(const Input& input) {
  CharacterInputs in;
  Vec2 stick{input.axis("Horizontal"), input.axis("Vertical")};
  float throw_ = std::min(stick.length(), 1.0f);
  if (throw_ < 1e-3f) return in;
  Vec2 dir = stick / stick.length();
  bool keys = input.key(Key::W) || input.key(Key::A) || input.key(Key::S) || input.key(Key::D) ||
              input.key(Key::Up) || input.key(Key::Down) || input.key(Key::Left) ||
              input.key(Key::Right);
  if (keys) {
    in.move = dir;
    in.run = input.key(Key::Shift) ? 1.0f : 0.0f;
  } else if (throw_ <= kWalkThrow) {
    in.move = dir * (throw_ / kWalkThrow);
  } else {
    in.move = dir;
    // Starts from 0 where the walk reaches full length, so speed does not jump: a throw of 0.85
    // gives 0.15 / 0.3 = 0.5.
    in.run = (throw_ - kWalkThrow) / (1 - kWalkThrow);
  }
  return in;
}

}  // namespace dv
