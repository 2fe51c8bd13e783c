#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/monetisation/icon_ad.h"

namespace dv::game {

// The server writes the list as a JSON array of flat records with one comma between a
// record's '}' and the next '{'. The body is cut at every '}': each piece before one loses its
// first character (the '[' or the comma), gets its '}' back, and is one record's text. An
// empty piece stays empty. Whatever follows the last '}' is not read.
std::vector<std::string> cutIconRecords(std::string_view body);

// Whether a record stays on the list, and if not, why.
enum class IconFilter { Kept, Inactive, OwnGame, BadPackageIdentifier };
IconFilter filterIconAd(const IconAd& ad, std::string_view ownPackageIdentifier);

// What reading a list kept, and what it left out.
struct IconList {
  // This many of the left-out pieces are named in the summary.
  static constexpr size_t kNamedDrops = 3;

  std::vector<IconAd> records;  // kept, in server order
  size_t unreadable = 0;        // pieces that are not one JSON object
  size_t inactive = 0;
  size_t ownGame = 0;
  size_t badPackageIdentifier = 0;
  size_t unread = 0;  // pieces after the list was full
  std::vector<std::string> firstDrops;

  size_t dropped() const { return unreadable + inactive + ownGame + badPackageIdentifier; }
  // Whether the server sent something the game cannot use, not only games left out.
  bool refusedAny() const { return unreadable + badPackageIdentifier > 0; }
  // One log line for the whole list.
  std::string summary() const;
};

// Reads the pieces of a body in order and keeps the active records of other games with a
// package identifier, up to `most` of them; the pieces after those are not read.
IconList readIconList(std::string_view body, std::string_view ownPackageIdentifier, size_t most);

}  // namespace dv::game
