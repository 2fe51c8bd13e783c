/*
 * Checks the helpers that format preference keys and those that read or change the values behind
 * them. The on/off, level and coin cases go through in-memory stores, and each row of the two
 * tables gets a new one, so no row sees what an earlier row saved.
 */
#include "game/core/pref_keys.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

TEST(PrefKeys, ModelKeysAreDecimalWithoutLeadingZeros) {
  EXPECT_EQ(keys::buyItemKey(0), "BuyItem_0");
  EXPECT_EQ(keys::buyItemKey(12), "BuyItem_12");
  EXPECT_EQ(keys::ownedIndexKey(0), "0");
  EXPECT_EQ(keys::ownedIndexKey(7), "7");
}

TEST(PrefKeys, OnlyOneCountsAsOn) {
  auto store = dv::PreferenceStore::inMemory();
  EXPECT_FALSE(keys::isOn(*store, keys::Sounds));  // absent
  // Neither 2 nor -1 may pass, so a plain non-zero test in isOn would fail here.
  for (const int value : {0, 2, -1}) {
    store->setInt(keys::Sounds, value);
    EXPECT_FALSE(keys::isOn(*store, keys::Sounds)) << value;
  }
  store->setInt(keys::Sounds, 1);
  EXPECT_TRUE(keys::isOn(*store, keys::Sounds));
}

TEST(PrefKeys, LevelAtOnlyGrows) {
  const struct {
    int stored;  // -1: absent
    int candidate;
    int expected;
  } cases[] = {{7, 3, 7}, {2, 5, 5}, {4, 4, 4}, {-1, 6, 6}, {-1, 0, 0}};
  for (const auto& c : cases) {
    auto store = dv::PreferenceStore::inMemory();
    // A stored -1 means the key is never written, so those rows start from an absent value.
    if (c.stored >= 0) store->setInt(keys::levelAt, c.stored);
    keys::raiseLevelAt(*store, c.candidate);
    EXPECT_EQ(store->getInt(keys::levelAt), c.expected) << c.stored << " then " << c.candidate;
  }
}

}  // namespace

namespace {

TEST(PrefKeys, CoinsSaturateInsteadOfWrapping) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  const struct {
    std::optional<int> stored;  // nullopt: absent
    long long amount;
    int expected;
  } cases[] = {
      {std::nullopt, 100, 100},
      {40, 100, 140},
      {kMax - 100, 100, kMax},
      {kMax - 99, 100, kMax},
      {kMax, 100, kMax},
      {kMax, 1, kMax},
      {5, -10, -5},
      {kMin + 10, -300, kMin},
      {0, -static_cast<long long>(kMin), kMax},
  };
  for (const auto& c : cases) {
    // The absent row is traced as -1.
    SCOPED_TRACE(c.stored.value_or(-1));
    auto store = dv::PreferenceStore::inMemory();
    if (c.stored) store->setInt(keys::Cash, *c.stored);
    // The sum needs more than int: kMax - 99 plus 100 is one past the top and must clamp. The last
    // row adds 2147483648, cast to long long before the minus because negating kMin as an int
    // overflows.
    EXPECT_EQ(keys::addCoins(*store, keys::Cash, c.amount), c.expected);
    EXPECT_EQ(store->getInt(keys::Cash), c.expected);
  }
}

}  // namespace
