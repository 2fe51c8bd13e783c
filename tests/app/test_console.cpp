/*
 * Feeds short scripts to the console and compares the text it writes and the status it returns.
 * The fixture joins a console to a bare world, an in-memory preference store and a small
 * inspectable behaviour, so that time, preference, object and type paths all have something to
 * resolve to. Lines run in order, and those that wait step the world through the host. The frame
 * counter, time scale and Counter's statics are shared state, so a test that changes them may have
 * to put them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/console.h"
#include "app/console_prefs.h"
#include "app/console_ui.h"
#include "engine/core/world.h"
#include "engine/platform/preference_store.h"

namespace dv {
namespace {

// Gives the type paths a target: a field that changes each frame, a text, a link to an object, and
// a static value.
class Counter : public Behaviour {
 public:
  // The address of this pointer is registered, not its value, so a test can name the instance
  // later and the console sees it.
  static inline Counter* instance = nullptr;
  static inline int total = 0;
  int ticks = 0;
  std::string label = "start";
  // Not owned; the world owns the object. A path can continue through it, as in
  // Counter.panel.active.
  SceneObject* panel = nullptr;
  void onFrame() override { ++ticks; }
  void inspect(Inspector& in) override {
    in.field("ticks", ticks);
    in.field("label", label);
    in.field("panel", panel);
  }
};

// Drives a bare world one headless frame at a time.
struct Host : ConsoleHost {
  World w;
  World& world() override { return w; }
  void runFrame() override { w.step(1.0f / 60); }
};

// The console is declared last because it is built on the host and the stream, and so it is also
// destroyed before them.
struct ConsoleTest : ::testing::Test {
  std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
  Host host;
  std::ostringstream out;
  Console console{host, out};
  void SetUp() override {
    // Only a raw pointer is handed over, and the fixture keeps the store. TearDown clears the
    // pointer before the store is destroyed.
    setPrefs(store.get());
    addPrefPaths(console);
    InspectorRegistry::global().registerType<Counter>("Counter", &Counter::instance);
    InspectorRegistry::global().registerStatic("Counter", "total", Counter::total);
  }
  void TearDown() override {
    setPrefs(nullptr);
    // The pointer may name a behaviour in this fixture's world, which is about to be destroyed.
    Counter::instance = nullptr;
  }
  // Returns the script's exit status: 0 when every line succeeded, 1 when any line failed.
  int run(const std::string& script) {
    std::istringstream in(script);
    return console.runScript(in);
  }
};

TEST_F(ConsoleTest, RunsFramesAndPrintsTime) {
  // `frames` counts frames and `run` counts seconds: 30 frames and then 1 s make 90 frames, which
  // is 1.5 s. Comments and blank lines print nothing.
  EXPECT_EQ(run("# a comment\n\nframes 30\nprint time.frameCount\nrun 1\nprint time.real\n"), 0);
  EXPECT_EQ(out.str(), "time.frameCount = 30\ntime.real = 1.5\n");
}

TEST_F(ConsoleTest, ExpectFailureAndErrorsSetTheExitStatus) {
  EXPECT_EQ(run("expect time.frameCount == 0\n"), 0);
  // A failed line does not end the script: all three bad lines are reported, and the good line
  // after them does not turn the status back to 0.
  EXPECT_EQ(run("expect time.frameCount == 2\nprint nosuch.path\nbogus\nframes 1\n"), 1);
  EXPECT_EQ(out.str(),
            "fail: time.frameCount = 0 (expected == 2)\n"
            "error: no type nosuch\n"
            "error: unknown command bogus\n");
}

TEST_F(ConsoleTest, PrefsReadWriteAndReportAbsent) {
  // A key that was never set prints as absent and is no error. Keys are case-sensitive, so
  // pref.cash stays absent after pref.Cash is set.
  run("print pref.Cash\nset pref.Cash 250\nset pref.Speed 1.5\nprint pref.Cash\nprint pref.Speed\n"
      "print pref.cash\n");
  EXPECT_EQ(out.str(),
            "pref.Cash = absent\npref.Cash = 250\npref.Speed = 1.5\npref.cash = absent\n");
  EXPECT_EQ(store->getInt("Cash"), 250);
}

TEST_F(ConsoleTest, TypeFieldsResolveToTheRegisteredOrOnlyLiveInstance) {
  EXPECT_EQ(run("print Counter.ticks\n"), 1);
  EXPECT_EQ(out.str(), "error: no live Counter\n");
  out.str("");

  auto& panel = host.w.createObject("Panel");
  auto& a = host.w.createObject("a").addBehaviour<Counter>();
  a.panel = &panel;
  run("frames 2\nprint Counter.ticks\nprint Counter.panel\nset Counter.label \"go\"\n"
      "print Counter.label\nset Counter.panel.active false\nprint Counter.panel.active\n"
      "print Counter.total\n");
  EXPECT_EQ(out.str(),
            "Counter.ticks = 2\nCounter.panel = \"Panel\" (active true)\nCounter.label = \"go\"\n"
            "Counter.panel.active = false\nCounter.total = 0\n");
  out.str("");

  // The behaviour on the inactive object is passed over, so the path still has a single match and
  // needs no registered instance.
  auto& hidden = host.w.createObject("hidden");
  hidden.addBehaviour<Counter>();
  hidden.setActive(false);
  run("print Counter.ticks\n");  // the one in the shown scene
  EXPECT_EQ(out.str(), "Counter.ticks = 2\n");
  out.str("");

  // Now two active ones match. The message counts 2 and not 3, because the hidden one is still
  // left out.
  host.w.createObject("b").addBehaviour<Counter>();
  run("print Counter.ticks\n");
  EXPECT_EQ(out.str(), "error: 2 live Counter and none registered\n");
  out.str("");
  // A registered instance settles the choice even though several are live.
  Counter::instance = &a;
  run("print Counter.ticks\n");
  EXPECT_EQ(out.str(), "Counter.ticks = 2\n");
}

TEST_F(ConsoleTest, EachBadArgumentIsOneErrorLineAndChangesNothing) {
  addUiCommands(console);
  // Known starting values make any partial write show up in the checks after each line.
  store->setInt("Cash", 500);
  Counter::total = 7;
  // Several values are chosen to catch silent conversion. 4294967299 is 2^32 + 3 and would wrap to
  // 3 in 32 bits, -2147483649 is one below the smallest int, and 1e39 is beyond the range of a
  // float.
  const char* lines[] = {
      "run inf",
      "run nan",
      "run -5",
      "run 1e300",
      "frames abc",
      "frames -1",
      "frames 1.5",
      "frames 99999999999",
      "until time.frameCount > 1 nan",
      "until time.frameCount < 0 inf",
      "until time.frameCount < 0 -1",
      "drag 0 0 1 1 1e9",
      "drag 0 0 1 1 -1",
      "set time.scale -1",
      "set time.scale nan",
      "set time.scale 100.5",
      "set time.scale 1e30",
      "set Counter.total 4294967299",
      "set Counter.total 99999999999999999999",
      "set Counter.total 2.5",
      "set pref.Cash 99999999999",
      "set pref.Cash -2147483649",
      "set pref.Speed 1e39",
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    out.str("");
    EXPECT_EQ(run(std::string(line) + "\n"), 1);
    const std::string said = out.str();
    EXPECT_EQ(said.rfind("error: ", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // The waiting commands must check their arguments first, before they step a single frame.
    EXPECT_EQ(Time::frameCount, 0);
    EXPECT_EQ(Time::scale, 1.0f);
    EXPECT_EQ(store->getInt("Cash"), 500);
    // A refused write must not create the key either.
    EXPECT_FALSE(store->hasKey("Speed"));
    EXPECT_EQ(Counter::total, 7);
  }
  // The largest values that fit are taken.
  out.str("");
  run("set pref.Cash 2147483647\nset Counter.total -2147483648\nset time.scale 100\n");
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(store->getInt("Cash"), 2147483647);
  EXPECT_EQ(Counter::total, -2147483648);
  EXPECT_EQ(Time::scale, 100.0f);
  run("set time.scale 0\n");
  EXPECT_EQ(Time::scale, 0.0f);
  out.str("");
  run("set time.scale 1e30\n");
  EXPECT_EQ(out.str(),
            "error: cannot write 1e30 to time.scale, which takes a number from 0 to 100\n");
  // Both are statics that outlive the test, and another test expects Counter.total to be 0.
  Time::scale = 1;
  Counter::total = 0;
}

TEST_F(ConsoleTest, ControlCharactersInEchoedInputAreEscaped) {
  // The literal is split because a hex escape takes in every hex digit that follows: "\x01b" in
  // one piece would be a single character.
  EXPECT_EQ(run("bogus\x1b[2Jcommand\nprint \"a\x01"
                "b\x7f"
                "c\"\n"),
            1);
  EXPECT_EQ(out.str(),
            "error: unknown command bogus\\x1b[2Jcommand\n"
            "error: no path \"a\\x01b\\x7fc\"\n");
}

TEST_F(ConsoleTest, PrintEscapesControlCharactersInAValue) {
  using namespace std::string_literals;
  auto& counter = host.w.createObject("a").addBehaviour<Counter>();
  // The s suffix makes a std::string of the full length; as a plain C string the label would end
  // at the null after "milk". The backslash near the end is ordinary text, unlike the real control
  // characters before it.
  counter.label = "milk\0\x1b[2J\n\"\\x00\""s;
  EXPECT_EQ(run("print Counter.label\n"), 0);
  // A backslash in the text itself is doubled, so it is never taken for an escape.
  EXPECT_EQ(out.str(), R"(Counter.label = "milk\x00\x1b[2J\x0a\"\\x00\"")"
                       "\n");
}

TEST_F(ConsoleTest, EachOfTheThreeLineEndsEndsALine) {
  const struct {
    const char* name;
    const char* script;
  } cases[] = {
      {"newline", "frames 1\nframes 2\nprint time.frameCount\n"},
      {"carriage return", "frames 1\rframes 2\rprint time.frameCount\r"},
      {"both", "frames 1\r\nframes 2\r\nprint time.frameCount\r\n"},
      {"mixed, no end at the end", "frames 1\r\rframes 2\n\r\nprint time.frameCount"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one world and one counter. From 0, each script has to reach 1 + 2 = 3, which
    // also shows that no line was lost or run twice.
    Time::frameCount = 0;
    out.str("");
    EXPECT_EQ(run(c.script), 0);
    EXPECT_EQ(out.str(), "time.frameCount = 3\n");
  }
}

TEST_F(ConsoleTest, AnOverlongLineStopsTheScriptWithOneError) {
  // The middle line of 70000 bytes is over the limit of 65536. The last line would make the frame
  // count 2, so a count of 1 shows that it never ran.
  const std::string script = "frames 1\n" + std::string(70000, 'x') + "\nframes 1\n";
  EXPECT_EQ(run(script), 1);
  EXPECT_EQ(out.str(),
            "error: line 2 of the script is longer than 65536 bytes; the script stops there\n");
  EXPECT_EQ(Time::frameCount, 1);
}

TEST_F(ConsoleTest, UntilStopsWhenTheConditionHoldsOrTimesOut) {
  EXPECT_EQ(run("until time.frameCount >= 10\nprint time.frameCount\n"), 0);
  EXPECT_EQ(out.str(), "time.frameCount = 10\n");
  out.str("");
  // The limit is in seconds of stepped time: 0.5 s is 30 frames, which on top of the 10 already
  // run makes 40.
  EXPECT_EQ(run("until time.frameCount < 0 0.5\n"), 1);
  EXPECT_EQ(out.str().rfind("error: timeout", 0), 0u) << out.str();
  EXPECT_EQ(Time::frameCount, 40);
}

TEST_F(ConsoleTest, UntilWaitsForAPathThatIsNotThereYet) {
  struct Spawner : Behaviour {
    void onFrame() override {
      if (Time::frameCount == 5) world().createObject("Late");
    }
  };
  host.w.createObject("spawner").addBehaviour<Spawner>();
  // A path that cannot be resolved counts as a condition not yet met. The object appears during
  // frame 5, and the wait ends right after that frame.
  EXPECT_EQ(run("until object.Late.active == true 1\nprint time.frameCount\n"), 0);
  EXPECT_EQ(out.str(), "time.frameCount = 5\n");
  out.str("");
  EXPECT_EQ(run("until object.Never.active == true 0.1\nuntil time.frameCount =~ 3\n"), 1);
  EXPECT_EQ(out.str().rfind("error: timeout", 0), 0u) << out.str();
  // The timeout message also says why the path never resolved.
  EXPECT_NE(out.str().find("no object named Never"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("error: unknown operator =~"), std::string::npos) << out.str();
}

TEST_F(ConsoleTest, ObjectPathsNeedExactlyOneObject) {
  host.w.createObject("Solo").transform().setPosition({1, 2, 3});
  host.w.createObject("Twin");
  host.w.createObject("Twin");
  // None and several matches are both errors, and neither ends the script. `quit` does, so the
  // last print leaves no output.
  run("print object.Solo.position\nprint object.Twin.name\nprint object.None.name\nquit\n"
      "print object.Solo.name\n");
  EXPECT_EQ(out.str(),
            "object.Solo.position = (1, 2, 3)\nerror: 2 objects named Twin\n"
            "error: no object named None\n");
}

}  // namespace
}  // namespace dv
