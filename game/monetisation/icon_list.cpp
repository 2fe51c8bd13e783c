/*
 * Turns the body of a cross-promotion list into the records worth keeping and a one-line account
 * of the rest. The body is cut into pieces, each piece is parsed on its own so that a bad one
 * costs only itself, and a parsed record then goes through the filter. Once the list is full no
 * more pieces are parsed, only counted, and summary() reports the tallies.
 */
#include "game/monetisation/icon_list.h"

#include <algorithm>

namespace dv::game {

namespace {

// Calls `take(text)` with each piece's record text in order until it refuses one; the number
// of pieces it did not take.
template <class Take>
size_t forEachPiece(std::string_view body, Take take) {
  size_t notTaken = 0;
  // The cut ignores quotes and nesting, so records must be flat. From [{"id":1},{"id":2}] come the
  // pieces [{"id":1 and ,{"id":2 and the closing bracket, with no brace after it, ends the loop.
  for (size_t start = 0, close; (close = body.find('}', start)) != std::string_view::npos;
       start = close + 1) {
    std::string_view piece = body.substr(start, close - start);
    // After the first refusal `take` is not called again, but the loop runs on to count the rest.
    // An empty piece is handled apart because substr(1) would throw on it.
    if (notTaken > 0 || !take(piece.empty() ? std::string() : std::string(piece.substr(1)) + '}'))
      ++notTaken;
  }
  return notTaken;
}

std::string count(size_t n, const char* what) {
  return std::to_string(n) + " " + what;
}

}  // namespace

std::vector<std::string> cutIconRecords(std::string_view body) {
  std::vector<std::string> pieces;
  forEachPiece(body, [&](std::string text) {
    pieces.push_back(std::move(text));
    return true;
  });
  return pieces;
}

// The order settles which reason is given: an inactive record of this very game counts as
// inactive.
IconFilter filterIconAd(const IconAd& ad, std::string_view ownPackageIdentifier) {
  if (!ad.active) return IconFilter::Inactive;
  if (ad.bundle_id == ownPackageIdentifier) return IconFilter::OwnGame;
  if (!isPackageIdentifier(ad.bundle_id)) return IconFilter::BadPackageIdentifier;
  return IconFilter::Kept;
}

IconList readIconList(std::string_view body, std::string_view ownPackageIdentifier, size_t most) {
  IconList list;
  size_t piece = 0;
  // Every drop is tallied, but only the first kNamedDrops are described, which bounds the log
  // line. Pieces count from 0, as in "piece 2 (record 7) is inactive".
  auto drop = [&](size_t& tally, const IconAd* ad, const char* why) {
    ++tally;
    if (list.firstDrops.size() < IconList::kNamedDrops)
      list.firstDrops.push_back(
          "piece " + std::to_string(piece) +
          (ad ? " (record " + std::to_string(ad->id) + ") " : std::string(" ")) + why);
  };
  list.unread = forEachPiece(body, [&](const std::string& text) {
    // Fullness is tested when a further piece arrives, so a list filled by its last piece leaves
    // nothing unread.
    if (list.records.size() == most) return false;
    std::optional<IconAd> ad = IconAd::CreateIconFromJSON(text);
    if (!ad)
      drop(list.unreadable, nullptr, "is not a JSON object");
    else
      switch (filterIconAd(*ad, ownPackageIdentifier)) {
        case IconFilter::Kept:
          list.records.push_back(std::move(*ad));
          break;
        case IconFilter::Inactive:
          drop(list.inactive, &*ad, "is inactive");
          break;
        case IconFilter::OwnGame:
          drop(list.ownGame, &*ad, "is this game");
          break;
        case IconFilter::BadPackageIdentifier:
          drop(list.badPackageIdentifier, &*ad, "has a bundle_id that is not a package identifier");
          break;
      }
    ++piece;
    return true;
  });
  return list;
}

std::string IconList::summary() const {
  std::string line = "cross-promotion list: kept " + count(records.size(), "records");
  if (dropped() > 0) {
    line += "; dropped " + std::to_string(dropped()) + " (";
    // Empty until one reason has been written, so reasons with a zero count leave no stray comma:
    // "2 inactive, 1 this game".
    const char* sep = "";
    for (auto [n, why] : {std::pair{unreadable, "not a JSON object"},
                          std::pair{inactive, "inactive"}, std::pair{ownGame, "this game"},
                          std::pair{badPackageIdentifier, "no package identifier"}})
      if (n > 0) {
        line += sep + count(n, why);
        sep = ", ";
      }
    line += "), the first: ";
    for (size_t i = 0; i < firstDrops.size(); ++i) line += (i ? ", " : "") + firstDrops[i];
  }
  if (unread > 0) line += "; " + count(unread, "more pieces not read, the list being full");
  return line;
}

}  // namespace dv::game
