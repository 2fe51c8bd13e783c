#include "game/monetisation/icon_list.h"

#include <algorithm>

namespace dv::game {

std::vector<std::string> cutIconRecords(std::string_view body) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t close; (close = body.find('}', start)) != std::string_view::npos; start = close + 1) {
    std::string_view piece = body.substr(start, close - start);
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

std::string linkFromList(std::string_view listUrl, std::string_view link) {
  size_t colon = link.find(':');
  bool hasScheme = colon != std::string_view::npos && colon < link.find('/');
  size_t hostStart = listUrl.find("://");
  if (link.empty() || hasScheme || link.starts_with("//") || hostStart == std::string_view::npos)
    return std::string(link);
  std::string_view base = listUrl.substr(0, listUrl.find_first_of("?#"));
  size_t pathStart = std::min(base.find('/', hostStart + 3), base.size());
  if (link.front() == '/') return std::string(base.substr(0, pathStart)).append(link);
  size_t folderEnd = base.rfind('/');
  if (folderEnd < pathStart) return std::string(base.substr(0, pathStart)).append("/").append(link);
  return std::string(base.substr(0, folderEnd + 1)).append(link);
}

IconFilter filterIconAd(const IconAd& ad, std::string_view ownPackageIdentifier) {
  if (!ad.active) return IconFilter::Inactive;
  if (ad.bundle_id == ownPackageIdentifier) return IconFilter::OwnGame;
  if (!isPackageIdentifier(ad.bundle_id)) return IconFilter::BadPackageIdentifier;
  return IconFilter::Kept;
}

}  // namespace dv::game
