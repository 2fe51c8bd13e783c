/*
 * Checks how readJsonRecord fills a struct that names its fields in readJson. Sample starts with
 * values that no empty field has, so a field that was reset can be told from one never touched.
 * Text that is one JSON object fills or empties the listed fields; other text returns false and
 * changes nothing.
 */
#include <gtest/gtest.h>

#include "engine/net/json_record.h"

namespace dv {
namespace {

struct Sample {
  int32_t count = -1;
  int64_t big = -1;
  double ratio = -1;
  float weight = -1;
  bool on = true;
  std::string name = "before";

  void readJson(const JsonFields& f) {
    f.field("count", count);
    f.field("big", big);
    f.field("ratio", ratio);
    f.field("weight", weight);
    f.field("on", on);
    f.field("name", name);
  }
};

TEST(JsonRecord, FillsFieldsByKeyName) {
  Sample s;
  // The keys come in another order than readJson asks for them, 9000000000 needs more than 32
  // bits, and the unlisted "extra" is passed over.
  ASSERT_TRUE(
      readJsonRecord(R"({"name":"Sheep Dash","on":true,"count":-7,"big":9000000000,"ratio":0.25,)"
                     R"("weight":3,"extra":{"nested":[1,2]}})",
                     s));
  EXPECT_EQ(s.count, -7);
  EXPECT_EQ(s.big, 9000000000);
  EXPECT_DOUBLE_EQ(s.ratio, 0.25);
  EXPECT_FLOAT_EQ(s.weight, 3.0f);
  EXPECT_TRUE(s.on);
  EXPECT_EQ(s.name, "Sheep Dash");
}

TEST(JsonRecord, MissingKeysLeaveFieldsEmpty) {
  Sample s;
  ASSERT_TRUE(readJsonRecord("{}", s));
  EXPECT_EQ(s.count, 0);
  EXPECT_EQ(s.big, 0);
  EXPECT_EQ(s.ratio, 0);
  EXPECT_EQ(s.weight, 0);
  EXPECT_FALSE(s.on);
  EXPECT_EQ(s.name, "");
}

TEST(JsonRecord, AValueOfTheWrongTypeLeavesItsFieldEmpty) {
  struct Case {
    const char* json;
    int32_t count;
    bool on;
    std::string name;
  };
  // 2147483648 is one more than an int32_t holds and leaves 0 instead of wrapping; 3.5 is not cut
  // to 3. In the last case the brace inside the string must not end the object.
  for (const Case& c : {
           Case{R"({"count":"7","on":1,"name":5})", 0, false, ""},
           Case{R"({"count":3.5,"on":"true","name":null})", 0, false, ""},
           Case{R"({"count":2147483648,"on":[true],"name":["a"]})", 0, false, ""},
           Case{R"({"count":-2147483648,"on":false,"name":""})", INT32_MIN, false, ""},
           Case{R"({"count":2147483647,"on":true,"name":"\u00e9}"})", INT32_MAX, true, "\xc3\xa9}"},
       }) {
    SCOPED_TRACE(c.json);
    Sample s;
    ASSERT_TRUE(readJsonRecord(c.json, s));
    EXPECT_EQ(s.count, c.count);
    EXPECT_EQ(s.on, c.on);
    EXPECT_EQ(s.name, c.name);
  }
}

TEST(JsonRecord, TextThatIsNotOneObjectLeavesTheRecordAlone) {
  for (const char* text :
       {"", " \t\n", "}", "x{}", "[]", "[{}]", "null", "\"name\"", "7", "{", "{\"name\":}",
        "{\"name\":\"a\"}}", "{\"name\":\"a\"} {}", "{\"name\":\"\xff\"}", "{'name':'a'}"}) {
    SCOPED_TRACE(text);
    Sample s;
    EXPECT_FALSE(readJsonRecord(text, s));
    // Some of these texts hold a good name before the error, such as the one with a second closing
    // brace, so fields may be written only once the whole text has proved valid.
    EXPECT_EQ(s.name, "before");
    EXPECT_EQ(s.count, -1);
  }
}

TEST(JsonRecord, WhiteSpaceMayComeBeforeTheObject) {
  Sample s;
  EXPECT_TRUE(readJsonRecord(" \r\n\t{\"name\":\"a\"} ", s));
  EXPECT_EQ(s.name, "a");
}

TEST(JsonRecord, DeepNestingIsReadWithoutTrouble) {
  // A reader that called itself for each bracket would go 100000 calls deep and could run out of
  // stack, even though no field wants "junk".
  std::string deep =
      "{\"name\":\"x\",\"junk\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  Sample s;
  EXPECT_TRUE(readJsonRecord(deep, s));
  EXPECT_EQ(s.name, "x");
}

}  // namespace
}  // namespace dv
