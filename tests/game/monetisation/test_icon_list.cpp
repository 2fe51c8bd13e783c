#include <gtest/gtest.h>

#include "game/monetisation/icon_list.h"

namespace dv::game {
namespace {

using Pieces = std::vector<std::string>;

TEST(IconList, TheBodyIsCutAtEveryClosingBrace) {
  struct Case {
    std::string body;
    Pieces pieces;
  };
  for (const Case& c : {
           Case{"", {}},
           Case{"[]", {}},
           Case{"not json at all", {}},
           Case{R"([{"id":1}])", {R"({"id":1})"}},
           Case{R"([{"id":1},{"id":2},{"id":3}])", {R"({"id":1})", R"({"id":2})", R"({"id":3})"}},
           // Anything after the last brace is not read.
           Case{R"([{"id":1},{"id":2)", {R"({"id":1})"}},
           // Two braces in a row leave an empty piece; one character before a brace leaves "}".
           Case{"}}", {"", ""}},
           Case{"[}", {"}"}},
           // A space after the comma stays in front of the record.
           Case{R"([{"id":1}, {"id":2}])", {R"({"id":1})", R"( {"id":2})"}},
           // A brace inside a string cuts the record.
           Case{R"([{"name":"a}b"}])", {R"({"name":"a})", R"("})"}},
       }) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(cutIconRecords(c.body), c.pieces);
  }
}

TEST(IconList, RecordsAreReadByKeyAndWhatIsLeftOutIsTallied) {
  IconList list = readIconList(
      R"([{"id":4,"bundle_id":"com.dairyvalley.sheepdash","image_url":"u","active":true,)"
      R"("image_link":"http://127.0.0.1/i.png","hit_link":"h","rating":5},{"id":,"x"},)"
      R"({"id":"6","active":1},{"id":7,"active":true,"bundle_id":"com.dairyvalley.farm"},)"
      R"({"id":8,"active":true,"bundle_id":"com.x/y"}])",
      "com.dairyvalley.farm", 10);
  ASSERT_EQ(list.records.size(), 1u);
  const IconAd& a = list.records[0];
  EXPECT_EQ(a.id, 4);
  EXPECT_EQ(a.bundle_id, "com.dairyvalley.sheepdash");
  EXPECT_EQ(a.image_url, "u");
  EXPECT_TRUE(a.active);
  EXPECT_EQ(a.image_link, "http://127.0.0.1/i.png");
  EXPECT_EQ(a.hit_link, "h");
  EXPECT_FALSE(a.ready);
  EXPECT_EQ(list.unreadable, 1u);
  // Values of the wrong type leave their fields empty: "6" is no id, 1 is not true.
  EXPECT_EQ(list.inactive, 1u);
  EXPECT_EQ(list.ownGame, 1u);
  EXPECT_EQ(list.badPackageIdentifier, 1u);
  EXPECT_EQ(list.unread, 0u);
  EXPECT_TRUE(list.refusedAny());
  EXPECT_EQ(list.summary(),
            "cross-promotion list: kept 1 records; dropped 4 (1 not a JSON object, 1 inactive, 1 "
            "this game, 1 no package identifier), the first: piece 1 is not a JSON object, piece "
            "2 (record 0) is inactive, piece 3 (record 7) is this game");
}

TEST(IconList, OnlyAsManyRecordsAreKeptAsAskedForAndTheRestIsNotRead) {
  auto game = [](int id) {
    return "{\"id\":" + std::to_string(id) + ",\"active\":true,\"bundle_id\":\"com.studio.game" +
           std::to_string(id) + "\"}";
  };
  const std::string body = "[" + game(1) + ",{\"id\":2}," + game(3) + "," + game(4) + "]";
  struct Case {
    size_t most;
    std::vector<int> kept;
    size_t unread;
  };
  for (const Case& c : {Case{0, {}, 4}, Case{1, {1}, 3}, Case{2, {1, 3}, 1}, Case{3, {1, 3, 4}, 0},
                        Case{9, {1, 3, 4}, 0}}) {
    SCOPED_TRACE(c.most);
    IconList list = readIconList(body, "com.dairyvalley.farm", c.most);
    std::vector<int> kept;
    for (const IconAd& ad : list.records) kept.push_back(ad.id);
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(list.unread, c.unread);
    EXPECT_FALSE(list.refusedAny());
  }
  EXPECT_EQ(readIconList(body, "com.dairyvalley.farm", 1).summary(),
            "cross-promotion list: kept 1 records; 3 more pieces not read, the list being full");
}

TEST(IconList, AListOfNothingButBracesIsSummedUpInOneLine) {
  const std::string body = "[" + std::string(262'143, '}');
  IconList list = readIconList(body, "com.dairyvalley.farm", 8);
  EXPECT_TRUE(list.records.empty());
  EXPECT_EQ(list.unreadable, 262'143u);
  EXPECT_EQ(list.firstDrops.size(), IconList::kNamedDrops);
  EXPECT_EQ(list.summary(),
            "cross-promotion list: kept 0 records; dropped 262143 (262143 not a JSON object), the "
            "first: piece 0 is not a JSON object, piece 1 is not a JSON object, piece 2 is not a "
            "JSON object");
}

TEST(IconList, OnlyActiveOtherGamesWithAPackageIdentifierStay) {
  struct Case {
    bool active;
    std::string bundle;
    IconFilter result;
  };
  for (const Case& c : {
           Case{true, "com.dairyvalley.sheepdash", IconFilter::Kept},
           Case{false, "com.dairyvalley.sheepdash", IconFilter::Inactive},
           Case{true, "com.dairyvalley.farm", IconFilter::OwnGame},
           Case{true, "com.dairyvalley.Farm", IconFilter::Kept},
           Case{false, "com.dairyvalley.farm", IconFilter::Inactive},
           Case{true, "", IconFilter::BadPackageIdentifier},
           Case{true, "com.x&referrer=evil", IconFilter::BadPackageIdentifier},
       }) {
    SCOPED_TRACE(c.bundle);
    IconAd ad;
    ad.active = c.active;
    ad.bundle_id = c.bundle;
    EXPECT_EQ(filterIconAd(ad, "com.dairyvalley.farm"), c.result);
  }
}

TEST(IconList, PackageIdentifiers) {
  for (const char* good :
       {"com.dairyvalley.farm", "a.b", "org.example_games.Tractor2", "com.A1_.b_2"})
    EXPECT_TRUE(isPackageIdentifier(good)) << good;
  for (const char* bad :
       {"", "farm", ".com.x", "com.x.", "com..x", "com.1x", "com._x", "com.x-y", "com.x y",
        "com.x/../../y", "com.x?id=y", "com.x#y", "com.x&y=1", "javascript:alert(1)",
        "https://evil.example/x", "com.x\n", "com.x%2F", "com.\xc3\xa9t\xc3\xa9"})
    EXPECT_FALSE(isPackageIdentifier(bad)) << bad;
  EXPECT_TRUE(isPackageIdentifier("a." + std::string(253, 'b')));
  EXPECT_FALSE(isPackageIdentifier("a." + std::string(254, 'b')));
}

}  // namespace
}  // namespace dv::game
