#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/transform.h"

namespace dv {

class World;

// An object in a scene: a name, a tag, a layer, an own active flag, a place in the tree and
// the behaviours attached to it. Created and owned by the world.
class SceneObject {
 public:
  SceneObject(World& world, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  World& world() const { return world_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  // Shown, parents included, and not being destroyed.
  bool activeInScene() const { return activeInScene_; }
  void setActive(bool on);

  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  // Moves this object under `parent` (nullptr: a root). keepWorld keeps its world placement.
  void setParent(SceneObject* parent, bool keepWorld = true);
  SceneObject& root();
  // The first descendant (depth first) with this name, or nullptr.
  SceneObject* findChild(std::string_view name) const;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  template <class T, class... Args>
  T& addBehaviour(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* get() const {
    for (auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getAll() const {
    std::vector<T*> out;
    for (auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object included; includeInactive also searches hidden objects.
  template <class T>
  T* getInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInScene_) return nullptr;
    if (auto* t = get<T>()) return t;
    for (auto* c : children_)
      if (auto* t = c->getInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInScene_) return;
    for (auto* t : getAll<T>()) out.push_back(t);
    for (auto* c : children_) c->collectInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* getInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (auto* t = o->get<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

  // Removes the object and its subtree at the end of the frame; it stops running now.
  void destroy();
  bool destroyed() const { return destroyed_; }
  // Keeps this object's tree (from its root) across scene loads.
  void keepAcrossLoads();
  bool keptAcrossLoads() const { return keep_; }

 private:
  friend class World;
  void attach(std::unique_ptr<Behaviour> b);
  void refreshActive();
  void settleActive(std::vector<std::pair<SceneObject*, bool>>& changed);

  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInScene_ = true;
  bool destroyed_ = false;
  bool keep_ = false;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  Transform transform_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

}  // namespace dv
