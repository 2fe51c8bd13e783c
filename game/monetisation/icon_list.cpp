/*
 * Splits the server's text into records, parses each on its own so that one unreadable piece does
 * not cost the others, and classifies the parsed ones.
 */
#include "game/monetisation/icon_list.h"

namespace dv::game {

std::vector<std::string> cutIconRecords(std::string_view body) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t close; (close = body.find('}', start)) != std::string_view::npos; start = close + 1) {
    std::string_view piece = body.substr(start, close - start);
    // From [{"id":1},{"id":2}] the pieces are [{"id":1 and ,{"id":2 before the first character is
    // dropped and the brace restored.
    pieces.push_back(piece.empty() ? std::string() : std::string(piece.substr(1)) + '}');
  }
  return pieces;
}

IconList readIconList(std::string_view body) {
  IconList list;
  std::vector<std::string> pieces = cutIconRecords(body);
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (auto ad = IconAd::CreateIconFromJSON(pieces[i]))
      list.records.push_back(std::move(*ad));
    else
      list.unreadable.push_back(i);
  }
  return list;
}

// The first matching reason wins, so an inactive record with a malformed identifier counts as
// Inactive.
IconFilter filterIconAd(const IconAd& ad, std::string_view ownPackageIdentifier) {
  if (!ad.active) return IconFilter::Inactive;
  if (ad.bundle_id == ownPackageIdentifier) return IconFilter::OwnGame;
  if (!isPackageIdentifier(ad.bundle_id)) return IconFilter::BadPackageIdentifier;
  return IconFilter::Kept;
}

}  // namespace dv::game
