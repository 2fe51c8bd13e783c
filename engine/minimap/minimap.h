#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/minimap/minimap_item.h"

namespace dv {

class Camera;
class Image;
class Texture;

// The minimap: a camera high above the followed object looks straight down (orthographic) and
// draws into a texture that `image`, a HUD image, shows. The followed object sits in the
// middle under an arrow, heading up when turnWithFollowed is on; the running MinimapItems
// show their icons over the map.
class MinimapMap : public Behaviour {
 public:
  SceneObject* followed = nullptr;
  Image* image = nullptr;
  float viewSize = 60;  // m from the middle to the top edge
  float height = 150;   // m above the followed object
  bool turnWithFollowed = true;
  int resolution = 512;           // the most pixels a side of the square texture
  uint32_t layers = 0xffffffffu;  // bit n: objects on layer n show on the map
  Color background = Color::hex(0x7DB65A);
  Color followedColor = Color::hex(0xEDEFF2);
  float followedSize = 40;  // reference pixels

  Camera* camera() const { return camera_; }
  std::shared_ptr<Texture> texture() const { return texture_; }
  // Where a world point shows on the map: -1..1 across and up from the middle.
  Vec2 mapPoint(Vec3 world) const;

  void onCreate() override;
  void onEnabled() override;
  void onDisabled() override;
  void afterFrame() override;
  void inspect(Inspector& in) override;

 private:
  Image& markerFor(MinimapItem& item);
  // Sizes the map's texture to the picture on the screen.
  void fitTexture();
  void placeCamera();
  void placeMarkers();

  Camera* camera_ = nullptr;
  std::shared_ptr<Texture> texture_;
  Image* followedMarker_ = nullptr;
  std::map<MinimapItem*, Image*> markers_;
};

}  // namespace dv
