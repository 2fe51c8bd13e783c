/*
 * Looks up object fields by name and reads or writes them, then checks lists, records and the type
 * registry. An `Inspector` is made for one name and passed to the target's `inspect()`, which
 * offers its fields in turn; the matching one is kept as the result. Objects nested in a list
 * answer the same way.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace dv {
namespace {

// Needs no base class: having its own `inspect()` lets a list of these hand out its elements as
// records.
struct Model {
  std::string Name;
  int Price = 0;
  void inspect(Inspector& in) {
    in.field("Name", Name);
    in.field("Price", Price);
  }
};

class Garage : public Behaviour {
 public:
  int arrayIndex = 2;
  float speed = 1.5f;
  bool open = true;
  std::vector<Model> ModelSpecs{{"Tractor", 0}, {"Tanker", 500}};
  SceneObject* door = nullptr;
  void inspect(Inspector& in) override {
    in.field("arrayIndex", arrayIndex);
    in.field("speed", speed);
    in.field("open", open);
    in.field("ModelSpecs", ModelSpecs);
    in.field("door", door);
  }
};

// The result is empty if no name matches. Otherwise it writes straight to the target's member, so
// it must not outlive the target.
std::optional<Field> field(Inspectable& target, const char* name) {
  Inspector in(name);
  target.inspect(in);
  return in.result();
}

TEST(Inspector, ReadsAndWritesFieldsByName) {
  World world;
  auto& g = world.createObject("garage").addBehaviour<Garage>();
  auto idx = field(g, "arrayIndex");
  ASSERT_TRUE(idx);
  EXPECT_EQ(idx->get().i, 2);
  EXPECT_TRUE(idx->set(Value::integer(3)));
  EXPECT_EQ(g.arrayIndex, 3);
  // A value of the wrong kind is refused and reported by the return value.
  EXPECT_FALSE(idx->set(Value::string("x")));
  EXPECT_TRUE(field(g, "open")->set(Value::boolean(false)));
  EXPECT_FALSE(g.open);
  EXPECT_FALSE(field(g, "missing"));
}

TEST(Inspector, ListsAndRecordsAnswerTheirElements) {
  World world;
  auto& g = world.createObject("garage").addBehaviour<Garage>();
  Value list = field(g, "ModelSpecs")->get();
  ASSERT_EQ(list.kind, Value::Kind::List);
  EXPECT_EQ(list.count(), 2u);
  // Two elements have indices 0 and 1, so 2 gives an empty result.
  EXPECT_FALSE(list.element(2));
  Value rec = list.element(1)->get();
  ASSERT_EQ(rec.kind, Value::Kind::Record);
  Inspector in("Price");
  rec.record(in);
  EXPECT_EQ(in.result()->get().i, 500);
}

TEST(Inspector, RegistryKeepsStaticsAndSingletons) {
  // Static because the global registry outlives this test and keeps hold of both variables.
  static int currentLevel = 4;
  static Garage* instance = nullptr;
  auto& reg = InspectorRegistry::global();
  reg.registerType<Garage>("TestGarage", &instance);
  reg.registerStatic("TestGarage", "currentLevel", currentLevel);
  const auto* t = reg.find("TestGarage");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->statics.at("currentLevel").get().i, 4);
  World world;
  auto& g = world.createObject("g").addBehaviour<Garage>();
  // The registry was given the pointer's address, so it sees null now and the object once
  // `instance` is set.
  EXPECT_EQ(t->registered(), nullptr);
  instance = &g;
  EXPECT_EQ(t->registered(), &g);
  EXPECT_TRUE(t->isA(&g));
  // The world destroys the object at the end of the test, and the registry would still reach it
  // through this pointer.
  instance = nullptr;
}

}  // namespace
}  // namespace dv
