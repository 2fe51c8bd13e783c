#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/mat4.h"
#include "engine/render/bounds.h"
#include "engine/render/render_stats.h"
#include "engine/render/shader.h"

namespace dv {

class Camera;
class Light;
class MeshRenderer;
class RenderRegistry;
struct RenderSettings;

// Where a camera draws: a framebuffer and its size. Render targets keep their rows from the
// top (like every texture), so their pictures are drawn upside down in GL's terms.
struct RenderTarget {
  uint32_t framebuffer = 0;
  int width = 0;
  int height = 0;
  bool rowsFromTop = false;
};

// Draws the 3D view of one camera: the sun's shadow map, the sky, the opaque meshes front to
// back by material, then the blended ones back to front.
class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool init();
  void render(Camera& camera, const RenderRegistry& registry, const RenderSettings& settings,
              Light* sun, const RenderTarget& target, RenderStats& stats);

 private:
  struct Item {
    MeshRenderer* renderer;
    Mat4 world;
    Bounds bounds;
    float depth;  // along the camera's forward, for the blended order
  };
  struct Uniforms {
    int model, normalMatrix, baseColor, textured, lit, receiveShadows;
  };

  void gather(const RenderRegistry& registry, const Camera& camera);
  // Fits the shadow map around the near part of the camera's view; false without a sun.
  bool renderShadows(const Camera& camera, const Light& sun, RenderStats& stats);
  void drawItem(const Item& item, RenderStats& stats);

  ShaderProgram mesh_, shadow_, sky_;
  Uniforms uniforms_{};
  int shadowModel_ = -1;
  uint32_t shadowFramebuffer_ = 0, shadowTexture_ = 0, skyVao_ = 0;
  uint32_t generation_ = 0;
  std::vector<Item> items_;
  std::vector<const Item*> opaque_, blended_;
  Mat4 shadowMatrix_;
  Mat4 lightViewProjection_;
  float shadowTexelWorld_ = 0;
};

}  // namespace dv
