/*
 * Turns vehicle inputs into forces on a Bullet raycast vehicle built around the object's
 * RigidBody. onEnabled() builds the Sim and registers its action, through which physics calls
 * drive() in each step. drive() reads the player's controls unless externalInputs is set, picks
 * the gear, sets force, brake and steering per wheel, and updates the vehicle. placeWheels() poses
 * the wheel visuals from the suspension lengths and the angles drive() keeps. onDisabled()
 * destroys the Sim, which unregisters the action. Enabled player-controlled vehicles share one
 * list that decides which of them the player drives.
 */
#include "engine/vehicle/vehicle_controller.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/bullet_bridge.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/vehicle/player_vehicle_input.h"
#include "engine/vehicle/vehicle_settings.h"

namespace dv {

using bullet::fromBt;
using bullet::toBt;

VehicleCollisionEvent VehicleController::playerCollision;

namespace {

constexpr float kGravity = 9.81f;
constexpr float kShiftSeconds = 0.3f;  // neutral between forward and reverse
constexpr float kHoldBelowKmh = 3;     // off the pedals, slower than this the brakes hold it

// Enabled vehicles in the order they were enabled. The pointers are not owned; onDisabled() takes
// them out.
std::vector<VehicleController*>& playerList() {
  static std::vector<VehicleController*> list;
  return list;
}

// Lands exactly on the target instead of overshooting: from 10 towards 0 by 3 gives 7, 4, 1, 0.
float moveTowards(float from, float to, float maxDelta) {
  if (std::fabs(to - from) <= maxDelta) return to;
  return from + (to > from ? maxDelta : -maxDelta);
}

// The package's named buttons are bound once per input system of a world.
struct VehicleButtonBindings {
  explicit VehicleButtonBindings(World&) {}
  // The input system last bound. Null, or a different one, makes drive() bind the buttons again.
  const Input* bound = nullptr;
};

// Suspension rays: they see every solid the vehicle's layer meets, never the vehicle itself
// and never a trigger volume.
class WheelRaycaster : public btVehicleRaycaster {
 public:
  WheelRaycaster(PhysicsWorld& physics, RigidBody& self) : physics_(physics), self_(self) {}

  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override {
    struct Nearest : public btCollisionWorld::ClosestRayResultCallback {
      Nearest(const btVector3& a, const btVector3& b) : ClosestRayResultCallback(a, b) {}
      // Replaces Bullet's own group and mask test with the engine's layers. Colliders without a
      // handle are ignored, and a handle without an object counts as layer 0.
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* h = bullet::handleOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!h || h->trigger || h->body == self) return false;
        int layer = h->object ? h->object->layer() : 0;
        return (mask & layerBit(layer)) != 0;
      }
      const RigidBody* self = nullptr;
      LayerMask mask = kAllLayers;
    };
    Nearest cb(from, to);
    cb.self = &self_;
    // Read for every ray, so a change of the vehicle's layer or its collision mask applies from
    // the next cast.
    cb.mask = physics_.collisionMask(self_.object().layer());
    bullet::dynamicsOf(physics_).rayTest(from, to, cb);
    // Null tells Bullet that this wheel touches no ground.
    if (!cb.hasHit()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    return const_cast<btCollisionObject*>(cb.m_collisionObject);
  }

 private:
  PhysicsWorld& physics_;
  RigidBody& self_;
};

}  // namespace

// The Bullet side: the raycast vehicle and the action that drives it inside each step.
struct VehicleController::Sim {
  struct Action : public btActionInterface {
    explicit Action(VehicleController& c) : controller(c) {}
    void updateAction(btCollisionWorld*, btScalar step) override { controller.drive(step); }
    void debugDraw(btIDebugDraw*) override {}
    VehicleController& controller;
  };

  Sim(VehicleController& c, PhysicsWorld& p, RigidBody& b)
      : physics(p), body(b), raycaster(p, b), action(c) {}
  // Physics holds a pointer to the action, so it must be removed before the action is destroyed.
  // The flag covers a Sim that was never registered.
  ~Sim() {
    if (added) bullet::removePreStepAction(physics, &action);
  }

  PhysicsWorld& physics;
  RigidBody& body;
  // Declared before the vehicle, which keeps a pointer to it, so that it is destroyed after the
  // vehicle.
  WheelRaycaster raycaster;
  btRaycastVehicle::btVehicleTuning bulletTuning;
  std::unique_ptr<btRaycastVehicle> vehicle;
  Action action;
  bool added = false;
};

VehicleController::VehicleController() = default;
VehicleController::~VehicleController() = default;

float VehicleController::speed() const {
  const RigidBody* b = body();
  return b ? b->speed() * 3.6f : 0;
}

// Without a Sim, as before onEnabled() or after onDisabled(), the body is looked up on the object
// and may be null.
RigidBody* VehicleController::body() const {
  return sim_ ? &sim_->body : object().get<RigidBody>();
}

// Prefers steered wheels, then the greatest z, then the least x. Wheels within a millimetre in z
// count as one axle: of two steered wheels at x -0.8 and 0.8, the one at -0.8 wins. Gives null
// when there are no wheels or the chosen one has no visual.
SceneObject* VehicleController::frontLeftWheel() const {
  const WheelSetup* best = nullptr;
  for (const auto& w : wheels) {
    if (!best || (w.steered && !best->steered) ||
        (w.steered == best->steered && (w.position.z > best->position.z + 1e-3f ||
                                        (std::fabs(w.position.z - best->position.z) <= 1e-3f &&
                                         w.position.x < best->position.x))))
      best = &w;
  }
  return best ? best->visual : nullptr;
}

int VehicleController::wheelsOnGround() const {
  if (!sim_ || !sim_->vehicle) return 0;
  int n = 0;
  for (int i = 0; i < sim_->vehicle->getNumWheels(); ++i)
    if (sim_->vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact) ++n;
  return n;
}

// Searches from the back, so the vehicle enabled last wins. The flag is checked again because it
// can be cleared while the vehicle is enabled; setting it then has no effect until the next
// onEnabled(), which fills the list.
VehicleController* VehicleController::playerVehicle() {
  auto& list = playerList();
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if ((*it)->playerControlled) return *it;
  return nullptr;
}

void VehicleController::onEnabled() {
  if (playerControlled) playerList().push_back(this);
  build();
}

void VehicleController::onDisabled() {
  // Erased whatever playerControlled says now, as it may have changed since onEnabled().
  std::erase(playerList(), this);
  sim_.reset();
}

void VehicleController::build() {
  RigidBody* b = object().get<RigidBody>();
  // Leaves sim_ null, which the other methods take as a vehicle that is not built.
  if (!b) {
    logWarning("vehicle \"" + object().name() + "\" has no RigidBody; it cannot drive");
    return;
  }
  b->setMass(tuning.mass);
  b->setCenterOfMass(tuning.centerOfMass);
  sim_ = std::make_unique<Sim>(*this, world().service<PhysicsWorld>(), *b);
  Sim& s = *sim_;
  const VehicleTuning& t = tuning;
  s.vehicle = std::make_unique<btRaycastVehicle>(s.bulletTuning, &bullet::bodyOf(*b), &s.raycaster);
  // Our axes: x right, y up, z forward.
  s.vehicle->setCoordinateSystem(0, 1, 2);
  // Damping scales with the root of the stiffness: stiffness 25 and damping 0.5 give 2.5 for
  // rebound and 1.75 for compression. The max keeps a negative stiffness from producing NaN.
  float critical = std::sqrt(std::max(t.suspensionStiffness, 0.0f));
  for (const auto& w : wheels) {
    // Bullet measures from the hard point (the wheel's top of travel) in centre-of-mass axes.
    Vec3 hardPoint = w.position + Vec3::up() * t.suspensionRestLength - t.centerOfMass;
    // Wheels are added in the order of `wheels`, and the rest of the class uses the same index for
    // both.
    btWheelInfo& info =
        s.vehicle->addWheel(toBt(hardPoint), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                            t.suspensionRestLength, w.radius, s.bulletTuning, w.steered);
    info.m_suspensionStiffness = t.suspensionStiffness;
    info.m_wheelsDampingCompression = t.suspensionDamping * critical * 0.7f;
    info.m_wheelsDampingRelaxation = t.suspensionDamping * critical;
    info.m_frictionSlip = t.grip;
    info.m_rollInfluence = t.rollInfluence;
    info.m_maxSuspensionTravelCm = t.suspensionTravel * 100;
    // Each wheel may push with at most three times the vehicle's weight: 29430 N for 1000 kg.
    info.m_maxSuspensionForce = t.mass * kGravity * 3;
  }
  spin_.assign(wheels.size(), 0);
  // Registered last, once the vehicle has all its wheels, since drive() may run from the next step
  // on.
  bullet::addPreStepAction(s.physics, &s.action);
  s.added = true;
}

// reverseGear_ is the gear chosen, while direction_ is what the engine drives now: 1, -1, or 0
// during a shift. autoReverse_ marks a reverse entered by holding the brake, in which drive()
// swaps the pedals.
void VehicleController::updateGear(float forwardSpeed, float step) {
  // Inputs are not looked at during a shift, so a gear once chosen is completed; at a step of 0.02
  // s that takes about 15 steps.
  if (shiftTimer_ > 0) {
    shiftTimer_ -= step;
    if (shiftTimer_ <= 0) direction_ = reverseGear_ ? -1 : 1;
    return;
  }
  bool wantReverse = reverseGear_;
  bool wantAuto = autoReverse_;
  if (!reverseGear_) {
    // The reverse input engages below 1 m/s forward, which includes rolling backwards already.
    if (inputs.reverse && forwardSpeed < 1) {
      wantReverse = true;
      wantAuto = false;
    } else if (inputs.brake > 0.1f && inputs.throttle < 0.1f && !inputs.handbrake &&
               forwardSpeed < 0.3f) {
      // A brake held alone brings reverse only when nearly stopped, under 0.3 m/s; faster than
      // that it just brakes.
      wantReverse = true;
      wantAuto = true;
    }
  } else if (autoReverse_) {
    // Pressing reverse while in brake-held reverse turns it into the explicit kind: the pedals
    // swap back, and there is no shift because the gear stays the same.
    if (inputs.reverse)
      wantAuto = false;
    else if (inputs.throttle > 0.1f && inputs.brake < 0.1f && forwardSpeed > -0.3f)
      wantReverse = false;
  } else if (!inputs.reverse && forwardSpeed > -1) {
    // Explicit reverse ends once its input is released and the vehicle rolls backwards slower than
    // 1 m/s.
    wantReverse = false;
  }
  autoReverse_ = wantAuto;
  if (wantReverse != reverseGear_) {
    reverseGear_ = wantReverse;
    shiftTimer_ = kShiftSeconds;
    direction_ = 0;
  }
}

void VehicleController::drive(float step) {
  if (!sim_ || !sim_->vehicle) return;
  Sim& s = *sim_;
  RigidBody& b = s.body;
  if (!b.state().inWorld || b.isKinematic() || !running()) return;

  if (!externalInputs) {
    // Begins with default inputs, so a vehicle that is not the player's, or one under the Custom
    // scheme, has its inputs reset in every step unless externalInputs is set.
    VehicleInputs player;
    const VehicleSettings& settings = VehicleSettings::instance();
    if (playerVehicle() == this && settings.inputScheme != VehicleSettings::InputScheme::Custom)
      if (Input* input = world().findService<Input>()) {
        auto& bindings = world().service<VehicleButtonBindings>();
        if (bindings.bound != input) {
          bindVehicleButtons(*input);
          bindings.bound = input;
        }
        player = readPlayerVehicleInputs(*input);
      }
    inputs = player;
  }

  btRigidBody& rb = bullet::bodyOf(b);
  // Waking comes before the sleep check below, or a parked vehicle could not be driven off. The
  // small thresholds keep axis noise from waking it.
  bool pedals = inputs.throttle > 0.01f || inputs.brake > 0.01f || inputs.handbrake ||
                std::fabs(inputs.steer) > 0.01f;
  if (pedals) rb.activate(true);
  if (!rb.isActive()) return;  // parked and asleep

  const VehicleTuning& t = tuning;
  Vec3 v = fromBt(rb.getLinearVelocity());
  Vec3 forward = fromBt(rb.getWorldTransform().getBasis().getColumn(2));
  // Signed along the vehicle's nose, unlike kmh, which also counts sideways sliding and falling.
  float forwardSpeed = dot(v, forward);
  float kmh = v.length() * 3.6f;
  updateGear(forwardSpeed, step);

  float throttle = 0, brake = 0;
  if (direction_ == 1) {
    throttle = inputs.throttle;
    brake = inputs.brake;
  } else if (direction_ == -1) {
    // In brake-held reverse the brake pedal drives backwards and the throttle brakes.
    throttle = autoReverse_ ? inputs.brake : inputs.throttle;
    brake = autoReverse_ ? inputs.throttle : inputs.brake;
  } else {
    // Between gears only the brake works.
    brake = inputs.brake;
  }
  throttle = std::clamp(throttle, 0.0f, 1.0f);
  brake = std::clamp(brake, 0.0f, 1.0f);
  if (inputs.handbrake) throttle = 0;

  float top = direction_ == -1 ? t.reverseTopSpeed : t.topSpeed;
  float alongKmh = std::fabs(forwardSpeed) * 3.6f;
  // The push fades over the last few km/h below the top speed instead of cutting out.
  float limiter = std::clamp((top - alongKmh) / (0.06f * top + 1), 0.0f, 1.0f);
  // Force is power over speed: 100 kW at 20 m/s gives 5000 N. The floor of 1 m/s avoids dividing
  // by zero, and maxDriveForce caps the push at low speed.
  float push =
      std::min(t.maxDriveForce, t.enginePower * 1000 / std::max(std::fabs(forwardSpeed), 1.0f));
  float force = throttle * push * limiter * static_cast<float>(direction_);

  int all = static_cast<int>(wheels.size());
  int driven = 0, handbraked = 0;
  for (const auto& w : wheels) {
    driven += w.driven ? 1 : 0;
    handbraked += w.handbrake ? 1 : 0;
  }
  // Bullet's brake is the most impulse a wheel may take in one step, N s.
  float perWheel = all > 0 ? t.mass * step / static_cast<float>(all) : 0;
  // For 1200 kg on four wheels and a step of 0.02 s, a deceleration of 8 gives 48 N s per wheel,
  // 192 in all, which is 1200 * 8 * 0.02.
  float wheelBrake = brake * t.brakeDeceleration * perWheel;
  // With both pedals off, the vehicle slows gently until it is under the hold speed, then brakes
  // fully so that it does not creep on a slope.
  if (throttle < 0.01f && brake < 0.01f)
    wheelBrake = (kmh < kHoldBelowKmh ? t.brakeDeceleration : t.coastDeceleration) * perWheel;
  // Shared among the handbrake wheels only, so their number does not change the total; the count
  // check avoids dividing by zero.
  float handBrake = inputs.handbrake && handbraked > 0
                        ? t.handbrakeDeceleration * t.mass * step / static_cast<float>(handbraked)
                        : 0;

  // The steering range narrows with speed: 35 degrees at rest and 10 at a fade speed of 100 leave
  // 22.5 at 50 km/h.
  float fade = std::clamp(kmh / std::max(t.steerFadeSpeed, 1.0f), 0.0f, 1.0f);
  float reach = t.maxSteerAngle + (t.highSpeedSteerAngle - t.maxSteerAngle) * fade;
  float target = std::clamp(inputs.steer, -1.0f, 1.0f) * reach;
  // Back towards the centre a little quicker than away from it, as a self-centring wheel.
  float rate = t.steerRate * (std::fabs(target) < std::fabs(steerAngle_) ? 1.5f : 1.0f);
  steerAngle_ = moveTowards(steerAngle_, target, rate * step);

  btRaycastVehicle& vehicle = *s.vehicle;
  // `wheels` must keep the length it had in build(), which sized spin_ and the Bullet wheels.
  for (int i = 0; i < all; ++i) {
    const WheelSetup& w = wheels[static_cast<size_t>(i)];
    vehicle.applyEngineForce(w.driven && driven > 0 ? force / static_cast<float>(driven) : 0, i);
    vehicle.setBrake(wheelBrake + (w.handbrake ? handBrake : 0), i);
    vehicle.setSteeringValue(w.steered ? steerAngle_ * kDeg2Rad : 0, i);
    bool locked = w.handbrake && inputs.handbrake;
    // Rolling angle for the visual only: 10 m/s for 0.02 s on a 0.4 m wheel is 0.5 rad, about 28.6
    // degrees. The radius must not be zero.
    if (!locked) spin_[static_cast<size_t>(i)] += forwardSpeed * step / w.radius * kRad2Deg;
  }
  // Called after the loop so that this step's force, brake and steering are the ones applied.
  vehicle.updateVehicle(step);

  // The engine note: within the gear it climbs as the speed does; at rest the throttle revs it.
  int gears = std::max(t.gears, 1);
  // With 5 gears and a top speed of 100, 50 km/h gives 2.5, halfway through a gear, so the revs
  // aim for 0.625. The 0.999 limit keeps top speed from wrapping round to the bottom of a gear.
  float share =
      std::clamp(alongKmh / std::max(top, 1.0f), 0.0f, 0.999f) * static_cast<float>(gears);
  float inGear = share - std::floor(share);
  float wanted = alongKmh < 2 ? 0.1f + 0.5f * throttle : 0.25f + 0.75f * inGear;
  // Eases towards the target at a pace that does not depend on the step size; a step of 0.02 s
  // closes about 15% of the gap.
  revs_ += (wanted - revs_) * (1 - std::exp(-8 * step));
}

void VehicleController::placeWheels() {
  if (!sim_ || !sim_->vehicle) return;
  const btRaycastVehicle& vehicle = *sim_->vehicle;
  Transform& t = transform();
  Quat rotation = t.rotation();
  for (size_t i = 0; i < wheels.size() && static_cast<int>(i) < vehicle.getNumWheels(); ++i) {
    const WheelSetup& w = wheels[i];
    if (!w.visual) continue;
    float length = vehicle.getWheelInfo(static_cast<int>(i)).m_raycastInfo.m_suspensionLength;
    // A compressed spring raises the wheel: rest length 0.4 and current length 0.3 lift it by 0.1.
    Vec3 local = w.position + Vec3::up() * (tuning.suspensionRestLength - length);
    w.visual->transform().setPosition(t.transformPoint(local));
    // Applied from right to left: the wheel spins about its axle, then turns with the steering,
    // then takes the body's rotation.
    w.visual->transform().setRotation(rotation *
                                      Quat::angleAxis(w.steered ? steerAngle_ : 0, Vec3::up()) *
                                      Quat::angleAxis(std::fmod(spin_[i], 360.0f), Vec3::right()));
  }
}

void VehicleController::onPhysicsStep() {
  placeWheels();
}

void VehicleController::onCollision(const Collision& collision) {
  // Only the current player vehicle reports, and only collisions that have contact points.
  if (this == playerVehicle() && !collision.contacts.empty())
    playerCollision.raise(*this, collision);
}

void VehicleController::inspect(Inspector& in) {
  in.computed("speed", [this] { return Value::number(speed()); });
  in.computed("direction", [this] { return Value::integer(direction_); });
  in.computed("revs", [this] { return Value::number(revs_); });
  in.field("playerControlled", playerControlled);
  in.field("externalInputs", externalInputs);
  // Values set here last only while externalInputs is on; otherwise drive() overwrites them in its
  // next active step.
  in.field("throttle", inputs.throttle);
  in.field("brake", inputs.brake);
  in.field("steer", inputs.steer);
  in.field("handbrake", inputs.handbrake);
}

}  // namespace dv
