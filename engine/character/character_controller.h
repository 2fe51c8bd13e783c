#pragma once

#include "engine/character/character_inputs.h"
#include "engine/core/behaviour.h"

namespace dv {

class RigidBody;

// The farmer on foot: moves the RigidBody on its object (a capsule with its rotation frozen)
// by setting its velocity each physics step. It speeds up and slows down at set rates, turns
// smoothly to face where it goes, follows the ground down slopes and over kerbs and steps up
// to stepHeight, and slides off slopes steeper than slopeLimit. A kinematic body (frozen)
// stands still whatever it is told.
//
// Inputs: the player's controls fill `inputs` unless externalInputs is set (the autopilot,
// a test); the move is read in the axes of `view` (the follow camera) when one is set.
class CharacterController : public Behaviour {
 public:
  float walkSpeed = 1.6f;    // m/s
  float runSpeed = 4.0f;     // m/s
  float acceleration = 8;    // m/s^2
  float deceleration = 12;   // m/s^2
  float turnRate = 10;       // 1/s: how quickly the facing closes on the heading
  float stepHeight = 0.35f;  // m
  float slopeLimit = 50;     // degrees
  float footRadius = 0.3f;   // m: the capsule's radius (its bottom is at the origin)

  bool playerControlled = true;
  bool externalInputs = false;
  CharacterInputs inputs;
  SceneObject* view = nullptr;

  bool grounded() const { return grounded_; }
  // Along the ground, m/s.
  float speed() const;
  RigidBody* body() const;

  void onEnabled() override;
  void onPhysicsStep() override;
  void inspect(Inspector& in) override;

 private:
  Vec3 wantedVelocity() const;
  // The rise to level ground just ahead (negative below the foot), or a huge negative.
  float levelAhead(Vec3 direction) const;

  bool grounded_ = false;
  Vec3 groundNormal_ = Vec3::up();
  float groundGap_ = 0;
};

}  // namespace dv
