/*
 * Drives a small car level through console scripts and checks the player paths and the teleport
 * and autopilot commands. The fixture builds the level, connects a PlayerTargets to its objects
 * and adds the physics paths to a console that writes into a string. A test passes script lines to
 * run and compares the returned value or the text written. Frames advance the same world the
 * fixture built, so lines in a script depend on the ones before them.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/console.h"
#include "app/console_physics.h"
#include "engine/core/world.h"
#include "engine/physics/autopilot_route.h"
#include "engine/physics/collider.h"
#include "engine/physics/player_targets.h"
#include "engine/physics/rigid_body.h"
#include "engine/vehicle/vehicle_controller.h"

namespace dv {
namespace {

// Counts the player's entries into its object's trigger volume.
class EntryCount : public Behaviour {
 public:
  int entries = 0;
  void onTriggerEntered(Collider&) override { ++entries; }
  // Makes the count readable in scripts, as in object.goal.entries.
  void inspect(Inspector& in) override { in.field("entries", entries); }
};

struct Host : ConsoleHost {
  World w;
  World& world() override { return w; }
  // A frame is 1/60 s of world time, so 30 frames let the car settle for half a second.
  void runFrame() override { w.step(1.0f / 60); }
};

// A level in miniature: a car on the ground, its start marker, a goal 50 m ahead, a failure
// volume to the side and the route to the goal.
class PlayerCommands : public ::testing::Test {
 protected:
  PlayerCommands() {
    World& w = host.w;
    w.build([&] {
      // The box is 2 m thick and centred at y = -1, which puts its top face at y = 0.
      w.createObject("ground").addBehaviour<BoxCollider>(Vec3{300, 2, 300}, Vec3{0, -1, 0});
      auto& car = w.createObject("car");
      car.setTag("Player");
      // Well away from the start, goal and failure volumes, so no entry is counted before a script
      // moves the car.
      car.transform().setPosition({30, 0, 30});
      car.addBehaviour<RigidBody>();
      car.addBehaviour<BoxCollider>(Vec3{1.8f, 0.8f, 4}, Vec3{0, 0.9f, 0});
      auto& c = car.addBehaviour<VehicleController>();
      c.tuning.mass = 1200;
      c.tuning.centerOfMass = {0, 0.45f, 0};
      // Adds four wheels, the pair at z = 1.3 first. That pair gets the flags true, false, false
      // and the pair at z = -1.3 gets false, true, true.
      for (float z : {1.3f, -1.3f})
        for (float x : {-0.8f, 0.8f})
          c.wheels.push_back({nullptr, {x, 0.35f, z}, 0.35f, z > 0, z < 0, z < 0});

      auto& start = w.createObject("start");
      start.transform().setPosition({0, 0, -10});
      auto& goal = w.createObject("goal");
      goal.transform().setPosition({0, 0, 40});
      // Raised by half its height, the volume stands on the ground and spans z from 36 to 44.
      goal.addBehaviour<BoxCollider>(Vec3{8, 3, 8}, Vec3{0, 1.5f, 0}).setTrigger(true);
      goal.addBehaviour<EntryCount>();
      auto& fail = w.createObject("fail");
      fail.transform().setPosition({-40, 0, 0});
      fail.addBehaviour<BoxCollider>(Vec3{8, 3, 8}, Vec3{0, 1.5f, 0}).setTrigger(true);
      fail.addBehaviour<EntryCount>();

      auto& level = w.createObject("level");
      // The route begins at the start marker and ends at the goal's own position, so following it
      // to the end leads into the trigger.
      auto& route = level.addBehaviour<AutopilotRoute>(
          std::vector<Vec3>{{0, 0, -10}, {0, 0, 20}, {0, 0, 40}}, 30.0f);
      // These are plain pointers to objects in the same world; a test below clears one to see how
      // the commands respond.
      auto& t = level.addBehaviour<PlayerTargets>();
      t.body = &car;
      t.goal = &goal;
      t.failure = &fail;
      t.start = &start;
      t.route = &route;
    });
    addPhysicsPaths(console);
  }
  // Callers take 0 to mean that all lines of the script succeeded, and print the collected output
  // otherwise.
  int run(const std::string& script) {
    std::istringstream in(script);
    return console.runScript(in);
  }

  // Host and out come before console, because the console is constructed from both.
  Host host;
  std::ostringstream out;
  Console console{host, out};
};

TEST_F(PlayerCommands, NameTheBodyAndPlaceItAtRest) {
  EXPECT_EQ(run("print player.name\n"
                "teleport player start\n"
                "frames 30\n"
                "expect player.position ~ (0, 0, -10)+-0.2\n"
                "expect player.speed < 1\n"
                "teleport player fail\n"
                "frames 10\n"
                "expect object.fail.entries == 1\n"
                "teleport player goal\n"
                "frames 10\n"
                "expect object.goal.entries == 1\n"
                "expect player.speed < 5\n"),
            0)
      << out.str();
  // Expectations that hold and successful teleports print nothing, so the first line's answer is
  // all the output.
  EXPECT_EQ(out.str(), "player.name = \"car\"\n");
}

TEST_F(PlayerCommands, AutopilotDrivesTheRouteIntoTheGoal) {
  // Waits first for the trigger entry and then for the car to slow down, so reaching the goal at
  // speed is not enough. Switching the autopilot off must also hand the inputs back.
  EXPECT_EQ(run("teleport player start\n"
                "frames 30\n"
                "autopilot on\n"
                "until object.goal.entries == 1 30\n"
                "until player.speed < 0.5 20\n"
                "autopilot off\n"
                "expect object.car.externalInputs == false\n"),
            0)
      << out.str();
}

TEST_F(PlayerCommands, RefuseWhatTheyCannotDo) {
  // All three errors appear in the output, so a failed line does not stop the script.
  run("teleport player moon\nautopilot maybe\nprint player.height\n");
  EXPECT_EQ(out.str(),
            "error: usage: teleport player goal|fail|start\n"
            "error: usage: autopilot on|off\n"
            "error: no player.height (position, speed or name)\n");
  out.str("");
  host.w.findBehaviour<PlayerTargets>()->goal = nullptr;
  // With the goal cleared as well, the teleport still complains about the body, which shows that
  // the body is checked first.
  host.w.findBehaviour<PlayerTargets>()->body->setActive(false);
  run("teleport player goal\nprint player.name\n");
  EXPECT_EQ(out.str(), "error: no controlled body\nerror: no controlled body\n");
}

}  // namespace
}  // namespace dv
