/*
 * Tests when coroutine sequences started on a behaviour resume, and what ends them. Each sequence
 * appends to one shared list as it passes a point, some entries carrying the frame number, so a
 * test can compare both order and timing. The world is stepped by hand at 1/60 s, which turns
 * waits into exact frame counts: half a second is 30 frames. A started sequence runs at once up to
 * its first real wait, and later steps happen only while frames are stepped.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace dv {
namespace {

// Records the steps its sequences reach.
class Timeline : public Behaviour {
 public:
  std::vector<std::string> reached;

  Sequence gameWait(double s) {
    reached.push_back("start");
    co_await waitGame(s);
    reached.push_back("game " + std::to_string(Time::frameCount));
  }
  Sequence realWait(double s) {
    co_await waitReal(s);
    reached.push_back("real " + std::to_string(Time::frameCount));
  }
  Sequence twoSteps() {
    co_await waitGame(0.5);
    reached.push_back("half");
    co_await waitGame(0.5);
    reached.push_back("whole");
  }
  Sequence inner() {
    co_await nextFrame();
    reached.push_back("inner");
  }
  Sequence outer() {
    co_await inner();
    reached.push_back("outer");
  }
  Sequence instant(std::string name) {
    reached.push_back(name);
    co_return;
  }
  Sequence middle() {
    co_await instant("first");
    co_await inner();
    co_await instant("second");
    reached.push_back("middle " + std::to_string(Time::frameCount));
  }
  // Three levels deep: this awaits middle, which awaits inner. Only inner's nextFrame and the
  // final half-second wait suspend the chain, so everything between them happens in a single
  // frame.
  Sequence nested() {
    reached.push_back("nested");
    co_await middle();
    reached.push_back("nested " + std::to_string(Time::frameCount));
    co_await waitGame(0.5);
    reached.push_back("late");
  }
  // Switches off its own object while it is running, so the sequence is stopped from inside its
  // own step.
  Sequence hideSelfThenContinue() {
    object().setActive(false);
    reached.push_back("after hide");  // the current step still finishes
    co_await nextFrame();
    reached.push_back("never");
  }
};

// Members initialise in declaration order: the world must exist before the object, and the object
// before its behaviour.
struct SequenceTest : ::testing::Test {
  World world;
  SceneObject& obj = world.createObject("timeline");
  Timeline& t = obj.addBehaviour<Timeline>();
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(1.0f / 60);
  }
};

TEST_F(SequenceTest, GameWaitEndsOnTheFrameItsTimeIsReached) {
  t.startSequence(t.gameWait(1.0));
  EXPECT_EQ(t.reached, (std::vector<std::string>{"start"}));
  frames(59);
  EXPECT_EQ(t.reached.size(), 1u);
  frames(1);
  EXPECT_EQ(t.reached.back(), "game 60");
}

TEST_F(SequenceTest, GameWaitsStandStillAtTimeScaleZeroWhileRealWaitsRun) {
  t.startSequence(t.gameWait(0.5));
  t.startSequence(t.realWait(0.5));
  Time::scale = 0;
  frames(120);
  // The real wait ends at frame 30 although game time is frozen. The game wait has used none of
  // its half second by frame 120, so it needs 30 more frames at normal scale and ends at 150.
  EXPECT_EQ(t.reached, (std::vector<std::string>{"start", "real 30"}));
  Time::scale = 1;
  frames(30);
  EXPECT_EQ(t.reached.back(), "game 150");
}

TEST_F(SequenceTest, SwitchedOffObjectStopsSequencesForGood) {
  t.startSequence(t.twoSteps());
  frames(30);
  EXPECT_EQ(t.reached, (std::vector<std::string>{"half"}));
  obj.setActive(false);
  EXPECT_EQ(t.runningSequences(), 0);
  // The second wait had 30 frames left, so 60 frames hidden and 60 shown would each be enough to
  // reach "whole" if the sequence had been paused or kept running.
  frames(60);
  obj.setActive(true);
  frames(60);
  EXPECT_EQ(t.reached, (std::vector<std::string>{"half"}));
}

TEST_F(SequenceTest, DisablingTheBehaviourAloneKeepsItsSequences) {
  t.startSequence(t.twoSteps());
  t.setEnabled(false);
  frames(60);
  EXPECT_EQ(t.reached, (std::vector<std::string>{"half", "whole"}));
}

TEST_F(SequenceTest, HidingItselfMidStepFinishesTheStepThenStops) {
  t.startSequence(t.hideSelfThenContinue());
  frames(5);
  EXPECT_EQ(t.reached, (std::vector<std::string>{"after hide"}));
}

TEST_F(SequenceTest, AwaitedSequenceRunsToItsEndFirst) {
  t.startSequence(t.outer());
  EXPECT_TRUE(t.reached.empty());
  frames(1);
  EXPECT_EQ(t.reached, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(SequenceTest, NestedAwaitsRunInOrderAndHandBackWithinTheStep) {
  t.startSequence(t.nested());
  // Up to the first wait at once, through the sequences that end without waiting.
  EXPECT_EQ(t.reached, (std::vector<std::string>{"nested", "first"}));
  frames(1);
  EXPECT_EQ(t.reached, (std::vector<std::string>{"nested", "first", "inner", "second", "middle 1",
                                                 "nested 1"}));
  EXPECT_EQ(t.runningSequences(), 1);
  // The last wait began in frame 1, so its 30 frames end at frame 31.
  frames(30);
  EXPECT_EQ(t.reached.back(), "late");
  EXPECT_EQ(t.runningSequences(), 0);
}

TEST_F(SequenceTest, SwitchingOffWhileAwaitingEndsTheAwaitedOneToo) {
  t.startSequence(t.nested());
  obj.setActive(false);
  frames(60);
  obj.setActive(true);
  frames(60);
  EXPECT_EQ(t.reached, (std::vector<std::string>{"nested", "first"}));
  EXPECT_EQ(t.runningSequences(), 0);
}

TEST_F(SequenceTest, SeveralRunAtOnceAndDestroyEndsThem) {
  t.startSequence(t.twoSteps());
  t.startSequence(t.gameWait(2));
  EXPECT_EQ(t.runningSequences(), 2);
  frames(30);
  obj.destroy();
  // Left alone, the two sequences would finish at frames 60 and 120, well within these 200. The
  // checks then look at the world, since the object has been removed from it.
  frames(200);  // the frames after the object went resume nothing
  EXPECT_TRUE(world.roots().empty());
}

TEST_F(SequenceTest, WaitUntilChecksInLaterFrames) {
  bool flag = true;
  // The coroutine reads its captures through this lambda object, so the lambda must stay alive
  // until the sequence ends; a temporary called on the spot would leave them dangling.
  auto seq = [&]() -> Sequence {
    co_await waitUntil([&] { return flag; });
    t.reached.push_back("seen " + std::to_string(Time::frameCount));
  };
  t.startSequence(seq());
  EXPECT_TRUE(t.reached.empty());  // never within the frame it started
  frames(1);
  EXPECT_EQ(t.reached, (std::vector<std::string>{"seen 1"}));
}

}  // namespace
}  // namespace dv
