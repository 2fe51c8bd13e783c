/*
 * Keeps the scene tree consistent while objects are shown, hidden, moved and destroyed. Changes to
 * the tree or to an own flag end in refreshActive, which recomputes the cached activeInScene_
 * flags and then lets the world run the hooks. Destruction here only marks objects and behaviours;
 * the world frees them later.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/world.h"

namespace dv {

SceneObject::SceneObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  refreshActive();
}

void SceneObject::refreshActive() {
  // Settle the whole subtree's flags first, then run the hooks in tree order: a behaviour
  // created as its object is shown finds the shown children below it.
  std::vector<std::pair<SceneObject*, bool>> changed;
  settleActive(changed);
  // A hook may switch a later object again. Its nested refresh has then already reported the newer
  // state, so the stale entry is skipped.
  for (auto [o, now] : changed)
    if (o->activeInScene_ == now) world_.activeChanged(*o);
}

void SceneObject::settleActive(std::vector<std::pair<SceneObject*, bool>>& changed) {
  bool now = activeSelf_ && !destroyed_ && (!parent_ || parent_->activeInScene_);
  // An unchanged flag ends the descent, since the children were settled against that same value.
  if (now == activeInScene_) return;
  activeInScene_ = now;
  changed.emplace_back(this, now);
  for (auto* c : children_) c->settleActive(changed);
}

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
  if (parent == parent_ || parent == this) return;
  for (SceneObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Read the world placement before relinking, because these getters follow the parent chain.
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  Vec3 scl = transform_.lossyScale();
  auto& from = parent_ ? parent_->children_ : world_.roots_;
  from.erase(std::remove(from.begin(), from.end(), this), from.end());
  parent_ = parent;
  (parent_ ? parent_->children_ : world_.roots_).push_back(this);
  if (keepWorld) {
    transform_.setPosition(pos);
    transform_.setRotation(rot);
    Vec3 ps = parent_ ? parent_->transform_.lossyScale() : Vec3::one();
    // Divides out the new parent's scale: a world scale of 6 under a parent of 2 becomes a local
    // 3. An axis where the parent is 0 keeps the 6 instead of dividing by zero.
    transform_.setLocalScale({ps.x != 0 ? scl.x / ps.x : scl.x, ps.y != 0 ? scl.y / ps.y : scl.y,
                              ps.z != 0 ? scl.z / ps.z : scl.z});
  }
  refreshActive();
}

SceneObject& SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

SceneObject* SceneObject::findChild(std::string_view name) const {
  for (auto* c : children_) {
    if (c->name_ == name) return c;
    if (auto* d = c->findChild(name)) return d;
  }
  return nullptr;
}

void SceneObject::attach(std::unique_ptr<Behaviour> b) {
  Behaviour* raw = b.get();
  raw->object_ = this;
  behaviours_.push_back(std::move(b));
  world_.registerBehaviour(raw);
}

void SceneObject::destroy() {
  if (destroyed_) return;
  // Mark the whole subtree first, so that no hook of it runs while it switches off.
  std::vector<SceneObject*> stack{this};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->destroyed_ = true;
    for (auto* c : o->children_) stack.push_back(c);
  }
  refreshActive();
  stack.push_back(this);
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    for (auto& beh : o->behaviours_) beh->destroyed_ = true;
    for (auto* c : o->children_) stack.push_back(c);
  }
  // Without this flag removeDestroyed returns at once and the marked objects would stay.
  world_.anyDestroyed_ = true;
}

void SceneObject::keepAcrossLoads() {
  root().keep_ = true;
}

}  // namespace dv
