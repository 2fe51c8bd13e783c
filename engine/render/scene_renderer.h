#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/mat4.h"
#include "engine/render/bounds.h"
#include "engine/render/render_quality.h"
#include "engine/render/render_stats.h"
#include "engine/render/shader.h"
#include "engine/render/shadow_cache.h"
#include "engine/render/sky_table.h"

namespace dv {

class Camera;
class GpuTimer;
class Light;
class MeshRenderer;
class RenderRegistry;
struct RenderSettings;

// Where a camera draws: a framebuffer and its size.
struct RenderTarget {
  uint32_t framebuffer = 0;
  int width = 0;
  int height = 0;
  // A camera's texture. Its rows run from the top (like every texture's), so its pictures are
  // drawn upside down in GL's terms; and meshes and the sky draw only colour into it, so its
  // alpha is what the clears left: one cleared opaque stays opaque (see Texture::opaque).
  bool texture = false;
  // Of the target's pixels to the screen's: camera rects, in screen pixels, are scaled by it.
  float scale = 1;
};

// Draws the 3D view of one camera: the sun's shadow map, the sky, the opaque meshes front to
// back by material, the sky (or a picture of the ground) where they left it uncovered, then the
// blended ones back to front.
class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool init();
  // The shadow map's size and filter to draw with from the next frame.
  void setQuality(const QualityLevel& level);
  // Times the passes from now on; null: none.
  void setTimer(GpuTimer* timer) { timer_ = timer; }
  // Hands the opaque pass to the GL each time this many triangles have been sent (0: never),
  // so that a GL that starts on a pass only once it is flushed draws while the rest is sent.
  void setFlushEvery(int triangles) { flushEvery_ = triangles; }
  void render(Camera& camera, const RenderRegistry& registry, const RenderSettings& settings,
              Light* sun, const RenderTarget& target, RenderStats& stats);

 private:
  struct Item {
    MeshRenderer* renderer;
    Mat4 world;
    Bounds bounds;
    float depth;  // along the camera's forward, for the blended order
    // Drawn with shadow lookups: it is lit, takes shadows and some of it lies where they reach
    // (a lookup costs every pixel its time, even where its answer cannot show).
    bool shadowed = false;
  };
  struct Uniforms {
    int model, normalMatrix, baseColor, lit, shadowed;
  };
  // The mesh program of one shadow filter and kind of material, built when first drawn with.
  struct MeshProgram {
    ShaderProgram program;
    Uniforms uniforms{};
    bool tried = false;
    int frame = -1;  // the last render() whose camera-wide uniforms it holds
  };
  // What a program is built for: its shadow lookups (0, 1, 4 or 9) and material kind.
  struct MeshVariant {
    int shadowTaps;
    bool textured, doubleSided;
    int slot() const;
  };

  void gather(const RenderRegistry& registry, const Camera& camera);
  // Fits the shadow map around the near part of the camera's view; false without a sun.
  bool renderShadows(const Camera& camera, const Light& sun, const RenderRegistry& registry,
                     RenderStats& stats);
  // The shadow map's texels that a caster within `bounds` may draw on, with a texel to spare.
  ShadowCache::Texels shadowTexels(const Bounds& bounds) const;
  void drawItem(const Item& item, RenderStats& stats);
  // A Clear::GroundPicture camera's picture, where the opaque meshes left the view uncovered.
  void drawGroundPicture(const Camera& camera, const Mat4& viewProjection, RenderStats& stats);
  // A full-screen triangle at the far plane drawn with `program` (its own uniforms set) and
  // `texture`: only the pixels the opaque meshes left uncovered pay for it.
  void drawAtFarPlane(ShaderProgram& program, uint32_t texture, const Mat4& viewProjection,
                      RenderStats& stats);
  // The program of a variant; null when neither it nor a fallback builds.
  MeshProgram* meshProgram(MeshVariant variant);
  MeshVariant variantOf(const Item& item) const;
  // Makes `program` current, with this render's camera-wide uniforms.
  void useMeshProgram(MeshProgram& program);
  void sizeShadowMap(int size);
  // Beyond it the fog leaves too little of a mesh to draw it.
  float drawDistance(const RenderSettings& settings) const;

  static constexpr int kMeshVariants = 16;
  MeshProgram meshes_[kMeshVariants];
  MeshProgram* mesh_ = nullptr;  // the current one
  // This render's camera-wide uniforms, set on each program as it is first used.
  struct CameraUniforms {
    Mat4 viewProjection;
    float shadowStrength, shadowDistance, normalOffset;
    Vec2 shadowStep;
    Vec3 toSun, sunColor, ambientSky, ambientGround, cameraPosition, fogAxis, fogColor, fogParams;
    Vec3 fogColorEncoded;
    float fogMode;
  } camera_{};
  int frame_ = 0;
  ShaderProgram shadow_, sky_, ground_;
  GpuTimer* timer_ = nullptr;
  int flushEvery_ = 0;
  int shadowTaps_ = 9, shadowMapSize_ = 0, wantedShadowMapSize_ = 2048;
  float fogCutoff_ = 1 / 255.0f;
  int shadowModel_ = -1;
  uint32_t shadowFramebuffer_ = 0, shadowTexture_ = 0, skyVao_ = 0, skyTexture_ = 0;
  std::optional<SkyLook> skyLook_;  // what the sky's table holds
  uint32_t generation_ = 0;
  std::vector<Item> items_;
  std::vector<const Item*> opaque_, blended_;
  std::vector<const Item*> staticCasters_, movingCasters_;  // of this frame's shadow map
  ShadowCache shadowCache_;
  ShadowCache::Key shadowKey_;  // this frame's, kept to reuse its list
  Mat4 shadowMatrix_;
  Mat4 lightViewProjection_;
  float shadowTexelWorld_ = 0;
};

}  // namespace dv
