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
// show their icons over the map. The static scenery is drawn once, from above, into a picture
// of its whole area; the map's camera then draws only what may move, over that picture.
class MinimapMap : public Behaviour {
 public:
  SceneObject* followed = nullptr;
  Image* image = nullptr;
  float viewSize = 60;  // m from the middle to the top edge
  float height = 150;   // m above the followed object
  bool turnWithFollowed = true;
  int resolution = 512;           // the most pixels a side of the square texture
  int sceneryResolution = 2048;   // pixels a side of the static scenery's picture
  uint32_t layers = 0xffffffffu;  // bit n: objects on layer n show on the map
  Color background = Color::hex(0x7DB65A);
  Color followedColor = Color::hex(0xEDEFF2);
  float followedSize = 40;  // reference pixels

  Camera* camera() const { return camera_; }
  // The camera that draws the static scenery's picture; null until there is scenery to draw.
  Camera* sceneryCamera() const { return sceneryCamera_; }
  std::shared_ptr<Texture> texture() const { return texture_; }
  // Where a world point shows on the map: -1..1 across and up from the middle.
  Vec2 mapPoint(Vec3 world) const;

  void onCreate() override;
  void onEnabled() override;
  void onDisabled() override;
  void onDestroyed() override;
  void afterFrame() override;
  void inspect(Inspector& in) override;

 private:
  Image& markerFor(MinimapItem& item);
  // Sizes the map's texture to the picture on the screen.
  void fitTexture();
  void placeCamera();
  void placeMarkers();
  // Sets up the one drawing of the static scenery, once there is some.
  void drawSceneryOnce();

  Camera* camera_ = nullptr;
  Camera* sceneryCamera_ = nullptr;
  std::shared_ptr<Texture> texture_;
  Image* followedMarker_ = nullptr;
  std::map<MinimapItem*, Image*> markers_;
};

}  // namespace dv
