// Reading a record from the server's JSON, apart from the rest of IconAd so that the list
// reader builds on its own (the fuzz target does).
#include <cctype>

#include "engine/net/json_record.h"
#include "game/monetisation/icon_ad.h"

namespace dv::game {

namespace {
// Longer than any identifier a store accepts.
constexpr size_t kLongestPackageIdentifier = 255;
}  // namespace

bool isPackageIdentifier(std::string_view id) {
  if (id.empty() || id.size() > kLongestPackageIdentifier) return false;
  int names = 0;
  size_t start = 0;
  while (start <= id.size()) {
    size_t dot = id.find('.', start);
    std::string_view name = id.substr(start, dot == std::string_view::npos ? dot : dot - start);
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    ++names;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return names >= 2;
}

std::optional<IconAd> IconAd::CreateIconFromJSON(std::string_view jsonString) {
  IconAd ad;
  if (!readJsonRecord(jsonString, ad)) return std::nullopt;
  return ad;
}

void IconAd::readJson(const JsonFields& f) {
  f.field("id", id);
  f.field("bundle_id", bundle_id);
  f.field("image_url", image_url);
  f.field("active", active);
  f.field("image_link", image_link);
  f.field("hit_link", hit_link);
}

}  // namespace dv::game
