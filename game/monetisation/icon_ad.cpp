#include "game/monetisation/icon_ad.h"

#include <cctype>

#include "app/settings.h"
#include "engine/core/log.h"
#include "engine/net/json_record.h"
#include "engine/platform/platform.h"
#include "engine/render/texture.h"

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

void IconAd::CallIcon() const {
  if (!isPackageIdentifier(bundle_id)) {
    logWarning("cross-promotion: not opening a store link for a malformed package identifier");
    return;
  }
  platform().openLink(settings().storeURL + bundle_id);
}

void IconAd::readJson(const JsonFields& f) {
  f.field("id", id);
  f.field("bundle_id", bundle_id);
  f.field("image_url", image_url);
  f.field("active", active);
  f.field("image_link", image_link);
  f.field("hit_link", hit_link);
}

void IconAd::inspect(Inspector& in) {
  in.field("id", id);
  in.field("bundle_id", bundle_id);
  in.field("image_url", image_url);
  in.field("active", active);
  in.field("image_link", image_link);
  in.field("hit_link", hit_link);
  in.field("ready", ready);
  // The texture's size, or none.
  in.computed("myTexture", [this] {
    return myTexture ? Value::word(std::to_string(myTexture->width()) + "x" +
                                   std::to_string(myTexture->height()))
                     : Value::word("none");
  });
}

}  // namespace dv::game
