/*
 * Opens a promoted game's store page from its record and lists the record's fields for the
 * inspector; reading a record from JSON is kept apart from this.
 */
#include "game/monetisation/icon_ad.h"

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/render/texture.h"
#include "game/core/settings.h"

namespace dv::game {

void IconAd::CallIcon() const {
  if (!isPackageIdentifier(bundle_id)) {
    logWarning("cross-promotion: not opening a store link for a malformed package identifier");
    return;
  }
  // The identifier is joined to the address unescaped, which works because the check above lets
  // through only letters, digits, underscores and dots.
  platform().openLink(settings().storeURL + bundle_id);
}

void IconAd::inspect(Inspector& in) {
  in.field("id", id);
  in.field("bundle_id", bundle_id);
  in.field("image_url", image_url);
  in.field("active", active);
  in.field("image_link", image_link);
  in.field("hit_link", hit_link);
  in.field("ready", ready);
  in.field("iconFailed", iconFailed);
  // The texture's size, or none.
  in.computed("myTexture", [this] {
    // There is no texture until the icon has been decoded; a texture 128 wide and 64 high reads
    // "128x64".
    return myTexture ? Value::word(std::to_string(myTexture->width()) + "x" +
                                   std::to_string(myTexture->height()))
                     : Value::word("none");
  });
}

}  // namespace dv::game
