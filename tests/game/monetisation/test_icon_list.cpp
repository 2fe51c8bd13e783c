/*
 * Checks, on plain strings and structs with no world or server, the steps that turn the text of a
 * promotion list into icon records. The body is cut into pieces, pieces are read by key, links are
 * joined to the list's address, and a filter decides which records stay. Tables pair input with
 * expected output, and SCOPED_TRACE names the case that fails.
 */
#include <gtest/gtest.h>

#include "game/monetisation/icon_list.h"

namespace dv::game {
namespace {

using Pieces = std::vector<std::string>;

// A piece ends with its closing brace and loses its first character, normally the opening bracket
// or a comma. Strings are not recognised, so in the last case the b after the cut is dropped like
// a separator, which leaves just a quote and a brace.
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

// The list's query and fragment do not count as path, so the slash in ?x=/y is not taken for a
// folder. A link with one leading slash is joined to the host, other relative links to the list's
// folder, and ./ is kept as written.
TEST(IconList, LinksAreReadAgainstTheListsAddress) {
  struct Case {
    std::string list;
    std::string link;
    std::string address;
  };
  for (const Case& c : {
           Case{"https://cdn.example/dv/games.json", "icons/a.png",
                "https://cdn.example/dv/icons/a.png"},
           Case{"https://cdn.example/dv/games.json", "./icons/a.png",
                "https://cdn.example/dv/./icons/a.png"},
           Case{"https://cdn.example/dv/games.json", "/icons/a.png",
                "https://cdn.example/icons/a.png"},
           Case{"https://cdn.example/dv/games.json?v=2#top", "a.png",
                "https://cdn.example/dv/a.png"},
           Case{"http://127.0.0.1:8642/games.json", "icons/a.png",
                "http://127.0.0.1:8642/icons/a.png"},
           Case{"http://127.0.0.1:8642", "icons/a.png", "http://127.0.0.1:8642/icons/a.png"},
           Case{"http://127.0.0.1:8642?x=/y", "/a.png", "http://127.0.0.1:8642/a.png"},
           // An address with a scheme, or another host's, is the list's to give as it is.
           Case{"https://cdn.example/games.json", "http://other.example/a.png",
                "http://other.example/a.png"},
           Case{"https://cdn.example/games.json", "//other.example/a.png", "//other.example/a.png"},
           Case{"https://cdn.example/games.json", "file:/etc/passwd", "file:/etc/passwd"},
           Case{"https://cdn.example/games.json", "", ""},
           Case{"", "icons/a.png", "icons/a.png"},
       }) {
    SCOPED_TRACE(c.list + " + " + c.link);
    EXPECT_EQ(linkFromList(c.list, c.link), c.address);
  }
}

TEST(IconList, RecordsAreReadByKeyAndUnreadablePiecesAreNoted) {
  // Four pieces: a full record with an unknown key (rating) that is ignored, broken JSON, values
  // of the wrong type, and a record with just an id.
  IconList list = readIconList(
      R"([{"id":4,"bundle_id":"com.dairyvalley.sheepdash","image_url":"u","active":true,)"
      R"("image_link":"http://127.0.0.1/i.png","hit_link":"h","rating":5},{"id":,"x"},)"
      R"({"id":"6","active":1},{"id":7}])");
  ASSERT_EQ(list.records.size(), 3u);
  const IconAd& a = list.records[0];
  EXPECT_EQ(a.id, 4);
  EXPECT_EQ(a.bundle_id, "com.dairyvalley.sheepdash");
  EXPECT_EQ(a.image_url, "u");
  EXPECT_TRUE(a.active);
  EXPECT_EQ(a.image_link, "http://127.0.0.1/i.png");
  EXPECT_EQ(a.hit_link, "h");
  EXPECT_FALSE(a.ready);
  // Values of the wrong type leave their fields empty.
  EXPECT_EQ(list.records[1].id, 0);
  EXPECT_FALSE(list.records[1].active);
  EXPECT_EQ(list.records[2].id, 7);
  // Unreadable entries are noted by piece number, counted from zero. Piece 1 yields no record, so
  // piece 2 becomes records[1] and piece 3 becomes records[2].
  EXPECT_EQ(list.unreadable, (std::vector<size_t>{1}));
}

// Inactive is decided before the own-game check, as the fifth case shows. The own package is
// compared with case, so Farm is a different game from farm.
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

// An identifier needs at least two parts joined by dots, each starting with an ASCII letter and
// continuing with letters, digits or underscores.
TEST(IconList, PackageIdentifiers) {
  for (const char* good :
       {"com.dairyvalley.farm", "a.b", "org.example_games.Tractor2", "com.A1_.b_2"})
    EXPECT_TRUE(isPackageIdentifier(good)) << good;
  for (const char* bad :
       {"", "farm", ".com.x", "com.x.", "com..x", "com.1x", "com._x", "com.x-y", "com.x y",
        "com.x/../../y", "com.x?id=y", "com.x#y", "com.x&y=1", "javascript:alert(1)",
        "https://evil.example/x", "com.x\n", "com.x%2F", "com.\xc3\xa9t\xc3\xa9"})
    EXPECT_FALSE(isPackageIdentifier(bad)) << bad;
  // 255 characters is the longest accepted length: 2 + 253 passes, 2 + 254 does not.
  EXPECT_TRUE(isPackageIdentifier("a." + std::string(253, 'b')));
  EXPECT_FALSE(isPackageIdentifier("a." + std::string(254, 'b')));
}

}  // namespace
}  // namespace dv::game
