/*
 * Checks the text side of the script console: cutting a command line into words, printing a value,
 * and judging an actual value against expected text. Each test calls one free function with
 * literal input, so no world or game is needed. The tables pin down exact strings and borderline
 * numbers that scripts rely on.
 */
#include <gtest/gtest.h>

#include "app/console_values.h"

namespace dv {
namespace {

TEST(ConsoleValues, SplitsWordsKeepingQuotesAndVectors) {
  // The double space and the trailing space yield no empty words. Escaped quotes are resolved but
  // the outer pair stays, so later code can still tell text from a bare word.
  auto w = splitWords(R"(expect  object.GameLevel.text == "Level \"3\"" )");
  ASSERT_EQ(w.size(), 4u);
  EXPECT_EQ(w[3], R"("Level "3"")");
  auto v = splitWords("expect player.position ~ (1, 2.5, -3)+-0.5");
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[3], "(1, 2.5, -3)+-0.5");
}

TEST(ConsoleValues, FormatsAsTheProtocolSays) {
  struct Case {
    Value value;
    const char* text;
  };
  // Numbers are rounded to four decimals and lose trailing zeros; -0.00001 rounds to zero and must
  // not print as "-0".
  const Case cases[] = {
      {Value::number(299.5), "299.5"},
      {Value::number(0.8), "0.8"},
      {Value::number(1.0 / 3), "0.3333"},
      {Value::number(300), "300"},
      {Value::number(-0.00001), "0"},
      {Value::integer(-7), "-7"},
      {Value::boolean(true), "true"},
      {Value::string(R"(a "b" \c)"), R"("a \"b\" \\c")"},
      {Value::vector({1, 0.5f, -2}), "(1, 0.5, -2)"},
      {Value::word("absent"), "absent"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatValue(c.value), c.text);
}

TEST(ConsoleValues, ComparesNumbersTextAndTolerances) {
  struct Case {
    Value actual;
    const char* op;
    const char* expected;
    bool holds;
  };
  // Without +- the allowed gap lies between 0.004 (299.996 passes) and 0.02 (299.98 fails). With
  // 5+-0.5, 4.6 is 0.4 away and holds, 4.4 is 0.6 away and does not.
  const Case cases[] = {
      {Value::integer(100), "==", "100", true},
      {Value::number(100.0), "==", "100", true},
      {Value::number(299.996), "~", "300", true},
      {Value::number(299.98), "~", "300", false},
      {Value::number(4.6), "~", "5+-0.5", true},
      {Value::number(4.4), "~", "5+-0.5", false},
      {Value::integer(3), "<", "4", true},
      {Value::integer(4), ">=", "4", true},
      {Value::boolean(true), "==", "true", true},
      {Value::boolean(false), "!=", "true", true},
      {Value::string("Main Menu"), "==", "\"Main Menu\"", true},
      {Value::word("absent"), "==", "absent", true},
      {Value::word("shown"), "==", "hidden", false},
      {Value::vector({1, 2, 3}), "~", "(1, 2, 3.3)+-0.5", true},
      {Value::vector({1, 2, 3}), "==", "(1, 2, 3.3)", false},
      // A missing value does not pass an ordered check against a number.
      {Value::word("none"), ">", "0.5", false},
      {Value::word("none"), "<", "0.5", false},
      {Value::word("absent"), ">=", "0", false},
      {Value::string("b"), ">", "\"a\"", true},
  };
  for (const auto& c : cases) {
    auto r = compareValues(c.actual, c.op, c.expected);
    ASSERT_TRUE(r) << c.op;
    EXPECT_EQ(*r, c.holds) << formatValue(c.actual) << " " << c.op << " " << c.expected;
  }
  // An unknown operator gives an empty result, distinct from a comparison that is false.
  EXPECT_FALSE(compareValues(Value::integer(1), "=~", "1"));
}

}  // namespace
}  // namespace dv
