#include <gtest/gtest.h>

#include "tests/core/recorder.h"

namespace dv {
namespace {

using testing::Recorder;
using Log = std::vector<std::string>;

TEST(Lifecycle, FrameOrderFollowsPriorityThenCreation) {
  Log log;  // outlives the world, whose teardown still calls hooks
  World world;
  world.build([&] {
    auto& a = world.createObject("a");
    a.addBehaviour<Recorder>(log, "a");
    auto& child = world.createObject("child", &a);
    child.addBehaviour<Recorder>(log, "child");
    world.createObject("late").addBehaviour<Recorder>(log, "early", -1);
  });
  EXPECT_EQ(log, (Log{"a.create", "a.enable", "child.create", "child.enable", "early.create",
                      "early.enable"}));
  log.clear();
  world.step(0.02f);  // one physics step, before anyone's first frame: it goes to nobody
  EXPECT_EQ(log, (Log{"early.first", "a.first", "child.first", "early.frame", "a.frame",
                      "child.frame", "early.after", "a.after", "child.after"}));
  log.clear();
  world.step(0.02f);  // one physics step, and no second first frame
  EXPECT_EQ(log, (Log{"early.physics", "a.physics", "child.physics", "early.frame", "a.frame",
                      "child.frame", "early.after", "a.after", "child.after"}));
}

TEST(Lifecycle, HidingAndDisablingSwitchHooks) {
  Log log;  // outlives the world, whose teardown still calls hooks
  World world;
  auto& parent = world.createObject("p");
  auto& child = world.createObject("c", &parent);
  auto& rec = child.addBehaviour<Recorder>(log, "c");
  log.clear();

  parent.setActive(false);
  EXPECT_FALSE(child.activeInScene());
  EXPECT_TRUE(child.activeSelf());
  world.step(1.0f / 60);
  parent.setActive(true);
  rec.setEnabled(false);
  world.step(1.0f / 60);
  rec.setEnabled(true);
  EXPECT_EQ(log, (Log{"c.disable", "c.enable", "c.disable", "c.enable"}));
}

TEST(Lifecycle, HiddenObjectIsCreatedOnlyWhenShown) {
  Log log;  // outlives the world, whose teardown still calls hooks
  World world;
  SceneObject* hidden = nullptr;
  world.build([&] {
    hidden = &world.createObject("hidden");
    hidden->setActive(false);
    hidden->addBehaviour<Recorder>(log, "h");
  });
  testing::shortFrame(world);
  EXPECT_TRUE(log.empty());
  hidden->setActive(true);
  testing::shortFrame(world);
  EXPECT_EQ(log, (Log{"h.create", "h.enable", "h.first", "h.frame", "h.after"}));
}

// Looks at creation for a shown child, as a camera rig looks for its camera.
class FindsChildAtCreation : public Behaviour {
 public:
  struct Seen : Behaviour {};
  Seen* found = nullptr;
  bool childActiveAtCreation = false;
  void onCreate() override {
    found = object().getInChildren<Seen>();
    childActiveAtCreation = !object().children().empty() && object().children()[0]->activeInScene();
  }
};

TEST(Lifecycle, ObjectBuiltHiddenFindsItsChildrenWhenFirstShown) {
  World world;
  SceneObject* rig = nullptr;
  SceneObject* hiddenChild = nullptr;
  world.build([&] {
    SceneObject& holder = world.createObject("holder");
    holder.setActive(false);
    rig = &world.createObject("rig", &holder);
    rig->addBehaviour<FindsChildAtCreation>();
    SceneObject& pivot = world.createObject("pivot", rig);
    world.createObject("camera", &pivot).addBehaviour<FindsChildAtCreation::Seen>();
    hiddenChild = &world.createObject("spare", rig);
    hiddenChild->setActive(false);
    hiddenChild->addBehaviour<FindsChildAtCreation::Seen>();
  });
  auto& finder = *rig->get<FindsChildAtCreation>();
  EXPECT_EQ(finder.found, nullptr);  // not created while hidden

  rig->parent()->setActive(true);
  EXPECT_TRUE(finder.childActiveAtCreation);
  ASSERT_NE(finder.found, nullptr);
  EXPECT_EQ(finder.found->object().name(), "camera");
  EXPECT_FALSE(hiddenChild->activeInScene());
}

TEST(Lifecycle, HookThatHidesAChildOfTheShownTreeKeepsItHidden) {
  Log log;  // outlives the world, whose teardown still calls hooks
  struct HidesChild : Behaviour {
    void onCreate() override { object().children()[0]->setActive(false); }
  };
  World world;
  SceneObject* parent = nullptr;
  SceneObject* child = nullptr;
  world.build([&] {
    parent = &world.createObject("p");
    parent->setActive(false);
    parent->addBehaviour<HidesChild>();
    child = &world.createObject("c", parent);
    child->addBehaviour<Recorder>(log, "c");
  });
  parent->setActive(true);
  EXPECT_FALSE(child->activeInScene());
  EXPECT_TRUE(log.empty());  // never created: it was hidden before its turn came
  child->setActive(true);
  EXPECT_EQ(log, (Log{"c.create", "c.enable"}));
}

// Shows another object from a timed sequence, which runs after every frame step.
class ShowLater : public Behaviour {
 public:
  SceneObject* target = nullptr;
  void onFirstFrame() override { startSequence(show()); }

 private:
  Sequence show() {
    co_await nextFrame();
    target->setActive(true);
  }
};

TEST(Lifecycle, ObjectShownByASequenceSetsUpBeforeItsAfterFrameStep) {
  Log log;  // outlives the world, whose teardown still calls hooks
  World world;
  SceneObject* hidden = nullptr;
  world.build([&] {
    hidden = &world.createObject("hidden");
    hidden->setActive(false);
    hidden->addBehaviour<Recorder>(log, "h");
    world.createObject("shower").addBehaviour<ShowLater>().target = hidden;
  });
  testing::shortFrame(world);
  testing::shortFrame(world);  // the sequence shows it after this frame's steps
  EXPECT_EQ(log, (Log{"h.create", "h.enable"}));
  testing::shortFrame(world);
  EXPECT_EQ(log, (Log{"h.create", "h.enable", "h.first", "h.frame", "h.after"}));
}

TEST(Lifecycle, DestroyStopsAtOnceAndRemovesAtEndOfFrame) {
  Log log;  // outlives the world, whose teardown still calls hooks
  World world;
  auto& o = world.createObject("o");
  world.createObject("kid", &o).addBehaviour<Recorder>(log, "kid");
  log.clear();
  o.destroy();
  EXPECT_EQ(log, (Log{"kid.disable"}));
  EXPECT_EQ(world.findAll("kid").size(), 0u);
  world.step(1.0f / 60);
  EXPECT_EQ(log, (Log{"kid.disable", "kid.destroy"}));
  EXPECT_TRUE(world.roots().empty());
}

TEST(Lifecycle, FixedStepsFollowScaledTime) {
  Log log;  // outlives the world, whose teardown still calls hooks
  World world;
  world.createObject("o").addBehaviour<Recorder>(log, "o");
  auto physicsSteps = [&] { return std::count(log.begin(), log.end(), "o.physics"); };
  for (int i = 0; i < 60; ++i) world.step(1.0f / 60);
  EXPECT_EQ(physicsSteps(), 50);
  log.clear();
  Time::scale = 0;
  for (int i = 0; i < 60; ++i) world.step(1.0f / 60);
  EXPECT_EQ(physicsSteps(), 0);
  EXPECT_NEAR(Time::real, 2.0, 1e-6);
  EXPECT_NEAR(Time::game, 1.0, 1e-6);
}

}  // namespace
}  // namespace dv

namespace dv {
namespace {

// Services made on first use, from inside the frame loop.
template <int N>
struct Counting : Subsystem {
  explicit Counting(World&) {}
  int frames = 0;
  void beginFrame() override { ++frames; }
};

struct MakesServices : Behaviour {
  void onFrame() override {
    world().service<Counting<1>>();
    world().service<Counting<2>>();
    world().service<Counting<3>>();
    world().service<Counting<4>>();
    world().service<Counting<5>>();
  }
};

TEST(Lifecycle, SubsystemsMadeDuringAFrameJoinFromTheNextFrame) {
  World world;
  world.service<Counting<0>>();
  world.createObject("maker").addBehaviour<MakesServices>();
  world.step(1.0f / 60);
  EXPECT_EQ(world.service<Counting<0>>().frames, 1);
  EXPECT_EQ(world.service<Counting<5>>().frames, 0);
  world.step(1.0f / 60);
  EXPECT_EQ(world.service<Counting<5>>().frames, 1);
}

}  // namespace
}  // namespace dv
