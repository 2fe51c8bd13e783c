/*
 * Draws a world's meshes, sun shadows, fog and sky as one camera sees them, into the screen or a
 * texture. After init(), each render() call gathers the camera's meshes into items_, and both the
 * shadow pass and the view cull that same list with their own volumes. The view's survivors are
 * sorted as pointers into items_, so the list must stay untouched until the last draw. Opaque
 * meshes come first, then the sky or ground picture, then the blended meshes. Programs are built
 * when a variant is first needed, and take the values in camera_ once per render() call.
 */
#include "engine/render/scene_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/framebuffer.h"
#include "engine/render/frustum.h"
#include "engine/render/gl_context.h"
#include "engine/render/gpu_timer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader_sources.h"
#include "engine/render/sky_table.h"

namespace dv {

namespace {
// The map size that the sun's shadow softness is given for: a smaller map blurs the same
// width of ground.
constexpr int kShadowSoftnessMapSize = 2048;
// How far towards the sun, beyond the shadowed part of the view, casters still count (m).
constexpr float kCasterReach = 120;

// Approximates sRGB decoding by a power of 2.2: 0.5 becomes about 0.218. The clamp comes first
// because pow of a negative base with this exponent is NaN.
float toLinear(float c) {
  return std::pow(std::clamp(c, 0.0f, 1.0f), 2.2f);
}
Vec3 linear(const Color& c) {
  return {toLinear(c.r), toLinear(c.g), toLinear(c.b)};
}

// Stands in for a renderer without a material; being static, the reference stays valid after the
// call.
const Material& plainMaterial() {
  static const Material m;
  return m;
}
}  // namespace

// GL names mean something only in the context that made them, so nothing is deleted unless
// GlContext still owns the generation that init() noted.
SceneRenderer::~SceneRenderer() {
  if (!GlContext::owns(generation_)) return;
  if (shadowFramebuffer_) glDeleteFramebuffers(1, &shadowFramebuffer_);
  if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
  if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
  if (skyTexture_) glDeleteTextures(1, &skyTexture_);
}

// Fails only when a program does not build; an incomplete shadow framebuffer merely turns shadows
// off.
bool SceneRenderer::init() {
  if (!shadow_.build("shadow", shaders::kShadowVertex, shaders::kShadowFragment) ||
      !sky_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment) ||
      !ground_.build("ground", shaders::kGroundVertex, shaders::kGroundFragment))
    return false;
  generation_ = GlContext::generation();
  // meshProgram() falls back to the variant without shadows, so false here means that neither of
  // the two plain variants builds.
  if (!meshProgram({shadowTaps_, false, false})) return false;
  shadowModel_ = shadow_.location("uLightModel");

  glGenTextures(1, &shadowTexture_);
  // Binds the shadow texture while giving it storage, and the parameter calls below act on that
  // binding.
  sizeShadowMap(wantedShadowMapSize_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  // Linear filtering of depth comparisons: each lookup blends four texels' answers.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With comparison on, a lookup returns whether the reference depth is at or before the stored
  // one, not the depth itself.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFramebuffer_);
  bool complete = attachDepthOnly(shadowFramebuffer_, shadowTexture_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    logError("the shadow map framebuffer is incomplete; drawing without shadows");
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    // Zero is what renderShadows() checks to skip the shadow pass from now on.
    shadowFramebuffer_ = 0;
  }
  // Core profiles draw nothing without a bound vertex array, even with no attributes.
  glGenVertexArrays(1, &skyVao_);
  glGenTextures(1, &skyTexture_);
  glBindTexture(GL_TEXTURE_2D, skyTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampler units and the table's size stay with the program, so they are set once here and not
  // per draw.
  sky_.use();
  sky_.set("uSkyTable", 0);
  sky_.set("uTableSize", Vec2{kSkyTableWidth, kSkyTableHeight});
  ground_.use();
  ground_.set("uPicture", 0);
  return true;
}

// Makes no GL calls: the map is resized by the next renderShadows(), and the variants for a new
// tap count are built when first drawn.
void SceneRenderer::setQuality(const QualityLevel& level) {
  shadowTaps_ = level.shadowTaps;
  wantedShadowMapSize_ = level.shadowMapSize;
  fogCutoff_ = level.fogCutoff;
}

// Solves the fog formula for distance. With a cutoff of 0.05 and density 0.0045, sqrt(-ln 0.05) is
// about 1.73, giving some 385 m; linear fog from 60 to 400 gives 400 - 0.05 * 340 = 383 m. Without
// usable fog the infinite result culls nothing.
float SceneRenderer::drawDistance(const RenderSettings& settings) const {
  // How far the fog leaves fogCutoff_ of a surface: exp(-(density d)^2), or linear.
  if (settings.fog == RenderSettings::Fog::Exponential && settings.fogDensity > 0)
    return std::sqrt(-std::log(fogCutoff_)) / settings.fogDensity;
  if (settings.fog == RenderSettings::Fog::Linear && settings.fogEnd > settings.fogStart)
    return settings.fogEnd - fogCutoff_ * (settings.fogEnd - settings.fogStart);
  return INFINITY;
}

// Packs a variant into an index from 0 to 15: the tap class times 4, plus 2 for textured, plus 1
// for double-sided. Four taps, textured and single-sided is 2 * 4 + 2 = 10.
int SceneRenderer::MeshVariant::slot() const {
  int taps = shadowTaps >= 9 ? 3 : shadowTaps >= 4 ? 2 : shadowTaps >= 1 ? 1 : 0;
  return taps * 4 + (textured ? 2 : 0) + (doubleSided ? 1 : 0);
}

// Returns the variant's program, building it on first use, or a fallback; null only when no
// variant can be had.
SceneRenderer::MeshProgram* SceneRenderer::meshProgram(MeshVariant variant) {
  MeshProgram& p = meshes_[variant.slot()];
  if (!p.tried) {
    // Marked before building, so a variant that fails is not compiled again at each draw.
    p.tried = true;
    // The tap count comes back from the slot, so counts sharing a slot compile alike: 5 taps
    // builds the 4-tap program.
    int taps = variant.slot() / 4;
    std::string defines = "#define SHADOW_TAPS " + std::to_string(taps == 3 ? 9 : taps == 2 ? 4 : taps) +
                          "\n#define TEXTURED " + (variant.textured ? "1" : "0") +
                          "\n#define DOUBLE_SIDED " + (variant.doubleSided ? "1" : "0") + "\n";
    std::string vertex = defines + shaders::kMeshVertex;
    std::string fragment = defines + shaders::kMeshFragment;
    if (p.program.build("mesh", vertex.c_str(), fragment.c_str())) {
      ShaderProgram& m = p.program;
      p.uniforms = {m.location("uModel"), m.location("uNormalMatrix"), m.location("uBaseColor"),
                    m.location("uLit"), m.location("uShadowed")};
      m.use();
      m.set("uTexture", 0);
      m.set("uShadowMap", 1);
    }
  }
  if (p.program.valid()) return &p;
  // A variant that does not build falls back to one without shadows, then to any that did.
  if (variant.shadowTaps > 0) return meshProgram({0, variant.textured, variant.doubleSided});
  // The last resort may be textured or shadowed differently from what was asked; a wrong look is
  // preferred to a missing mesh.
  for (MeshProgram& other : meshes_)
    if (other.program.valid()) return &other;
  return nullptr;
}

// An item outside the shadows asks for zero taps, so its program has no lookups to pay for.
// item.shadowed must be settled before this is called.
SceneRenderer::MeshVariant SceneRenderer::variantOf(const Item& item) const {
  const Material* m = item.renderer->material.get();
  return {item.shadowed ? shadowTaps_ : 0, m && m->texture, m && m->doubleSided};
}

// Makes `p` current and uploads camera_ the first time it is used in this render() call. Both
// checks skip GL work when consecutive items share a program, which the sort in render() brings
// about.
void SceneRenderer::useMeshProgram(MeshProgram& p) {
  ShaderProgram& m = p.program;
  // mesh_ has to match the program that GL has current; code that uses another program resets it
  // to null.
  if (mesh_ != &p) m.use();
  mesh_ = &p;
  if (p.frame == frame_) return;
  p.frame = frame_;
  const CameraUniforms& c = camera_;
  m.set("uViewProjection", c.viewProjection);
  m.set("uShadowMatrix", shadowMatrix_);
  m.set("uShadowStrength", c.shadowStrength);
  m.set("uShadowStep", c.shadowStep);
  m.set("uShadowDistance", c.shadowDistance);
  m.set("uNormalOffset", c.normalOffset);
  m.set("uToSun", c.toSun);
  m.set("uSunColor", c.sunColor);
  m.set("uAmbientSky", c.ambientSky);
  m.set("uAmbientGround", c.ambientGround);
  m.set("uCameraPosition", c.cameraPosition);
  m.set("uFogAxis", c.fogAxis);
  m.set("uFogMode", c.fogMode);
  m.set("uFogColor", c.fogColor);
  m.set("uFogColorEncoded", c.fogColorEncoded);
  m.set("uFogParams", c.fogParams);
}

// New storage loses the map's contents, so this runs before the shadow pass draws and never
// between its draws.
void SceneRenderer::sizeShadowMap(int size) {
  if (size == shadowMapSize_) return;
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  storeDepthTexture(size, size);
  shadowMapSize_ = size;
}

// Keeps meshes outside the view too, since they may cast shadows into it. An item's depth is
// measured along the view direction and serves the sorting in render().
void SceneRenderer::gather(const RenderRegistry& registry, const Camera& camera) {
  items_.clear();
  Vec3 eye = camera.transform().position(), forward = camera.transform().forward();
  for (MeshRenderer* r : registry.renderers()) {
    if (!r->mesh || r->mesh->indices.empty() || !camera.drawsLayer(r->object().layer())) continue;
    // For a camera that does not take all meshes, the two tests must agree: StaticScenery keeps
    // only static renderers, and the other setting only those that are not.
    if (camera.meshes != Camera::Meshes::All &&
        r->staticScenery() != (camera.meshes == Camera::Meshes::StaticScenery))
      continue;
    Mat4 world = r->transform().worldMatrix();
    Bounds b = r->mesh->bounds().transformed(world);
    items_.push_back({r, world, b, dot(b.center() - eye, forward)});
  }
}

// Fills the shadow map and its matrices from items_, so gather() must have run for this camera.
// False means nothing was drawn and no item may be marked as shadowed. It leaves its own
// framebuffer and viewport set.
bool SceneRenderer::renderShadows(const Camera& camera, const Light& sun,
                                  const RenderRegistry& registry, RenderStats& stats) {
  if (!shadowFramebuffer_) return false;
  sizeShadowMap(wantedShadowMapSize_);
  float reach = std::min(sun.shadowDistance, camera.farClip);
  if (!(reach > camera.nearClip)) return false;
  Rect pr = camera.pixelRect();
  // The eight corners of the view between the near plane and the shadow reach. A sphere around
  // their centre is fitted, not a box, so turning the camera does not change the map's size.
  Vec3 corners[8];
  int n = 0;
  for (float z : {camera.nearClip, reach})
    for (Vec2 p : {Vec2{pr.x, pr.y}, Vec2{pr.xMax(), pr.y}, Vec2{pr.x, pr.yMax()},
                   Vec2{pr.xMax(), pr.yMax()}})
      corners[n++] = camera.screenToWorld({p.x, p.y, z});
  Vec3 center;
  for (Vec3 c : corners) center += c / 8.0f;
  float radius = 0;
  for (Vec3 c : corners) radius = std::max(radius, distance(c, center));
  // A radius in whole metres keeps the texel size, and so the shadow edges, steady.
  radius = std::ceil(radius);
  // The map's centre moves in steps of an eighth of its radius, and the map is that much wider
  // so that it still holds the view: between steps the static scenery's shadows are kept.
  float step = std::max(1.0f, std::round(radius / 8));
  // With a radius of 80 the step is 10: the centre snaps to multiples of 10 m on each axis, and
  // the radius grows by ceil(8.7) = 9 to 89.
  center =
      Vec3{std::round(center.x / step), std::round(center.y / step), std::round(center.z / step)} *
      step;
  radius += std::ceil(step * 0.87f);  // sqrt(3) / 2: the farthest a centre moves in a step

  Vec3 dir = sun.direction().normalized();
  // A sun within about 8 degrees of vertical is nearly parallel to the usual up vector, which
  // would leave the view's roll undefined.
  Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3::forward() : Vec3::up();
  Mat4 lightView = Mat4::view(center, Quat::lookRotation(dir, up));
  float texel = 2 * radius / static_cast<float>(shadowMapSize_);
  // Move in whole texels as the camera moves, so that edges do not crawl.
  Vec3 origin = lightView.transformPoint({});
  // The world origin, as the light sees it, is shifted onto a whole texel: at 3.3 texels it moves
  // by -0.3. Depth needs no such rounding.
  lightView = Mat4::translation({std::round(origin.x / texel) * texel - origin.x,
                                 std::round(origin.y / texel) * texel - origin.y, 0}) *
              lightView;
  // The depth range starts kCasterReach nearer the sun than the sphere, so that a tall caster
  // outside the view still shades what is in it.
  lightViewProjection_ = Mat4::orthographic(radius, 1, -radius - kCasterReach, radius) * lightView;
  // Takes clip space to texture space, on all three axes: -1 becomes 0 and 1 becomes 1.
  shadowMatrix_ = Mat4::translation({0.5f, 0.5f, 0.5f}) * Mat4::scaling({0.5f, 0.5f, 0.5f}) *
                  lightViewProjection_;
  shadowTexelWorld_ = texel;

  if (timer_) timer_->begin(GpuPass::Shadow);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glViewport(0, 0, shadowMapSize_, shadowMapSize_);
  // A clear obeys the scissor box and the depth mask, so both are set before the map is cleared.
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  // Both faces cast, so that open shapes (a single-sided roof) still shade the ground.
  glDisable(GL_CULL_FACE);
  // Pushes the stored depths away from the sun, so that a surface does not shade itself through
  // rounding.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  shadow_.use();
  Frustum lightVolume(lightViewProjection_);
  // Static scenery comes from the kept map while the map stays put; what moves is drawn anew.
  ShadowCache::Key& key = shadowKey_;
  // The key collects what the kept static shadows depend on. The casters are listed as pointers
  // without their matrices, so static scenery must stay in place while it runs; the change count
  // also tells apart a new renderer at a freed one's address.
  key.lightViewProjection = lightViewProjection_;
  key.size = shadowMapSize_;
  key.staticSceneryChanges = registry.staticSceneryChanges();
  key.casters.clear();
  staticCasters_.clear();
  movingCasters_.clear();
  for (const Item& item : items_) {
    const MeshRenderer& r = *item.renderer;
    // The map holds depth alone and cannot express partial shade, so blended meshes cast none.
    if (!r.castShadows || (r.material && r.material->blended)) continue;
    if (!lightVolume.intersects(item.bounds)) continue;
    (r.staticScenery() ? staticCasters_ : movingCasters_).push_back(&item);
    if (r.staticScenery()) key.casters.push_back(&r);
  }
  auto cast = [&](const Item& item) {
    const MeshRenderer& r = *item.renderer;
    uint32_t vao = r.mesh->glVertexArray();
    if (!vao) return;
    Mat4 m = lightViewProjection_ * item.world;
    glUniformMatrix4fv(shadowModel_, 1, GL_FALSE, m.m);
    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.mesh->indices.size()), GL_UNSIGNED_INT,
                   nullptr);
    stats.addDraw(r.mesh->triangleCount());
  };
  // On a miss the static casters are drawn and stored before the moving ones, so the kept copy
  // never contains a moving shadow. On a hit there is no clear, as the restored depths are the
  // starting point.
  if (!shadowCache_.restore(key, shadowFramebuffer_)) {
    glClear(GL_DEPTH_BUFFER_BIT);
    for (const Item* item : staticCasters_) cast(*item);
    shadowCache_.store(key, shadowFramebuffer_);
  }
  for (const Item* item : movingCasters_) {
    cast(*item);
    // Reports the texels that may now differ from the kept static map.
    shadowCache_.drawnOver(shadowTexels(item->bounds));
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  if (timer_) timer_->end();
  return true;
}

// Gives the map rectangle that a caster can touch, with a texel of margin on each side. In a map
// of 2048, clip x from -0.25 to 0.5 spans 768 to 1536 and returns 767 to 1537. Boxes are clamped
// to the map before the margin, so results can run from -1 to 2049.
ShadowCache::Texels SceneRenderer::shadowTexels(const Bounds& bounds) const {
  // The sun's projection is orthographic: the box stays a box in the map's clip space (-1..1).
  Bounds clip = bounds.transformed(lightViewProjection_);
  float half = 0.5f * static_cast<float>(shadowMapSize_);
  auto texel = [&](float c) { return std::clamp(c, -1.0f, 1.0f) * half + half; };
  return {static_cast<int>(std::floor(texel(clip.min.x))) - 1,
          static_cast<int>(std::floor(texel(clip.min.y))) - 1,
          static_cast<int>(std::ceil(texel(clip.max.x))) + 1,
          static_cast<int>(std::ceil(texel(clip.max.y))) + 1};
}

// Sets everything that differs between items, culling included, so items can be drawn in any
// order. A mesh without a vertex array is skipped and not counted.
void SceneRenderer::drawItem(const Item& item, RenderStats& stats) {
  const MeshRenderer& r = *item.renderer;
  const Material& m = r.material ? *r.material : plainMaterial();
  uint32_t vao = r.mesh->glVertexArray();
  if (!vao) return;
  MeshProgram* program = meshProgram(variantOf(item));
  if (!program) return;
  useMeshProgram(*program);
  const Uniforms& u = program->uniforms;
  glUniformMatrix4fv(u.model, 1, GL_FALSE, item.world.m);
  // The inverse transpose keeps normals perpendicular to their surface under uneven scaling; the
  // upper 3x3 is copied column by column.
  Mat4 nm = item.world.inverse().transposed();
  float n3[9] = {nm.m[0], nm.m[1], nm.m[2], nm.m[4], nm.m[5], nm.m[6], nm.m[8], nm.m[9], nm.m[10]};
  glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, n3);
  // Only the colour is converted to linear; alpha is a coverage and passes through as it is.
  Vec3 c = linear(m.color);
  glUniform4f(u.baseColor, c.x, c.y, c.z, m.color.a);
  uint32_t texture = m.texture ? m.texture->glTexture() : 0;
  if (texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
  }
  glUniform1f(u.lit, m.lit ? 1.0f : 0.0f);
  // Sent although the variant already reflects it, because a fallback program may have been
  // compiled for the other case.
  glUniform1f(u.shadowed, item.shadowed ? 1.0f : 0.0f);
  if (m.doubleSided)
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);
  glBindVertexArray(vao);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.mesh->indices.size()), GL_UNSIGNED_INT,
                 nullptr);
  stats.addDraw(r.mesh->triangleCount());
}

void SceneRenderer::drawGroundPicture(const Camera& camera, const Mat4& viewProjection,
                                      RenderStats& stats) {
  const Rect& area = camera.groundArea;
  uint32_t picture = camera.groundPicture ? camera.groundPicture->glTexture() : 0;
  // Without a picture or with an empty area, the background colour that render() cleared to stays
  // visible.
  if (!picture || !(area.width > 0) || !(area.height > 0)) return;
  ground_.use();
  ground_.set("uGroundArea", Vec4{area.x, area.y, area.width, area.height});
  drawAtFarPlane(ground_, picture, viewProjection, stats);
}

// Draws one triangle behind everything, for the sky and the ground picture alike. The caller sets
// the program's own uniforms first.
void SceneRenderer::drawAtFarPlane(ShaderProgram& program, uint32_t texture,
                                   const Mat4& viewProjection, RenderStats& stats) {
  // The cleared depth equals the far plane's, so GL_LESS would reject every pixel of it.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  program.use();
  program.set("uInverseViewProjection", viewProjection.inverse());
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  stats.addDraw(1);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  // Another program is now current; without this the next mesh could skip its use() and draw with
  // the wrong one.
  mesh_ = nullptr;
}

// Draws one camera into its rectangle of the target. With no usable mesh program or a rectangle
// under one pixel it returns before clearing anything.
void SceneRenderer::render(Camera& camera, const RenderRegistry& registry,
                           const RenderSettings& settings, Light* sun, const RenderTarget& target,
                           RenderStats& stats) {
  if (!meshProgram({0, false, false})) return;
  // Counts calls, not displayed frames: a second camera gets a new number, so each program takes
  // that camera's uniforms.
  ++frame_;
  mesh_ = nullptr;
  Rect pr = camera.pixelRect();
  float k = target.scale;
  int vw = static_cast<int>(std::lround(pr.width * k));
  int vh = static_cast<int>(std::lround(pr.height * k));
  if (vw < 1 || vh < 1) return;
  int vx = static_cast<int>(std::lround(pr.x * k));
  int top = static_cast<int>(std::lround(pr.y * k));
  // GL counts window rows from the bottom: in a target 720 high, a rectangle 200 high at top 100
  // starts at 420. A texture keeps the top-based row because its picture is flipped by the
  // projection instead.
  int vy = target.texture ? top : target.height - top - vh;

  Mat4 projection = camera.projectionMatrix();
  if (target.texture) projection = Mat4::scaling({1, -1, 1}) * projection;
  Mat4 viewProjection = projection * camera.viewMatrix();

  gather(registry, camera);
  bool shadows =
      camera.drawShadows && sun && sun->castShadows && renderShadows(camera, *sun, registry, stats);

  if (timer_) timer_->begin(GpuPass::Opaque);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glViewport(vx, vy, vw, vh);
  // The viewport does not limit a clear, so the scissor box keeps it from wiping other cameras'
  // rectangles.
  glEnable(GL_SCISSOR_TEST);
  glScissor(vx, vy, vw, vh);
  glDepthMask(GL_TRUE);
  // The sky covers what the meshes leave; in a texture, whose alpha they keep, only a clear
  // gives it.
  bool clearColor = camera.clear == Camera::Clear::Color ||
                    camera.clear == Camera::Clear::GroundPicture ||
                    (target.texture && camera.clear == Camera::Clear::Sky);
  if (clearColor) {
    glClearColor(camera.background.r, camera.background.g, camera.background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    // The colours already in the target stay, either to be covered by the sky or as a picture to
    // draw over.
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
  // Set after the clear, which had to write alpha 1; from here on, meshes leave the texture's
  // alpha alone.
  if (target.texture) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);

  Vec3 toSun = sun ? -sun->direction().normalized() : Vec3::up();
  Vec3 sunColor = sun ? linear(sun->color) * sun->intensity : Vec3{};

  Frustum frustum(viewProjection);
  opaque_.clear();
  blended_.clear();
  float farthest = drawDistance(settings);
  Vec3 eye = camera.transform().position(), forward = camera.transform().forward();
  bool orthographic = camera.projection == Camera::Projection::Orthographic;
  // An orthographic view's fog counts by depth, as the shaders do: the nearest depth of a box.
  auto nearestDepth = [&](const Bounds& b) {
    // Half the box's extent along the view direction is subtracted from its centre's depth: a box
    // 10 deep, 50 ahead and looked at straight on, gives 45.
    Vec3 half = b.size() * 0.5f;
    return dot(b.center() - eye, forward) -
           (half.x * std::fabs(forward.x) + half.y * std::fabs(forward.y) +
            half.z * std::fabs(forward.z));
  };
  // The shadows fade out by the shadow distance, counted from the camera's point.
  float shadowDistance = sun ? std::min(sun->shadowDistance, camera.farClip) : 1.0f;
  for (Item& item : items_) {
    if (!frustum.intersects(item.bounds)) continue;
    // Measured to the closest point of the box, not its centre, so a large mesh around the camera
    // has distance 0 and stays.
    float nearest = distance(eye, item.bounds.closestPoint(eye));
    if ((orthographic ? nearestDepth(item.bounds) : nearest) > farthest) continue;
    // An unlit surface shows its colour as is, in the sun or not: a lookup would change nothing.
    const Material* material = item.renderer->material.get();
    bool lit = !material || material->lit;
    // Written before the sort, whose comparison reads it through variantOf().
    item.shadowed = shadows && lit && item.renderer->receiveShadows && nearest < shadowDistance;
    bool blend = material && material->blended;
    (blend ? blended_ : opaque_).push_back(&item);
  }
  stats.renderers += static_cast<int>(opaque_.size() + blended_.size());
  // Opaque: by program, then by material, then near to far, so that the depth test discards
  // hidden pixels.
  std::sort(opaque_.begin(), opaque_.end(), [&](const Item* a, const Item* b) {
    int pa = variantOf(*a).slot(), pb = variantOf(*b).slot();
    if (pa != pb) return pa < pb;
    const Material* ma = a->renderer->material.get();
    const Material* mb = b->renderer->material.get();
    // std::less gives unrelated pointers a consistent order, which the plain operator does not
    // promise and the sort needs.
    if (ma != mb) return std::less<const Material*>()(ma, mb);
    return a->depth < b->depth;
  });
  // Far to near, since each blended surface mixes with what is already behind it.
  std::sort(blended_.begin(), blended_.end(),
            [](const Item* a, const Item* b) { return a->depth > b->depth; });

  CameraUniforms& cu = camera_;
  cu.viewProjection = viewProjection;
  cu.shadowStrength = sun ? std::clamp(sun->shadowStrength, 0.0f, 1.0f) : 0.0f;
  // The softness counts texels of a 2048 map: 2 becomes 2 / 2048 of the map's width, which is a
  // single texel in a map of 1024.
  float step = (sun ? std::max(sun->shadowSoftness, 0.0f) : 1.0f) / kShadowSoftnessMapSize;
  cu.shadowStep = {step, step};
  cu.shadowDistance = shadowDistance;
  // Looking the shadow up a texel and a half off the surface keeps flat ground free of acne.
  cu.normalOffset = shadowTexelWorld_ * 1.5f;
  cu.toSun = toSun;
  cu.sunColor = sunColor;
  cu.ambientSky = linear(settings.ambientSky) * settings.ambientIntensity;
  cu.ambientGround = linear(settings.ambientGround) * settings.ambientIntensity;
  cu.cameraPosition = eye;
  cu.fogAxis = orthographic ? forward : Vec3{};
  // The shaders receive the enum's number, so the order of RenderSettings::Fog matters to them.
  cu.fogMode = static_cast<float>(settings.fog);
  cu.fogColor = linear(settings.fogColor);
  cu.fogColorEncoded = {settings.fogColor.r, settings.fogColor.g, settings.fogColor.b};
  cu.fogParams = Vec3{settings.fogDensity, settings.fogStart, settings.fogEnd};
  // Unit 1 is where meshProgram() pointed uShadowMap; unit 0 is made active again for the
  // materials' textures.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glActiveTexture(GL_TEXTURE0);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glCullFace(GL_BACK);
  // Meshes turn clockwise seen from outside; the flip of a render target mirrors that.
  glFrontFace(target.texture ? GL_CCW : GL_CW);
  int sinceFlush = 0;
  for (const Item* item : opaque_) {
    drawItem(*item, stats);
    sinceFlush += item->renderer->mesh->triangleCount();
    // Hands work to the GL after each flushEvery_ triangles or more; zero or less turns this off.
    if (flushEvery_ > 0 && sinceFlush >= flushEvery_) {
      glFlush();
      ++stats.flushes;
      sinceFlush = 0;
    }
  }

  // The sky lies at the far plane, after the opaque meshes: only the pixels they left
  // uncovered pay for it.
  if (camera.clear == Camera::Clear::Sky) {
    SkyLook look{linear(settings.skyTop), linear(settings.skyHorizon), linear(settings.skyBelow),
                 sunColor};
    // The table is rebuilt only when a colour in the look changes. The sun's direction is a
    // uniform instead, so a turning sun costs no upload.
    if (!skyLook_ || !(*skyLook_ == look)) {
      std::vector<uint8_t> table = skyTable(look);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, skyTexture_);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSkyTableWidth, kSkyTableHeight, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, table.data());
      skyLook_ = look;
    }
    sky_.use();
    sky_.set("uToSun", toSun);
    drawAtFarPlane(sky_, skyTexture_, viewProjection, stats);
  }
  if (camera.clear == Camera::Clear::GroundPicture)
    drawGroundPicture(camera, viewProjection, stats);
  if (timer_) timer_->end();

  if (!blended_.empty()) {
    if (timer_) timer_->begin(GpuPass::Transparent);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that an opaque target stays opaque: 0.5 over 1 gives 0.5
    // + 0.5 = 1, where the colour's factor would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended meshes are still tested against the opaque depths, but do not hide one another.
    glDepthMask(GL_FALSE);
    for (const Item* item : blended_) drawItem(*item, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    if (timer_) timer_->end();
  }
  // The mask would also limit later clears and draws, so it does not outlive this call.
  if (target.texture) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // An index buffer bound later would otherwise be recorded in the last mesh's vertex array.
  glBindVertexArray(0);
}

}  // namespace dv
