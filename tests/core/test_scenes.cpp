/*
 * Checks how a World moves between scenes: a requested load waits for the end of the frame, kept
 * objects cross over, and unknown scenes are turned down. SetUp registers two scenes whose
 * builders create Keeper and Recorder objects, and the Recorders write their hook calls to one
 * shared log. The first test compares that log as a whole, so it pins the order of the hooks.
 */
#include <gtest/gtest.h>

#include "tests/core/recorder.h"

namespace dv {
namespace {

using testing::Recorder;
using Log = std::vector<std::string>;

// A run-long singleton: the first keeps its object, a later copy removes its own.
class Keeper : public Behaviour {
 public:
  static inline Keeper* instance = nullptr;
  int id = 0;
  explicit Keeper(int id_) : id(id_) {}
  void onCreate() override {
    if (instance) {
      // The later keeper leaves before touching instance, so the pointer still names the first
      // one.
      object().destroy();
      return;
    }
    instance = this;
    object().keepAcrossLoads();
  }
};

struct SceneTest : ::testing::Test {
  Log log;  // outlives the world, whose teardown still calls hooks
  World world;
  void SetUp() override {
    // The static pointer outlives each test's world; left set, it would make the next test's first
    // Keeper destroy its own object.
    Keeper::instance = nullptr;
    world.scenes().add(0, "First", [this](World& w) {
      w.createObject("keeper").addBehaviour<Keeper>(1);
      w.createObject("one").addBehaviour<Recorder>(log, "one");
    });
    world.scenes().add(1, "Second", [this](World& w) {
      w.createObject("keeper").addBehaviour<Keeper>(2);
      auto& two = w.createObject("two");
      two.addBehaviour<Recorder>(log, "two");
      // Creation of a later object still comes before any first frame.
      w.createObject("three").addBehaviour<Recorder>(log, "three");
    });
  }
};

TEST_F(SceneTest, LoadHappensAtEndOfFrameAndCreatesBeforeFirstFrames) {
  world.loadSceneNow("0");
  testing::shortFrame(world);
  log.clear();

  struct Loader : Behaviour {
    void onFrame() override { world().loadScene("Second"); }
  };
  // The load is asked for during the frame hooks, yet one.after is still logged before the old
  // scene is torn down.
  world.find("one")->addBehaviour<Loader>();
  testing::shortFrame(world);
  EXPECT_EQ(world.sceneName(), "Second");
  EXPECT_EQ(world.sceneIndex(), 1);
  EXPECT_EQ(log, (Log{"one.frame", "one.after", "one.disable", "one.destroy", "two.create",
                      "two.enable", "three.create", "three.enable"}));
  log.clear();
  testing::shortFrame(world);
  EXPECT_EQ(log, (Log{"two.first", "three.first", "two.frame", "three.frame", "two.after",
                      "three.after"}));
}

TEST_F(SceneTest, KeptObjectSurvivesAndLaterSingletonRemovesItself) {
  world.loadSceneNow("First");
  Keeper* first = Keeper::instance;
  ASSERT_NE(first, nullptr);
  world.loadSceneNow("Second");
  world.step(1.0f / 60);
  EXPECT_EQ(Keeper::instance, first);
  auto keepers = world.findAll("keeper");
  ASSERT_EQ(keepers.size(), 1u);
  EXPECT_EQ(keepers[0]->get<Keeper>()->id, 1);
  EXPECT_EQ(world.find("one"), nullptr);
  EXPECT_NE(world.find("two"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsRefused) {
  EXPECT_FALSE(world.loadScene(7));
  EXPECT_FALSE(world.loadScene("Nowhere"));
  // The index is -1 before any load, and both refusals leave it there.
  EXPECT_EQ(world.sceneIndex(), -1);
}

}  // namespace
}  // namespace dv
