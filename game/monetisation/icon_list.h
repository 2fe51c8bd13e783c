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

// The records read from a body's pieces, in order, and the positions of the pieces that are
// not one JSON object.
struct IconList {
  std::vector<IconAd> records;
  std::vector<size_t> unreadable;
};
IconList readIconList(std::string_view body);

// A record's link as the address to fetch: an address with a scheme stays as it is; a path is
// read against the list's own address as a browser reads a link in a page ("/icons/a.png" on
// the list's host, "icons/a.png" beside the list), so a list copied to any host names the
// icons copied beside it.
std::string linkFromList(std::string_view listUrl, std::string_view link);

// Whether a record stays on the list, and if not, why.
enum class IconFilter { Kept, Inactive, OwnGame, BadPackageIdentifier };
IconFilter filterIconAd(const IconAd& ad, std::string_view ownPackageIdentifier);

}  // namespace dv::game
