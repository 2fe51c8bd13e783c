/*
 * Compares the object pairs in Bullet's contact manifolds with those of the previous collect() and
 * queues a report for each new one. collect() merges the manifolds of a pair, treats triggers and
 * solids separately, and then replaces the remembered pairs. deliver() empties the queues and
 * calls the behaviours' hooks, so no hook runs while the manifolds are being read. forget()
 * removes an object's pairs from the remembered lists.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/bullet_bridge.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace dv::physics_detail {

using bullet::fromBt;
using bullet::Handle;
using bullet::handleOf;

namespace {

// Metres: two solids closer than this start touching, and stop touching beyond the second.
constexpr float kTouchDistance = 0.005f;
// The wider limit for parting keeps a trembling contact from being reported again and again: a
// pair already touching still counts at 0.015, while a new pair at that distance does not.
constexpr float kPartDistance = 0.02f;

// One pair of objects, ordered by address, with its manifolds and the smallest contact distance in
// them.
struct Found {
  const btCollisionObject* a;
  const btCollisionObject* b;
  std::vector<const btPersistentManifold*> manifolds;
  float nearest;
};

Vec3 velocityOf(const Handle& h) {
  // Uses the velocity from the start of the step, because the solver has already changed the
  // current one. Anything without a body counts as still.
  return h.body ? h.body->state().stepVelocity : Vec3{};
}

SceneObject* receiverOf(const Handle& h) {
  // A body's object receives the report for all the colliders the body carries.
  return h.body ? &h.body->object() : h.object;
}

// The collision that `self` (body 0 or 1 of the manifolds) sees.
Collision collisionFor(const Found& f, bool selfIsA) {
  const btCollisionObject* self = selfIsA ? f.a : f.b;
  const btCollisionObject* other = selfIsA ? f.b : f.a;
  const Handle& hs = *handleOf(self);
  const Handle& ho = *handleOf(other);
  Collision c;
  c.body = ho.body;
  c.relativeVelocity = velocityOf(ho) - velocityOf(hs);
  for (const auto* m : f.manifolds) {
    // Bullet's order of the two bodies can differ from the order by address in Found, so it is
    // checked for each manifold; the normal's sign and the part indices depend on it.
    bool mineIs0 = m->getBody0() == self;
    for (int i = 0; i < m->getNumContacts(); ++i) {
      const btManifoldPoint& p = m->getContactPoint(i);
      if (p.getDistance() > kPartDistance) continue;
      // Bullet's normal points from body 1 towards body 0.
      Vec3 n = fromBt(p.m_normalWorldOnB);
      ContactPoint cp;
      cp.point = (fromBt(p.getPositionWorldOnA()) + fromBt(p.getPositionWorldOnB())) * 0.5f;
      cp.normal = mineIs0 ? n : -n;
      cp.separation = p.getDistance();
      cp.thisCollider = bullet::colliderOf(self, mineIs0 ? p.m_index0 : p.m_index1);
      cp.otherCollider = bullet::colliderOf(other, mineIs0 ? p.m_index1 : p.m_index0);
      c.contacts.push_back(cp);
    }
  }
  c.collider =
      c.contacts.empty() ? bullet::colliderOf(other, -1) : c.contacts.front().otherCollider;
  c.object = ho.body ? &ho.body->object() : (c.collider ? &c.collider->object() : ho.object);
  return c;
}

// The collider of `side` at the first overlapping point.
Collider* overlappingPart(const Found& f, const btCollisionObject* side) {
  for (const auto* m : f.manifolds)
    for (int i = 0; i < m->getNumContacts(); ++i) {
      const btManifoldPoint& p = m->getContactPoint(i);
      // A manifold can also hold points where a gap remains, and those are no overlap.
      if (p.getDistance() > 0) continue;
      return bullet::colliderOf(side, m->getBody0() == side ? p.m_index0 : p.m_index1);
    }
  return bullet::colliderOf(side, -1);
}

void sendTrigger(SceneObject& to, Collider& other) {
  // By index: a hook may add behaviours to the object.
  size_t n = to.behaviours().size();
  // The count is taken before any hook runs, so behaviours appended by a hook are not called for
  // this entry; the second test covers a list that a hook has shortened.
  for (size_t i = 0; i < n && i < to.behaviours().size(); ++i) {
    Behaviour* b = to.behaviours()[i].get();
    if (b->running()) b->onTriggerEntered(other);
  }
}

void sendTriggerToOwners(Collider& c, Collider& other) {
  sendTrigger(c.object(), other);
  RigidBody* body = c.state().attached;
  // The body's object is told too, unless it is the collider's own object, which would then hear
  // of the entry twice.
  if (body && &body->object() != &c.object()) sendTrigger(body->object(), other);
}

}  // namespace

void ContactTracker::collect(btDispatcher& dispatcher) {
  std::vector<Found> found;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    // Bullet can keep a manifold without points for objects that are merely near; skipping it also
    // makes reading point 0 valid.
    if (m->getNumContacts() == 0) continue;
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    if (!handleOf(a) || !handleOf(b)) continue;
    float nearest = m->getContactPoint(0).getDistance();
    for (int k = 1; k < m->getNumContacts(); ++k)
      nearest = std::min(nearest, m->getContactPoint(k).getDistance());
    // Gives a pair the same key whichever way round Bullet stores it.
    if (b < a) std::swap(a, b);
    found.push_back({a, b, {m}, nearest});
  }
  // Puts manifolds of the same pair next to each other for the merge. The key lists built from the
  // result come out sorted as well, which the binary searches of the next collect() rely on.
  std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) {
    return Key{x.a, x.b} < Key{y.a, y.b};
  });
  // Two compounds meet in one manifold per pair of parts: merge them.
  std::vector<Found> pairs;
  for (auto& f : found) {
    if (!pairs.empty() && pairs.back().a == f.a && pairs.back().b == f.b) {
      pairs.back().manifolds.push_back(f.manifolds.front());
      pairs.back().nearest = std::min(pairs.back().nearest, f.nearest);
    } else {
      pairs.push_back(std::move(f));
    }
  }

  std::vector<Key> touching, overlapping;
  for (const auto& f : pairs) {
    Key key{f.a, f.b};
    const Handle& ha = *handleOf(f.a);
    const Handle& hb = *handleOf(f.b);
    if (ha.trigger || hb.trigger) {
      if (f.nearest > 0) continue;
      // Recorded before the test for an old pair, so that a lasting overlap stays remembered and
      // is not reported again.
      overlapping.push_back(key);
      if (std::binary_search(overlapping_.begin(), overlapping_.end(), key)) continue;
      // If both are triggers, the first takes the trigger's place; deliver() tells both sides in
      // either case.
      const btCollisionObject* t = ha.trigger ? f.a : f.b;
      const btCollisionObject* o = ha.trigger ? f.b : f.a;
      Collider* tc = overlappingPart(f, t);
      Collider* oc = overlappingPart(f, o);
      if (tc && oc) entries_.push_back({tc, oc});
      continue;
    }
    bool was = std::binary_search(touching_.begin(), touching_.end(), key);
    if (f.nearest > (was ? kPartDistance : kTouchDistance)) continue;
    touching.push_back(key);
    if (was) continue;
    for (bool selfIsA : {true, false}) {
      SceneObject* receiver = receiverOf(selfIsA ? ha : hb);
      if (receiver) reports_.push_back({receiver, collisionFor(f, selfIsA)});
    }
  }
  // Replaced only now, because the loop compares with the previous lists. A pair that was not seen
  // this time drops out and can be reported anew.
  touching_ = std::move(touching);
  overlapping_ = std::move(overlapping);
}

void ContactTracker::deliver() {
  // The queues are emptied before the first hook runs, so a repeated deliver() hands out nothing
  // twice.
  auto entries = std::move(entries_);
  entries_.clear();
  auto reports = std::move(reports_);
  reports_.clear();
  for (auto& e : entries) {
    // A hook of an earlier report may have switched either collider off.
    if (!e.trigger->running() || !e.other->running()) continue;
    sendTriggerToOwners(*e.trigger, *e.other);
    sendTriggerToOwners(*e.other, *e.trigger);
  }
  for (auto& r : reports) {
    SceneObject& to = *r.receiver;
    size_t n = to.behaviours().size();
    for (size_t i = 0; i < n && i < to.behaviours().size(); ++i) {
      Behaviour* b = to.behaviours()[i].get();
      if (b->running()) b->onCollision(r.collision);
    }
  }
}

void ContactTracker::forget(const btCollisionObject* object) {
  auto involves = [object](const Key& k) { return k.a == object || k.b == object; };
  // Keys are bare addresses, so a later object at the same address would pass for the old one and
  // its first touch would go unreported. Erasing keeps the lists sorted.
  std::erase_if(touching_, involves);
  std::erase_if(overlapping_, involves);
}

}  // namespace dv::physics_detail
