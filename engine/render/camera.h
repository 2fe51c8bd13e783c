#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/math/mat4.h"
#include "engine/math/rect.h"
#include "engine/render/ray.h"
#include "engine/render/texture.h"

namespace dv {

// Draws the scene as seen from its object (looking along forward) while it runs. Cameras draw
// in depth order, lowest first, those with a render target before all others.
// Screen points are in pixels of what the camera draws into (the screen, or its target),
// from the top-left corner; their z is the distance in front of the camera along forward.
class Camera : public Behaviour {
 public:
  enum class Projection { Perspective, Orthographic };
  // GroundPicture: groundPicture, a picture of the ground drawn from straight above, laid over
  // groundArea (world x and z) where nothing else is drawn; the background colour beyond it.
  // For cameras that look straight down.
  enum class Clear { Sky, Color, DepthOnly, GroundPicture };
  // Which meshes it draws: all, only the static scenery (MeshRenderer::staticScenery), or
  // all but that.
  enum class Meshes { All, StaticScenery, AllButStaticScenery };

  ~Camera() override;

  Projection projection = Projection::Perspective;
  float fieldOfView = 60;      // vertical, degrees
  float orthographicSize = 5;  // half the view's height, metres
  float nearClip = 0.3f;
  float farClip = 1000;
  float depth = 0;
  Rect viewport{0, 0, 1, 1};  // fractions of the target, from the top-left
  Clear clear = Clear::Sky;
  Color background = Color::hex(0x9CC4E4);  // with Clear::Color and GroundPicture
  std::shared_ptr<Texture> groundPicture;   // with Clear::GroundPicture
  Rect groundArea;                          // x, z of its corner, and its size, metres
  std::shared_ptr<Texture> target;          // none: the screen
  uint32_t cullingMask = 0xffffffffu;       // bit n: objects on layer n show
  bool drawShadows = true;                  // false: the sun casts no shadows in this view
  Meshes meshes = Meshes::All;

  // The camera whose picture is the game's view: the running one tagged "MainCamera", else
  // the running screen camera of lowest depth; nullptr if none.
  static Camera* main(World& world);

  bool drawsLayer(int layer) const {
    return layer >= 0 && layer < 32 && (cullingMask >> layer & 1u) != 0;
  }
  // What it clears to (a colour, a picture or the sky; not DepthOnly) covers all it draws into.
  bool clearsAll() const {
    return clear != Clear::DepthOnly && viewport.x <= 0 && viewport.y <= 0 &&
           viewport.xMax() >= 1 && viewport.yMax() >= 1;
  }
  // The size of what it draws into, and its viewport there in pixels.
  int targetWidth() const;
  int targetHeight() const;
  Rect pixelRect() const;
  float aspect() const;

  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;

  Vec3 worldToScreen(Vec3 world) const;
  Vec3 screenToWorld(Vec3 screen) const;
  // The ray from the near plane through a screen point.
  Ray screenPointToRay(Vec2 screen) const;

  void onEnabled() override;
  void onDisabled() override;
  void inspect(Inspector& in) override;

 private:
  // Half the view's width and height at distance 1 (perspective) or in metres (orthographic).
  Vec2 halfExtent() const;
  bool registered_ = false;
};

}  // namespace dv
