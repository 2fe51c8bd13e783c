/*
 * Adds the console commands that drive or move the player's body, and the path that reads it.
 * addPhysicsPaths registers the handlers, and each handler asks controlledBody for the body at the
 * moment it runs, so no body is kept across a level change. Route, goal, failure and start places
 * come from the world's PlayerTargets when it has one. Commands check their words, the body and
 * the place before they change anything, and report a refusal through the console.
 */
#include "app/console_physics.h"

#include "app/console.h"
#include "engine/character/character_autopilot.h"
#include "engine/character/character_controller.h"
#include "engine/core/world.h"
#include "engine/physics/autopilot_route.h"
#include "engine/physics/collider.h"
#include "engine/physics/player_targets.h"
#include "engine/physics/rigid_body.h"
#include "engine/vehicle/vehicle_autopilot.h"
#include "engine/vehicle/vehicle_controller.h"

namespace dv {

namespace {

PlayerTargets* targets(World& world) {
  return world.findBehaviour<PlayerTargets>();
}

// Tries three sources in order and takes the first that fits. A body named by PlayerTargets but
// inactive in the scene does not end the search: the running player vehicle comes next, then the
// first running character controller marked as player controlled. Returns null when none fits, so
// callers must check.
SceneObject* controlledBody(World& world) {
  if (auto* t = targets(world); t && t->body && t->body->activeInScene()) return t->body;
  if (auto* v = VehicleController::playerVehicle(); v && v->running()) return &v->object();
  for (auto* b : world.behaviours())
    if (auto* c = dynamic_cast<CharacterController*>(b); c && c->running() && c->playerControlled)
      return &c->object();
  return nullptr;
}

// Where to stand in a volume: the middle of its first collider's floor (volumes stand on the
// ground, and bodies have their origins at their feet), or the volume's origin.
Vec3 insideOf(SceneObject& volume) {
  Vec3 min, max;
  // Bounds from (2, 0, 4) to (6, 3, 10) give (4, 0.05, 7): centred in x and z, and just above the
  // bottom face. A volume without a collider, or whose collider has no bounds to give, falls back
  // to its origin.
  if (auto* c = volume.get<Collider>(); c && c->worldBounds(min, max))
    return {(min.x + max.x) * 0.5f, min.y + 0.05f, (min.z + max.z) * 0.5f};
  return volume.transform().position();
}

void autopilot(Console& c, const Console::Args& a) {
  if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return c.error("usage: autopilot on|off");
  World& world = c.world();
  SceneObject* body = controlledBody(world);
  if (!body) return c.error("no controlled body");
  // Switching off comes before the route lookup, so it also works in a level with no route and no
  // goal. Both pilot kinds are tried, and none is added just to be disabled.
  if (a[0] == "off") {
    if (auto* p = body->get<VehicleAutopilot>()) p->setEnabled(false);
    if (auto* p = body->get<CharacterAutopilot>()) p->setEnabled(false);
    return;
  }
  PlayerTargets* t = targets(world);
  std::vector<Vec3> route;
  // Used when there is only a goal to head for; a level route replaces it with its own cruise
  // speed. Only the vehicle pilot is given it.
  float cruise = 30;
  if (t && t->route && !t->route->points.empty()) {
    route = t->route->points;
    cruise = t->route->cruiseSpeed;
  } else if (t && t->goal) {
    // Without a route, the path is a straight line of two points from where the body stands now.
    route = {body->transform().position(), insideOf(*t->goal)};
  } else {
    return c.error("the level gives no route and no goal");
  }
  if (body->get<VehicleController>()) {
    // A pilot left from an earlier call is reused, so repeated commands do not stack up
    // behaviours. The route goes in before the pilot is enabled, so it does not start on an old
    // one.
    auto* pilot = body->get<VehicleAutopilot>();
    if (!pilot) pilot = &body->addBehaviour<VehicleAutopilot>();
    pilot->setRoute(std::move(route), cruise);
    pilot->setEnabled(true);
  } else if (body->get<CharacterController>()) {
    auto* pilot = body->get<CharacterAutopilot>();
    if (!pilot) pilot = &body->addBehaviour<CharacterAutopilot>();
    pilot->setRoute(std::move(route));
    pilot->setEnabled(true);
  } else {
    c.error(body->name() + " is neither a vehicle nor the farmer");
  }
}

void teleport(Console& c, const Console::Args& a) {
  if (a.size() != 2 || a[0] != "player" || (a[1] != "goal" && a[1] != "fail" && a[1] != "start"))
    return c.error("usage: teleport player goal|fail|start");
  World& world = c.world();
  SceneObject* body = controlledBody(world);
  if (!body) return c.error("no controlled body");
  PlayerTargets* t = targets(world);
  // Null covers both a level without PlayerTargets and one that leaves this place unset. The words
  // were checked above, so the last branch can only be "start".
  SceneObject* to = !t               ? nullptr
                    : a[1] == "goal" ? t->goal
                    : a[1] == "fail" ? t->failure
                                     : t->start;
  if (!to) return c.error("the level gives no " + a[1] + " place");
  Transform& tr = body->transform();
  // The start marker gives a full pose, position and heading. The goal and failure places are
  // volumes, so the body is put on their floor and keeps the rotation it had.
  if (a[1] == "start") {
    tr.setPosition(to->transform().position());
    tr.setRotation(to->transform().rotation());
  } else {
    tr.setPosition(insideOf(*to));
  }
  // Without this the body would carry its old speed and spin on from the new place.
  if (auto* rb = body->get<RigidBody>()) {
    rb->setVelocity({});
    rb->setAngularVelocity({});
  }
}

std::optional<Field> playerPath(Console& c, std::string_view rest, std::string& err) {
  World* world = &c.world();
  // Looked up at every read: the body changes when a level sets up.
  auto body = [world]() -> SceneObject* { return controlledBody(*world); };
  // With no body the path fails here with a reason. If the body goes away after the field was
  // made, its getters return none instead.
  if (!body()) {
    err = "no controlled body";
    return std::nullopt;
  }
  if (rest == "position")
    return Field{[body] {
                   SceneObject* b = body();
                   return b ? Value::vector(b->transform().position()) : Value::none();
                 },
                 {}};
  if (rest == "name")
    return Field{[body] {
                   SceneObject* b = body();
                   return b ? Value::string(b->name()) : Value::none();
                 },
                 {}};
  if (rest == "speed")
    return Field{[body] {
                   SceneObject* b = body();
                   if (!b) return Value::none();
                   // The vehicle's own figure is preferred to its rigid body's. A body with
                   // neither component reads as 0.
                   if (auto* v = b->get<VehicleController>()) return Value::number(v->speed());
                   auto* rb = b->get<RigidBody>();
                   return Value::number(rb ? rb->speed() : 0);
                 },
                 {}};
  err = "no player." + std::string(rest) + " (position, speed or name)";
  return std::nullopt;
}

}  // namespace

void addPhysicsPaths(Console& console) {
  console.addCommand("autopilot", autopilot);
  console.addCommand("teleport", teleport);
  console.addPath("player", playerPath);
}

}  // namespace dv
