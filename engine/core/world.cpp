/*
 * Drives the frame and the lifetime of objects, behaviours, sequences and scenes. One step runs
 * subsystem input, physics steps, first-frame and frame hooks, sequences, animation, after-frame
 * hooks and rendering, then frees what was destroyed and performs a requested scene load. Objects
 * are owned by objects_, while roots_, child lists and behaviours_ hold plain pointers, so
 * removeDestroyed clears those before it frees anything. Hooks may change the lists being walked,
 * which is why the loops use copies or indexes.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/log.h"

namespace dv {

namespace {
// Worlds nest like a stack: each remembers the one before it in previous_ and puts it back on
// destruction, so they must be destroyed in the reverse order of their construction.
World* gCurrent = nullptr;
// The most physics steps one frame may take; a longer frame drops the rest rather than
// falling further behind.
constexpr int kMaxFixedStepsPerFrame = 8;

// A copy to walk: a hook may add a subsystem (a service made on first use) or a behaviour.
template <class T>
std::vector<T> snapshot(const std::vector<T>& list) {
  return list;
}
}  // namespace

World::World() {
  Time::reset();
  previous_ = gCurrent;
  gCurrent = this;
}

World::~World() {
  // Objects go first, while the services still exist, so onDestroyed hooks can use them.
  auto roots = roots_;
  for (auto* r : roots) r->destroy();
  removeDestroyed();
  // Walks the services backwards, and takes each out of subsystems_ before freeing it, so that the
  // list never points at a dead service.
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) {
    auto found = services_.find(*it);
    if (found == services_.end()) continue;
    subsystems_.erase(
        std::remove_if(subsystems_.begin(), subsystems_.end(),
                       [&](Subsystem* s) { return static_cast<void*>(s) == found->second.get(); }),
        subsystems_.end());
    services_.erase(found);
  }
  gCurrent = previous_;
}

// Needs a living world; hasCurrent() tells whether there is one.
World& World::current() {
  return *gCurrent;
}
bool World::hasCurrent() {
  return gCurrent != nullptr;
}

SceneObject& World::createObject(std::string name, SceneObject* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject& o = *objects_.back();
  o.parent_ = parent;
  (parent ? parent->children_ : roots_).push_back(&o);
  // A new object's own flag starts on, so its visibility depends on the parent alone.
  o.activeInScene_ = !parent || parent->activeInScene_;
  return o;
}

// Walks objects_ from the front, where the oldest objects are, so of several visible objects with
// this name the one created first wins.
SceneObject* World::find(std::string_view name) const {
  for (auto& o : objects_)
    if (o->activeInScene_ && o->name_ == name) return o.get();
  return nullptr;
}

SceneObject* World::findWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (o->activeInScene_ && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<SceneObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (auto& o : objects_)
    if (o->activeInScene_ && o->tag_ == tag) out.push_back(o.get());
  return out;
}

std::vector<SceneObject*> World::findAll(std::string_view name) const {
  std::vector<SceneObject*> out;
  // Unlike the tag searches, this one includes hidden objects and leaves out only destroyed ones.
  for (auto& o : objects_)
    if (!o->destroyed_ && o->name_ == name) out.push_back(o.get());
  return out;
}

void World::registerBehaviour(Behaviour* b) {
  b->creationIndex_ = nextCreationIndex_++;
  int prio = b->executionPriority();
  // Keeps behaviours_ sorted by priority, with equal priorities in creation order: a new 0 added
  // to 0, 0, 5 lands just before the 5. This relies on executionPriority() returning the same
  // value for as long as the behaviour is registered.
  auto pos = std::upper_bound(
      behaviours_.begin(), behaviours_.end(), prio,
      [](int p, const Behaviour* other) { return p < other->executionPriority(); });
  behaviours_.insert(pos, b);
  if (building_ > 0) {
    pendingAwake_.push_back(b);
    return;
  }
  if (b->object_->activeInScene_) {
    b->created_ = true;
    b->onCreate();
    updateLive(*b);
  }
}

void World::awakenPending() {
  // The list is moved out first because an onCreate that adds behaviours during a build pushes
  // onto pendingAwake_ again.
  auto pending = std::move(pendingAwake_);
  pendingAwake_.clear();
  for (auto* b : pending) {
    // An earlier onCreate may have destroyed, created or hidden this one. A behaviour skipped
    // because its object is hidden gets its onCreate from awaken when the object is shown.
    if (b->destroyed_ || b->created_ || !b->object_->activeInScene_) continue;
    b->created_ = true;
    b->onCreate();
    updateLive(*b);
  }
}

void World::awaken(SceneObject& o) {
  // Index loop: onCreate may add behaviours to its own object.
  for (size_t i = 0; i < o.behaviours_.size(); ++i) {
    // The behaviour is held by unique_ptr, so this reference survives growth of the vector during
    // onCreate.
    Behaviour& b = *o.behaviours_[i];
    if (!b.created_ && !b.destroyed_ && o.activeInScene_) {
      b.created_ = true;
      b.onCreate();
    }
    updateLive(b);
  }
}

void World::activeChanged(SceneObject& o) {
  // During a build no hooks run from here; behaviours added meanwhile wait in pendingAwake_.
  if (building_ > 0) {
    if (!o.activeInScene_)
      for (auto& b : o.behaviours_) stopSequences(*b);
    return;
  }
  if (o.activeInScene_) {
    awaken(o);
    return;
  }
  for (size_t i = 0; i < o.behaviours_.size(); ++i) {
    Behaviour& b = *o.behaviours_[i];
    // The object already counts as hidden, so a sequence that onDisabled tries to start is
    // discarded by startSequence.
    updateLive(b);
    stopSequences(b);
  }
}

void World::updateLive(Behaviour& b) {
  if (building_ > 0 && !b.created_) return;
  bool shouldLive = b.created_ && b.enabled_ && b.object_->activeInScene_ && !b.destroyed_;
  // Hooks fire only on a change, so this may be called at any time. live_ is set before the hook,
  // so a nested call from inside it sees the new state and does not fire the same hook twice.
  if (shouldLive == b.live_) return;
  b.live_ = shouldLive;
  if (shouldLive)
    b.onEnabled();
  else
    b.onDisabled();
}

void World::startSequence(Behaviour& owner, Sequence s) {
  Sequence::Handle h = s.release();
  if (!h) return;
  if (!owner.object_->activeInScene_ || owner.destroyed_) {
    // A switched-off object runs no sequences.
    h.destroy();
    return;
  }
  // Each record has its own allocation, so the reference given to runSequence stays valid when the
  // sequence starts others and the vector grows.
  sequences_.push_back(std::make_unique<SequenceRecord>(SequenceRecord{&owner, h}));
  runSequence(*sequences_.back());
}

void World::stopSequences(Behaviour& owner) {
  for (auto& r : sequences_) {
    if (r->owner != &owner || !r->handle) continue;
    // A running coroutine cannot be destroyed from within its own call, so it is only marked, and
    // runSequence destroys it once control returns. Records stay in the list here, which keeps the
    // indexes of resumeSequences steady.
    if (r->running) {
      r->cancelled = true;
    } else {
      r->handle.destroy();
      r->handle = {};
    }
  }
}

int World::countSequences(const Behaviour& owner) const {
  int n = 0;
  for (auto& r : sequences_)
    if (r->owner == &owner && r->handle && !r->cancelled) ++n;
  return n;
}

void World::runSequence(SequenceRecord& r) {
  r.running = true;
  // Resumes the innermost awaited sequence; one that starts awaiting another runs that one next,
  // and one that ends hands back to the sequence awaiting it, all within this step.
  for (;;) {
    Sequence::Handle awaiting;
    Sequence::Handle h = r.handle;
    // Finds the innermost sequence. If A awaits B, the first pass resumes A, which sets its child
    // to B; the second resumes B with A as `awaiting`. When B ends, A's child is cleared and a
    // third pass resumes A.
    while (h.promise().child) {
      awaiting = h;
      h = h.promise().child;
    }
    h.promise().wait = {};
    h.resume();
    // The body may have stopped itself, for example by hiding its own object; nothing more of it
    // may run.
    if (r.cancelled) break;
    if (h.done()) {
      if (!awaiting) break;
      awaiting.promise().child = {};
    } else if (!h.promise().child) {
      break;  // waits for a frame, a time or a condition
    }
  }
  r.running = false;
  if (r.cancelled || r.handle.done()) {
    r.handle.destroy();
    r.handle = {};
  }
}

static bool waitOver(const Sequence::Wait& w) {
  using K = Sequence::Wait::Kind;
  if (w.kind == K::None) return true;
  // Any real wait lasts at least until a later frame, so even a wait of zero seconds does not
  // resume in the frame named by afterFrame.
  if (Time::frameCount <= w.afterFrame) return false;
  // Absorbs rounding in the summed clock: a deadline of 2.0 counts as reached at 1.9999999995.
  constexpr double kEps = 1e-9;
  switch (w.kind) {
    case K::NextFrame:
      return true;
    case K::Game:
      return Time::game + kEps >= w.until;
    case K::Real:
      return Time::real + kEps >= w.until;
    case K::Until:
      // An empty condition counts as fulfilled.
      return !w.condition || w.condition();
    case K::None:
      return true;
  }
  return true;
}

void World::resumeSequences() {
  // Sequences started during the walk have already run to their first wait, so they are left for
  // the next frame.
  size_t n = sequences_.size();
  for (size_t i = 0; i < n && i < sequences_.size(); ++i) {
    SequenceRecord& r = *sequences_[i];
    if (!r.handle) continue;
    Sequence::Handle h = r.handle;
    while (h.promise().child) h = h.promise().child;
    if (waitOver(h.promise().wait)) runSequence(r);
  }
  sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(),
                                  [](const auto& r) { return !r->handle; }),
                   sequences_.end());
}

void World::forEachRunning(void (Behaviour::*hook)()) {
  // running() is asked just before each call, so a behaviour switched off by an earlier hook is
  // skipped, and one added by a hook is not called this time.
  auto list = behaviours_;
  for (auto* b : list)
    if (b->running()) (b->*hook)();
}

void World::deliverAppPaused(bool paused) {
  auto list = behaviours_;
  for (auto* b : list)
    if (b->running()) b->onAppPaused(paused);
}

void World::removeSubsystem(Subsystem* s) {
  subsystems_.erase(std::remove(subsystems_.begin(), subsystems_.end(), s), subsystems_.end());
}

void World::step(float dt) {
  inFrame_ = true;
  // Counted before anything runs, so waits begun in the previous frame are due in this one.
  ++Time::frameCount;
  Time::unscaledFrame = dt;
  Time::frame = dt * Time::scale;
  Time::real += dt;
  Time::game += Time::frame;

  for (auto* s : snapshot(subsystems_)) s->beginFrame();

  fixedAccumulator_ += Time::frame;
  int steps = 0;
  float frame = Time::frame;
  // Unused time carries over: with a step of 0.02, a frame of 0.05 takes two steps and leaves
  // 0.01. The small tolerance keeps rounding from delaying a step, and a step length of zero or
  // less runs no physics instead of looping for ever.
  while (Time::fixedStep > 0 && fixedAccumulator_ + 1e-7 >= Time::fixedStep) {
    if (steps == kMaxFixedStepsPerFrame) {
      // From an empty accumulator, a frame of 0.5 with a step of 0.02 simulates 0.16 and drops
      // 0.34, although Time::game has advanced by the full 0.5.
      fixedAccumulator_ = 0;
      break;
    }
    fixedAccumulator_ -= Time::fixedStep;
    ++steps;
    // Physics hooks read the step length as the frame duration; the real value is put back after
    // the loop.
    Time::frame = Time::fixedStep;
    for (auto* s : snapshot(subsystems_)) s->fixedStep(Time::fixedStep);
    // Only behaviours that have had their first frame take physics steps.
    auto list = behaviours_;
    for (auto* b : list)
      if (b->running() && b->started_) b->onPhysicsStep();
  }
  Time::frame = frame;

  {
    auto list = behaviours_;
    // Two passes over one copy: every onFirstFrame due now comes before any onFrame, and a
    // behaviour added meanwhile waits for the next frame.
    for (auto* b : list)
      if (b->running() && !b->started_) {
        b->started_ = true;
        b->onFirstFrame();
      }
    for (auto* b : list)
      if (b->running() && b->started_) b->onFrame();
  }

  resumeSequences();
  for (auto* s : snapshot(subsystems_)) s->animate(Time::frame);

  {
    // A behaviour shown by a sequence this frame has its first frame next frame, and its
    // after-frame steps only after that: none of its hooks may run before it has set up.
    auto list = behaviours_;
    for (auto* b : list)
      if (b->running() && b->started_) b->afterFrame();
  }

  for (auto* s : snapshot(subsystems_)) s->render();

  removeDestroyed();
  for (auto* s : snapshot(subsystems_)) s->endFrame();
  inFrame_ = false;
  // Loading waits until here because it frees objects that the loops above still point at.
  if (pendingLoad_ >= 0) {
    int index = pendingLoad_;
    pendingLoad_ = -1;
    loadSceneNow(std::to_string(index));
  }
}

void World::removeDestroyed() {
  if (!anyDestroyed_) return;
  anyDestroyed_ = false;
  // Index loops: an onDestroyed hook may create or destroy objects.
  for (size_t i = 0; i < objects_.size(); ++i) {
    SceneObject& o = *objects_[i];
    if (!o.destroyed_) continue;
    for (size_t k = 0; k < o.behaviours_.size(); ++k) {
      Behaviour& b = *o.behaviours_[k];
      // A behaviour whose onCreate never ran gets no onDestroyed, and clearing the flag keeps the
      // hook from running twice.
      if (b.created_) {
        b.created_ = false;
        b.onDestroyed();
      }
    }
  }
  // Starts only after the hooks above, so they still find the subsystems' data for their objects
  // in place.
  for (size_t i = 0; i < objects_.size(); ++i) {
    SceneObject& o = *objects_[i];
    if (!o.destroyed_) continue;
    for (auto* s : snapshot(subsystems_)) s->objectDestroyed(o);
    for (auto& b : o.behaviours_) stopSequences(*b);
  }
  sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(),
                                  [](const auto& r) { return !r->handle && !r->running; }),
                   sequences_.end());
  behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(),
                                   [](const Behaviour* b) { return b->destroyed_; }),
                    behaviours_.end());
  pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(),
                                     [](const Behaviour* b) { return b->destroyed_; }),
                      pendingAwake_.end());
  roots_.erase(std::remove_if(roots_.begin(), roots_.end(),
                              [](const SceneObject* o) { return o->destroyed_; }),
               roots_.end());
  for (auto& o : objects_) {
    if (o->destroyed_) continue;
    auto& kids = o->children_;
    kids.erase(std::remove_if(kids.begin(), kids.end(),
                              [](const SceneObject* c) { return c->destroyed_; }),
               kids.end());
  }
  // Frees the objects and their behaviours, so it must come after every list of plain pointers has
  // been cleaned.
  objects_.erase(
      std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->destroyed_; }),
      objects_.end());
}

bool World::loadScene(int index) {
  const auto* entry = scenes_.byIndex(index);
  if (!entry) {
    logError("no scene with build index " + std::to_string(index));
    return false;
  }
  if (inFrame_) {
    // Within a frame, true means the load is queued, not done; a later request in the same frame
    // replaces this one.
    pendingLoad_ = index;
    return true;
  }
  return loadSceneNow(std::to_string(index));
}

bool World::loadScene(std::string_view name) {
  const auto* entry = scenes_.byName(name);
  if (!entry) {
    logError("no scene named \"" + std::string(name) + "\"");
    return false;
  }
  return loadScene(entry->index);
}

void World::unloadScene() {
  auto roots = roots_;
  for (auto* r : roots)
    if (!r->keep_) r->destroy();
  removeDestroyed();
}

bool World::loadSceneNow(std::string_view indexOrName) {
  const auto* entry = scenes_.resolve(indexOrName);
  // An unknown scene is refused before unloading, so the current one stays.
  if (!entry) {
    logError("no scene \"" + std::string(indexOrName) + "\"");
    return false;
  }
  unloadScene();
  // Set between unloading and building, so the old scene's onDestroyed hooks still see the old
  // index and name while the builder sees the new ones.
  sceneIndex_ = entry->index;
  sceneName_ = entry->name;
  auto builder = entry->build;  // the registry may change while the scene builds
  build([&] { builder(*this); });
  return true;
}

}  // namespace dv
