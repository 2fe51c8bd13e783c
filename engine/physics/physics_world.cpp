/*
 * Keeps a Bullet world in step with the scene's colliders and bodies. Registration and change
 * calls mostly just set dirty flags; rebuild, run at the start of a step or a cast, turns the
 * flagged ones into Bullet objects. A solid collider under a body becomes a child of that body's
 * compound shape, while static colliders and triggers get a collision object of their own. Each
 * step copies moved placements in, simulates, copies dynamic bodies out and then delivers
 * contacts. The synced placements in each state tell a move made from outside from one the
 * simulation wrote.
 */
#include "engine/physics/physics_world.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_bridge.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/rigid_body.h"

namespace dv {

using bullet::fromBt;
using bullet::Handle;
using bullet::handleOf;
using bullet::toBt;
using physics_detail::BodyState;
using physics_detail::ColliderState;

namespace {

// Casts longer than this are cut here: beyond any level.
constexpr float kLongestCast = 1e5f;

// An object counts as under itself, so a collider on the body's own object is found too.
bool isUnder(const SceneObject& o, const SceneObject& ancestor) {
  for (const SceneObject* p = &o; p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

Vec3 absScale(Vec3 s) {
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

struct Pose {
  Vec3 position;
  Quat rotation;
};

// A collider's shape centre and rotation in the world, down the parent chain with rotations
// and scales (no matrices: this runs for every static collider at every step).
Pose colliderPose(const Collider& c) {
  // Works from the collider's object outwards. With centre (1,0,0), own scale 2 and own position
  // (0,1,0), p is (2,1,0); a parent at (10,0,0) with scale 3 and no rotation makes it (16,3,0).
  const SceneObject* o = &c.object();
  const Transform& own = o->transform();
  Vec3 p = own.localPosition() + own.localRotation() * scale(c.center(), own.localScale());
  Quat r = own.localRotation();
  for (const SceneObject* up = o->parent(); up; up = up->parent()) {
    const Transform& t = up->transform();
    p = t.localPosition() + t.localRotation() * scale(p, t.localScale());
    r = t.localRotation() * r;
  }
  return {p, r};
}

// The body's frame in Bullet: its object's placement moved to the centre of mass.
btTransform bodyFrame(RigidBody& b, Vec3 position, const Quat& rotation) {
  // Bullet places a body by its centre of mass, so this offset has to be undone when placements
  // are read back; syncOut does that. The offset is rotated but not scaled.
  return toBt(position + rotation * b.centerOfMass(), rotation);
}

// The nearest live body at or above the collider wins. Bodies that are not registered are passed
// over, so disabling an inner body hands its colliders to the next one up, or makes them static.
RigidBody* findBody(const Collider& c) {
  for (const SceneObject* o = &c.object(); o; o = o->parent())
    if (auto* b = o->get<RigidBody>(); b && b->state().live) return b;
  return nullptr;
}

}  // namespace

struct PhysicsWorld::Impl : public btOverlapFilterCallback {
  explicit Impl(World& w) : world(w) {
    matrix.fill(kAllLayers);
    dynamics.setGravity(toBt(gravity));
    dynamics.getPairCache()->setOverlapFilterCallback(this);
    // Static objects are moved only through sync(), which refreshes their boxes itself.
    dynamics.setForceUpdateAllAabbs(false);
    dynamics.setInternalTickCallback(&Impl::preTick, this, true);
  }

  // Bullet calls this at the start of its internal step, after syncIn and applyDrag, so forces
  // added by an action still act in the same step.
  static void preTick(btDynamicsWorld* w, btScalar step) {
    auto* self = static_cast<Impl*>(w->getWorldUserInfo());
    auto actions = self->preStep;  // an action may remove itself
    for (auto* a : actions) a->updateAction(w, step);
  }

  ~Impl() override {
    // Anything still registered is detached so that its Bullet objects can go on their own.
    for (auto* c : colliders) detach(*c);
    for (auto* b : bodies) removeBody(*b);
  }

  // Replaces Bullet's own group and mask test for pairs. Parts and triggers of one body never meet
  // each other, nor do two objects without bodies. A trigger then accepts any body, while a solid
  // pair needs at least one that is not kinematic. Checking one direction of the matrix is enough
  // because setLayersCollide writes both.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const Handle* h0 = handleOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const Handle* h1 = handleOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!h0 || !h1) return true;
    if (h0->body && h0->body == h1->body) return false;
    if (!(matrix[layerOf(*h0)] & layerBit(layerOf(*h1)))) return false;
    if (!h0->body && !h1->body) return false;
    if (h0->trigger || h1->trigger) return true;
    auto dynamic = [](const Handle& h) { return h.body && !h.body->isKinematic(); };
    return dynamic(*h0) || dynamic(*h1);
  }

  // An out-of-range layer counts as layer 0, which keeps the matrix index and the bit shift within
  // bounds.
  static int layerOf(const Handle& h) {
    int l = h.object ? h.object->layer() : 0;
    return l >= 0 && l < kLayerCount ? l : 0;
  }

  // Structure: colliders and bodies whose shape, attachment or flags changed.
  void rebuild() {
    if (!dirty) return;
    dirty = false;
    // Colliders go first: rebuilding one can mark its body's shape dirty, and rebuildBody needs
    // the finished shapes of all attached colliders.
    for (auto* c : colliders)
      if (c->state().dirty) rebuildCollider(*c);
    for (auto* b : bodies)
      if (b->state().shapeDirty) rebuildBody(*b);
  }

  // Takes the collider out of the simulation but keeps its shape. The contact records are dropped
  // before the collision object they refer to is destroyed.
  void detach(Collider& c) {
    ColliderState& s = c.state();
    if (s.inWorld) {
      contacts.forget(s.own.get());
      dynamics.removeCollisionObject(s.own.get());
      s.inWorld = false;
    }
    if (s.attached && !s.own) {
      // Its body's compound refers to the shape: take the body out until it is rebuilt.
      removeBody(*s.attached);
      s.attached->state().shapeDirty = true;
      dirty = true;
    }
    s.attached = nullptr;
    s.own.reset();
  }

  void rebuildCollider(Collider& c) {
    ColliderState& s = c.state();
    s.dirty = false;
    // Must come before the shape is reset: it takes out whatever still uses the shape, either the
    // collider's own object or the body whose compound points to it.
    detach(c);
    s.shape.reset();
    RigidBody* body = findBody(c);
    if (body && c.staticOnly()) {
      logWarning("\"" + c.object().name() +
                 "\": a triangle-mesh collider cannot move with a body; it is left out");
      return;
    }
    s.shape = c.makeShape(absScale(c.transform().lossyScale()));
    if (!s.shape) return;
    s.handle = Handle{&c.object(), &c, body, c.isTrigger()};
    s.attached = body;
    // A solid collider on a body gets no object of its own; `own` staying null is what marks it as
    // a compound part. The body leaves the world here and returns in rebuildBody.
    if (body && !c.isTrigger()) {
      s.handle.collider = nullptr;
      body->state().shapeDirty = true;
      removeBody(*body);
      return;
    }
    s.own = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *s.own;
    o.setCollisionShape(s.shape.get());
    o.setUserPointer(&s.handle);
    o.setFriction(c.friction());
    o.setRestitution(c.bounciness());
    int flags = 0;
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (body) {
      // A trigger riding on a body follows it like a kinematic object.
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      o.forceActivationState(DISABLE_DEACTIVATION);
    } else {
      flags |= btCollisionObject::CF_STATIC_OBJECT;
      // Sleeping keeps Bullet from refreshing the box of a static object at every step. Triggers
      // on bodies stay active instead, as they move.
      o.forceActivationState(ISLAND_SLEEPING);
    }
    o.setCollisionFlags(flags);
    Pose p = colliderPose(c);
    o.setWorldTransform(toBt(p.position, p.rotation));
    o.setInterpolationWorldTransform(o.getWorldTransform());
    s.syncedPosition = p.position;
    s.syncedRotation = p.rotation;
    s.syncedLayer = c.object().layer();
    dynamics.addCollisionObject(&o, static_cast<int>(layerBit(layerOf(s.handle))),
                                static_cast<int>(kAllLayers));
    s.inWorld = true;
  }

  void removeBody(RigidBody& b) {
    BodyState& s = b.state();
    if (!s.inWorld) return;
    contacts.forget(s.body.get());
    dynamics.removeRigidBody(s.body.get());
    s.inWorld = false;
  }

  // Builds a new compound from the solid colliders attached to this body and puts the body back
  // into the world. The compound only points to the shapes, which stay owned by the collider
  // states.
  void rebuildBody(RigidBody& b) {
    BodyState& s = b.state();
    s.shapeDirty = false;
    removeBody(b);
    s.handle.object = &b.object();
    s.handle.body = &b;
    s.parts.clear();
    auto compound = std::make_unique<btCompoundShape>();
    Vec3 position = b.transform().position();
    Quat rotation = b.transform().rotation();
    btTransform frame = bodyFrame(b, position, rotation);
    btTransform toLocal = frame.inverse();
    for (auto* c : colliders) {
      ColliderState& cs = c->state();
      if (cs.attached != &b || cs.own || !cs.shape) continue;
      Pose p = colliderPose(*c);
      // Children are placed relative to the centre of mass: if that lies at (0,-0.5,0), a collider
      // centred on the object's origin goes to (0,0.5,0). Child i and parts[i] must stay in the
      // same order, since colliderOf uses the child index to look up the collider.
      compound->addChildShape(toLocal * toBt(p.position, p.rotation), cs.shape.get());
      s.parts.push_back(c);
    }
    btRigidBody& body = *s.body;
    // The body is switched to the new compound before the assignment below frees the old one.
    // applyMassProperties reads s.compound, so it has to follow that assignment.
    body.setCollisionShape(compound.get());
    s.compound = std::move(compound);
    // A Bullet body has a single friction and bounciness, so the first attached collider in
    // registration order supplies them for all parts.
    if (!s.parts.empty()) {
      body.setFriction(s.parts.front()->friction());
      body.setRestitution(s.parts.front()->bounciness());
    }
    b.applyMassProperties();
    body.setGravity(b.useGravity() ? toBt(gravity) : btVector3(0, 0, 0));
    body.setWorldTransform(frame);
    body.setInterpolationWorldTransform(frame);
    s.syncedPosition = position;
    s.syncedRotation = rotation;
    s.syncedLayer = b.object().layer();
    dynamics.addRigidBody(&body, static_cast<int>(layerBit(layerOf(s.handle))),
                          static_cast<int>(kAllLayers));
    s.inWorld = true;
  }

  // The group is written to the old proxy first because Bullet carries it over to the new proxy it
  // creates. That replacement drops the old pairs and has them filtered again.
  void refreshLayer(btCollisionObject& o, const Handle& h) {
    if (auto* proxy = o.getBroadphaseHandle())
      proxy->m_collisionFilterGroup = static_cast<int>(layerBit(layerOf(h)));
    contacts.forget(&o);
    dynamics.refreshBroadphaseProxy(&o);
  }

  // Placements: objects moved from outside take their bodies and colliders along.
  void syncIn() {
    rebuild();
    for (auto* b : bodies) {
      BodyState& s = b->state();
      if (!s.inWorld) continue;
      btRigidBody& body = *s.body;
      Vec3 position = b->transform().position();
      Quat rotation = b->transform().rotation();
      // A target set by movePosition or moveRotation is used up once. It is written to the object
      // first and read back, so the synced placement is exactly what the transform will report
      // next time.
      if (b->isKinematic() && s.moveTarget) {
        s.moveTarget = false;
        b->transform().setPosition(s.targetPosition);
        b->transform().setRotation(s.targetRotation);
        position = b->transform().position();
        rotation = b->transform().rotation();
        // Only the target: Bullet works out the velocity that carries the body there.
        body.setWorldTransform(bodyFrame(*b, position, rotation));
        dynamics.updateSingleAabb(&body);
      } else if (position != s.syncedPosition || rotation != s.syncedRotation) {
        // Setting both transforms makes this a teleport without velocity. By contrast, a kinematic
        // target 0.1 m away in a 0.02 s step gives the body 5 m/s, which it passes on to what it
        // touches.
        btTransform frame = bodyFrame(*b, position, rotation);
        body.setWorldTransform(frame);
        body.setInterpolationWorldTransform(frame);
        // A sleeping body would otherwise hang at its new place, since Bullet does not simulate it
        // until it wakes.
        if (!b->isKinematic()) body.activate(true);
        dynamics.updateSingleAabb(&body);
      }
      s.syncedPosition = position;
      s.syncedRotation = rotation;
      if (b->object().layer() != s.syncedLayer) {
        s.syncedLayer = b->object().layer();
        refreshLayer(body, s.handle);
      }
    }
    // Runs after the bodies so that kinematic targets have already reached the transforms these
    // poses are read from. Compound parts are skipped here because they have no object in the
    // world.
    for (auto* c : colliders) {
      ColliderState& s = c->state();
      if (!s.inWorld) continue;
      Pose p = colliderPose(*c);
      if (p.position != s.syncedPosition || p.rotation != s.syncedRotation) {
        s.syncedPosition = p.position;
        s.syncedRotation = p.rotation;
        s.own->setWorldTransform(toBt(p.position, p.rotation));
        s.own->setInterpolationWorldTransform(s.own->getWorldTransform());
        dynamics.updateSingleAabb(s.own.get());
      }
      if (c->object().layer() != s.syncedLayer) {
        s.syncedLayer = c->object().layer();
        refreshLayer(*s.own, s.handle);
      }
    }
  }

  // Dividing instead of subtracting keeps strong drag from reversing the motion: at 10 m/s with
  // drag 100 and a 0.02 s step the result is 10 / 3, about 3.33 m/s, where 1 - 100 * 0.02 would
  // give -10 m/s.
  void applyDrag(float step) {
    for (auto* b : bodies) {
      BodyState& s = b->state();
      if (!s.inWorld || b->isKinematic()) continue;
      btRigidBody& body = *s.body;
      if (body.isActive()) {
        body.setLinearVelocity(body.getLinearVelocity() / (1 + b->drag() * step));
        body.setAngularVelocity(body.getAngularVelocity() / (1 + b->angularDrag() * step));
      }
      // Recorded before the step, so for a dynamic body this is the speed it had before any
      // collision in the step changed it. Kinematic bodies get theirs in syncOut, because Bullet
      // derives it during the step.
      s.stepVelocity = fromBt(body.getLinearVelocity());
    }
  }

  // Dynamic bodies write their placements to their objects.
  void syncOut() {
    for (auto* b : bodies) {
      BodyState& s = b->state();
      if (!s.inWorld || b->isKinematic()) {
        if (s.inWorld) s.stepVelocity = fromBt(s.body->getLinearVelocity());
        continue;
      }
      const btTransform& t = s.body->getWorldTransform();
      Quat rotation = fromBt(t.getRotation()).normalized();
      Vec3 position = fromBt(t.getOrigin()) - rotation * b->centerOfMass();
      if (position == s.syncedPosition && rotation == s.syncedRotation) continue;
      Transform& tr = b->transform();
      tr.setPosition(position);
      tr.setRotation(rotation);
      // Reads the transform back instead of storing the computed values: going through the parents
      // can round them, and syncIn would take the difference for an outside move and teleport the
      // body.
      s.syncedPosition = tr.position();
      s.syncedRotation = tr.rotation();
    }
  }

  World& world;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  // Declared after the objects it points to, so it is built after them and destroyed before them.
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
  std::array<LayerMask, kLayerCount> matrix;
  Vec3 gravity{0, -9.81f, 0};
  std::vector<Collider*> colliders;
  std::vector<RigidBody*> bodies;
  bool dirty = false;
  physics_detail::ContactTracker contacts;
  std::vector<btActionInterface*> preStep;
};

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(world)) {}
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const {
  return impl_->gravity;
}

void PhysicsWorld::setGravity(Vec3 g) {
  impl_->gravity = g;
  impl_->dynamics.setGravity(toBt(g));
  // Bodies opt out of the world's gravity through a flag set in BodyState, so each one has to be
  // given the new value itself.
  for (auto* b : impl_->bodies)
    b->state().body->setGravity(b->useGravity() ? toBt(g) : btVector3(0, 0, 0));
}

// Writes both directions to keep the matrix symmetric. A pair with a layer out of range is
// ignored.
void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
  auto& m = impl_->matrix;
  if (collide) {
    m[a] |= layerBit(b);
    m[b] |= layerBit(a);
  } else {
    m[a] &= ~layerBit(b);
    m[b] &= ~layerBit(a);
  }
  // Pairs already found stay until the broadphase looks again: make it look.
  for (auto* body : impl_->bodies)
    if (body->state().inWorld) impl_->refreshLayer(*body->state().body, body->state().handle);
  for (auto* c : impl_->colliders)
    if (c->state().inWorld) impl_->refreshLayer(*c->state().own, c->state().handle);
}

bool PhysicsWorld::layersCollide(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return (impl_->matrix[a] & layerBit(b)) != 0;
}

LayerMask PhysicsWorld::collisionMask(int layer) const {
  return layer >= 0 && layer < kLayerCount ? impl_->matrix[layer] : 0;
}

namespace {

struct NearestHit : public btCollisionWorld::ClosestRayResultCallback {
  NearestHit(const btVector3& from, const btVector3& to, const CastFilter& f)
      : ClosestRayResultCallback(from, to), filter(f) {
    // Triangle meshes (terrain, buildings) are hit from their front only: a cast that starts
    // under the ground, such as from a vehicle's origin, must not stop at its underside.
    m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
  }

  // A trigger riding on the ignored body is skipped as well, since its handle names that body.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Handle* h = handleOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    if (!h) return false;
    if (filter.ignore && h->body == filter.ignore) return false;
    if (filter.triggers == TriggerHits::Ignore && h->trigger) return false;
    int layer = h->object ? h->object->layer() : 0;
    return (filter.mask & layerBit(layer)) != 0;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    // A body's compound tells which part was hit through the triangle index.
    childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }

  CastFilter filter;
  int childIndex = -1;
};

}  // namespace

bool PhysicsWorld::linecast(Vec3 from, Vec3 to, const CastFilter& filter, RaycastHit& hit) {
  Impl& m = *impl_;
  // Applies pending switches only; placements of objects that merely moved are not synced here.
  m.rebuild();
  btVector3 a = toBt(from), b = toBt(to);
  // Segments shorter than a millionth of a metre have no usable direction and report no hit.
  if ((b - a).length2() < 1e-12f) return false;
  NearestHit cb(a, b, filter);
  m.dynamics.rayTest(a, b, cb);
  if (!cb.hasHit()) return false;
  // Cannot be null here, because needsCollision turns away objects without a handle.
  const Handle* h = handleOf(cb.m_collisionObject);
  hit.point = fromBt(cb.m_hitPointWorld);
  hit.normal = fromBt(cb.m_hitNormalWorld).normalized();
  hit.distance = distance(from, hit.point);
  hit.collider = bullet::colliderOf(cb.m_collisionObject, cb.childIndex);
  hit.body = h->body;
  hit.object = hit.collider ? &hit.collider->object() : h->object;
  hit.isTrigger = h->trigger;
  return true;
}

bool PhysicsWorld::linecast(Vec3 from, Vec3 to, LayerMask mask, RaycastHit& hit,
                            TriggerHits triggers) {
  return linecast(from, to, CastFilter{mask, triggers, nullptr}, hit);
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                           RaycastHit& hit, TriggerHits triggers) {
  Vec3 d = direction.normalized();
  // The negated comparison also rejects a NaN distance. An infinite one passes and is cut to
  // kLongestCast.
  if (d.lengthSquared() == 0 || !(maxDistance > 0)) return false;
  float length = std::min(maxDistance, kLongestCast);
  return linecast(origin, origin + d * length, CastFilter{mask, triggers, nullptr}, hit);
}

int PhysicsWorld::bodyCount() const {
  return static_cast<int>(std::count_if(impl_->bodies.begin(), impl_->bodies.end(),
                                        [](RigidBody* b) { return b->state().inWorld; }));
}

// Counts compound parts along with colliders that have their own object. Nothing is rebuilt for
// the count, so a newly added collider shows up only after the next step or cast.
int PhysicsWorld::colliderCount() const {
  return static_cast<int>(
      std::count_if(impl_->colliders.begin(), impl_->colliders.end(), [](Collider* c) {
        const ColliderState& s = c->state();
        return s.inWorld || (s.attached && s.shape && !s.own);
      }));
}

void PhysicsWorld::fixedStep(float step) {
  Impl& m = *impl_;
  m.syncIn();
  m.applyDrag(step);
  // With zero substeps allowed, Bullet advances by exactly `step` in one go instead of dividing it
  // into its own fixed steps.
  m.dynamics.stepSimulation(step, 0);
  // Placements are written back before contacts are delivered, so behaviours called from there see
  // where the step left the bodies.
  m.syncOut();
  m.contacts.collect(m.dispatcher);
  m.contacts.deliver();
}

void PhysicsWorld::add(Collider& c) {
  ColliderState& s = c.state();
  if (s.live) return;
  s.live = true;
  s.dirty = true;
  impl_->colliders.push_back(&c);
  impl_->dirty = true;
}

// Detaches at once instead of waiting for rebuild, because the collider leaves the list here and
// later passes would not find it.
void PhysicsWorld::remove(Collider& c) {
  ColliderState& s = c.state();
  if (!s.live) return;
  impl_->detach(c);
  s.live = false;
  auto& list = impl_->colliders;
  list.erase(std::remove(list.begin(), list.end(), &c), list.end());
}

void PhysicsWorld::changed(Collider& c) {
  if (!c.state().live) return;
  c.state().dirty = true;
  impl_->dirty = true;
}

void PhysicsWorld::add(RigidBody& b) {
  BodyState& s = b.state();
  if (s.live) return;
  s.live = true;
  s.shapeDirty = true;
  impl_->bodies.push_back(&b);
  // Colliders below it that were static (or another body's) now move with it.
  for (auto* c : impl_->colliders)
    if (isUnder(c->object(), b.object())) c->state().dirty = true;
  impl_->dirty = true;
}

void PhysicsWorld::remove(RigidBody& b) {
  BodyState& s = b.state();
  if (!s.live) return;
  impl_->removeBody(b);
  // Cleared before the next rebuild so that findBody passes over this body when its former
  // colliders look for a new one.
  s.live = false;
  auto& list = impl_->bodies;
  list.erase(std::remove(list.begin(), list.end(), &b), list.end());
  for (auto* c : impl_->colliders) {
    ColliderState& cs = c->state();
    if (cs.attached != &b) continue;
    impl_->detach(*c);
    cs.dirty = true;
  }
  impl_->dirty = true;
}

// Goes through a full rebuild because the children's offsets depend on the centre of mass, and the
// pair filter on whether the body is kinematic.
void PhysicsWorld::changed(RigidBody& b) {
  if (!b.state().live) return;
  b.state().shapeDirty = true;
  impl_->dirty = true;
}

namespace bullet {

btDiscreteDynamicsWorld& dynamicsOf(PhysicsWorld& physics) {
  return physics.impl().dynamics;
}

btRigidBody& bodyOf(RigidBody& body) {
  return *body.state().body;
}

// The pointer is not owned, so the action must be removed before it is destroyed. An action added
// twice runs twice per step, and one removal takes out both entries.
void addPreStepAction(PhysicsWorld& physics, btActionInterface* action) {
  physics.impl().preStep.push_back(action);
}

void removePreStepAction(PhysicsWorld& physics, btActionInterface* action) {
  std::erase(physics.impl().preStep, action);
}

// A handle that names its collider settles it, whatever the index says; on a static mesh the index
// is a triangle number. For a body the index selects the part, and an index outside the list falls
// back to the first part.
Collider* colliderOf(const btCollisionObject* o, int childIndex) {
  const Handle* h = handleOf(o);
  if (!h) return nullptr;
  if (h->collider) return h->collider;
  if (!h->body) return nullptr;
  const auto& parts = h->body->state().parts;
  if (childIndex >= 0 && childIndex < static_cast<int>(parts.size())) return parts[childIndex];
  return parts.empty() ? nullptr : parts.front();
}

}  // namespace bullet

}  // namespace dv
