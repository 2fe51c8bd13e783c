#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/scene_registry.h"
#include "engine/core/subsystem.h"
#include "engine/core/time.h"

namespace dv {

// Everything that runs: the scene objects, their behaviours and sequences, the subsystems,
// the scene registry and the frame loop. One world is current at a time.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& current();
  static bool hasCurrent();

  // Objects. During a scene build (or inside build()), the hooks of new behaviours wait until
  // the build ends; at other times onCreate and onEnabled run as each behaviour is added.
  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
  template <class F>
  void build(F&& f) {
    ++building_;
    f();
    if (--building_ == 0) awakenPending();
  }
  bool building() const { return building_ > 0; }
  const std::vector<SceneObject*>& roots() const { return roots_; }
  // Active objects only, as a player would find them.
  SceneObject* find(std::string_view name) const;
  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  // Every object with this name, hidden ones included.
  std::vector<SceneObject*> findAll(std::string_view name) const;
  // Every live behaviour in run order.
  const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
  template <class T>
  T* findBehaviour() const {
    for (auto* b : behaviours_)
      if (!b->destroyed_)
        if (auto* t = dynamic_cast<T*>(b)) return t;
    return nullptr;
  }

  // Scenes.
  SceneRegistry& scenes() { return scenes_; }
  // Loads at the end of this frame (or at once when called outside a frame).
  bool loadScene(int index);
  bool loadScene(std::string_view name);
  // Loads now: the old scene's objects go (except those kept across loads), then the new
  // scene is built and its behaviours created.
  bool loadSceneNow(std::string_view indexOrName);
  int sceneIndex() const { return sceneIndex_; }
  const std::string& sceneName() const { return sceneName_; }
  bool loadPending() const { return pendingLoad_ >= 0; }

  // Subsystems, driven in the order added. The world does not own them.
  void addSubsystem(Subsystem* s) { subsystems_.push_back(s); }
  void removeSubsystem(Subsystem* s);

  // One frame of `unscaledSeconds` real time.
  void step(float unscaledSeconds);
  bool inFrame() const { return inFrame_; }
  // Calls a hook on every running behaviour in run order.
  void forEachRunning(void (Behaviour::*hook)());
  void deliverAppPaused(bool paused);

  // One engine service of type T per world (physics, tweens, ...), made on first use. A
  // service that is a Subsystem is added to the frame loop when it is made.
  template <class T>
  T& service() {
    auto it = services_.find(std::type_index(typeid(T)));
    if (it != services_.end()) return *static_cast<T*>(it->second.get());
    auto owned = std::make_unique<T>(*this);
    T& ref = *owned;
    services_.emplace(std::type_index(typeid(T)), Service{std::move(owned)});
    serviceOrder_.push_back(std::type_index(typeid(T)));
    if constexpr (std::is_base_of_v<Subsystem, T>) addSubsystem(&ref);
    return ref;
  }
  template <class T>
  T* findService() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

 private:
  friend class SceneObject;
  friend class Behaviour;
  struct SequenceRecord {
    Behaviour* owner;
    Sequence::Handle handle;
    bool running = false;
    bool cancelled = false;
  };

  void registerBehaviour(Behaviour* b);
  void awaken(SceneObject& o);
  void awakenPending();
  void activeChanged(SceneObject& o);
  void updateLive(Behaviour& b);
  void startSequence(Behaviour& owner, Sequence s);
  void stopSequences(Behaviour& owner);
  int countSequences(const Behaviour& owner) const;
  void runSequence(SequenceRecord& r);
  void resumeSequences();
  void removeDestroyed();
  void destroyNow(SceneObject& o);
  void unloadScene();

  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> roots_;
  std::vector<Behaviour*> behaviours_;
  std::vector<Behaviour*> pendingAwake_;
  std::vector<std::unique_ptr<SequenceRecord>> sequences_;
  std::vector<Subsystem*> subsystems_;
  // Type-erased owner of a service.
  struct Service {
    std::shared_ptr<void> ptr;
    template <class T>
    explicit Service(std::unique_ptr<T> p) : ptr(std::move(p)) {}
    void* get() const { return ptr.get(); }
  };
  std::unordered_map<std::type_index, Service> services_;
  std::vector<std::type_index> serviceOrder_;  // destroyed in reverse order of creation
  SceneRegistry scenes_;
  uint64_t nextCreationIndex_ = 1;
  int building_ = 0;
  bool inFrame_ = false;
  bool anyDestroyed_ = false;
  int pendingLoad_ = -1;
  int sceneIndex_ = -1;
  std::string sceneName_;
  double fixedAccumulator_ = 0;
  World* previous_ = nullptr;
};

}  // namespace dv
