#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/inspector.h"
#include "engine/net/sprite.h"

namespace dv {
class JsonFields;
class Texture;
}  // namespace dv

namespace dv::game {

// One game of the cross-promotion list. The first six fields come from the server by key
// name; the image fields are filled once its icon has been downloaded.
class IconAd {
 public:
  int32_t id = 0;
  std::string bundle_id;
  std::string image_url;
  bool active = false;
  std::string image_link;
  std::string hit_link;
  std::shared_ptr<Texture> myTexture;
  bool ready = false;
  bool iconFailed = false;  // its icon could not be fetched or decoded; it never will be ready
  Sprite spriteRunTime;

  // One JSON object read into a new record; nothing when the text is not one object.
  static std::optional<IconAd> CreateIconFromJSON(std::string_view jsonString);
  // Opens the store's details page of bundle_id; a malformed identifier opens nothing.
  void CallIcon() const;

  void readJson(const JsonFields& f);
  void inspect(Inspector& in);
};

// A package identifier as the stores write them: two or more names joined by dots, each of
// letters, digits and underscores and starting with a letter. Only such an identifier may
// go into a store link.
bool isPackageIdentifier(std::string_view id);

}  // namespace dv::game
