/*
 * Reads, advances and names the graphics quality; the saved preference is what nextQuality steps
 * from, not the display's current state.
 */
#include "scenes/graphics_setting.h"

#include <cctype>

#include "engine/core/world.h"
#include "engine/platform/preference_store.h"
#include "engine/render/display.h"

namespace dv {

namespace {
constexpr const char* kKey = "Graphics";
}

Quality savedQuality() {
  int v = prefs().getInt(kKey, static_cast<int>(Quality::Auto));
  if (v < static_cast<int>(Quality::Auto) || v > static_cast<int>(Quality::High))
    return Quality::Auto;
  return static_cast<Quality>(v);
}

Quality nextQuality(World& world) {
  // The remainder wraps the cycle: after High, (3 + 1) % 4 gives 0, which is Auto.
  Quality next = static_cast<Quality>((static_cast<int>(savedQuality()) + 1) % 4);
  prefs().setInt(kKey, static_cast<int>(next));
  if (auto* display = world.findService<Display>()) display->setQuality(next);
  return next;
}

std::string qualityLabel(Quality quality) {
  std::string s = qualityName(quality);
  // toupper is undefined for negative values, hence the cast to unsigned char.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace dv
