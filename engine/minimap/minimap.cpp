#include "engine/minimap/minimap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/minimap/minimap_registry.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_registry.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/ui_builder.h"

namespace dv {

namespace {

// An icon at the edge stays this far in, as a share of the half-width, so it shows whole.
constexpr float kEdge = 0.9f;

Layout markerLayout(Vec2 point, float size) {
  Vec2 at{(point.x + 1) * 0.5f, (point.y + 1) * 0.5f};
  return Layout::at(at, {0, 0}, {size, size});
}

void style(Image& marker, const std::optional<Icon>& icon, Color color, float size) {
  marker.icon = icon;
  marker.color = color;
  marker.cornerRadius = icon ? 0 : size * 0.5f;  // no icon: a round dot
  marker.raycastTarget = false;
}

}  // namespace

void MinimapMap::onCreate() {
  SceneObject& view = world().createObject("MinimapCamera", &object());
  camera_ = &view.addBehaviour<Camera>();
  camera_->projection = Camera::Projection::Orthographic;
  camera_->clear = Camera::Clear::Color;
  texture_ = Texture::renderTarget(resolution, resolution);
  camera_->target = texture_;
}

void MinimapMap::onEnabled() {
  if (image) {
    image->sprite = texture_;
    image->color = Color{1, 1, 1, 1};
  }
}

void MinimapMap::onDestroyed() {
  if (sceneryCamera_) sceneryCamera_->object().destroy();
}

void MinimapMap::onDisabled() {
  for (auto& [item, marker] : markers_) marker->object().setActive(false);
}

Vec2 MinimapMap::mapPoint(Vec3 p) const {
  if (!camera_) return {};
  const Transform& t = camera_->transform();
  Vec3 local = t.rotation().inverse() * (p - t.position());
  float half = std::max(viewSize, 1e-3f);
  return {local.x / (half * camera_->aspect()), local.y / half};
}

void MinimapMap::placeCamera() {
  Camera& c = *camera_;
  c.orthographicSize = viewSize;
  c.nearClip = 1;
  c.farClip = height + 500;
  c.background = background;
  c.cullingMask = layers;
  c.drawShadows = false;  // a map reads better flat, and its view costs half as much
  Transform& t = c.transform();
  float yaw = turnWithFollowed ? followed->transform().eulerAngles().y : 0;
  t.setPosition(followed->transform().position() + Vec3::up() * height);
  // Straight down, with the heading (or the world's +z) at the top of the map.
  t.setRotation(Quat::euler(90, yaw, 0));
}

Image& MinimapMap::markerFor(MinimapItem& item) {
  auto it = markers_.find(&item);
  if (it != markers_.end()) return *it->second;
  Image& marker =
      ui::image(image->object(), "MinimapItem", markerLayout({}, item.size), item.color);
  markers_[&item] = &marker;
  return marker;
}

void MinimapMap::placeMarkers() {
  if (!image) return;
  if (!followedMarker_) {
    followedMarker_ = &ui::image(image->object(), "MinimapFollowed", markerLayout({}, followedSize),
                                 followedColor);
  }
  // Heading up, the followed object is an arrow; on a map that does not turn, a dot.
  style(*followedMarker_, turnWithFollowed ? std::optional<Icon>(Icon::ArrowUp) : std::nullopt,
        followedColor, followedSize);
  if (auto* rect = followedMarker_->object().get<LayoutRect>())
    rect->layout = markerLayout(mapPoint(followed->transform().position()), followedSize);

  const MinimapRegistry* registry = world().findService<MinimapRegistry>();
  std::vector<MinimapItem*> live = registry ? registry->items : std::vector<MinimapItem*>{};
  for (auto it = markers_.begin(); it != markers_.end();) {
    if (std::find(live.begin(), live.end(), it->first) == live.end()) {
      it->second->object().destroy();
      it = markers_.erase(it);
    } else {
      ++it;
    }
  }
  for (MinimapItem* item : live) {
    Image& marker = markerFor(*item);
    Vec2 p = mapPoint(item->target()->transform().position());
    float reach = std::max(std::fabs(p.x), std::fabs(p.y));
    bool inside = reach <= kEdge;
    if (!inside && item->clampToEdge) p = p * (kEdge / reach);
    marker.object().setActive(inside || item->clampToEdge);
    style(marker, item->icon, item->color, item->size);
    if (auto* rect = marker.object().get<LayoutRect>()) rect->layout = markerLayout(p, item->size);
  }
}

void MinimapMap::drawSceneryOnce() {
  const auto* registry = world().findService<RenderRegistry>();
  if (!registry) return;
  Bounds scenery;
  for (const MeshRenderer* r : registry->renderers())
    if (r->staticScenery() && camera_->drawsLayer(r->object().layer()))
      scenery.include(r->worldBounds());
  if (scenery.empty()) return;

  // A square over the scenery, seen from `height` above its lowest ground, as the map's camera
  // sees it from above the followed object: their fog (by depth, in an orthographic view) then
  // matches.
  Vec3 middle = scenery.center(), size = scenery.size();
  float side = std::max(size.x, size.z) + 2;
  float above = std::max(scenery.min.y + height, scenery.max.y + 2);
  // Not under the map's object, which moves with the followed object.
  SceneObject& view = world().createObject("MinimapSceneryCamera");
  view.transform().setPosition({middle.x, above, middle.z});
  view.transform().setRotation(Quat::euler(90, 0, 0));  // straight down, +z at the top
  Camera& c = view.addBehaviour<Camera>();
  c.projection = Camera::Projection::Orthographic;
  c.orthographicSize = side * 0.5f;
  c.nearClip = 1;
  c.farClip = above - scenery.min.y + 1;
  c.clear = Camera::Clear::Color;
  c.background = background;
  c.cullingMask = layers;
  c.drawShadows = false;
  c.meshes = Camera::Meshes::StaticScenery;
  c.depth = camera_->depth - 1;  // drawn before the map in the same frame
  c.target = Texture::renderTarget(sceneryResolution, sceneryResolution);
  sceneryCamera_ = &c;

  camera_->clear = Camera::Clear::GroundPicture;
  camera_->groundPicture = c.target;
  camera_->groundArea = {middle.x - side * 0.5f, middle.z - side * 0.5f, side, side};
  camera_->meshes = Camera::Meshes::AllButStaticScenery;
}

void MinimapMap::afterFrame() {
  if (!camera_) return;
  // The scenery's picture is kept once drawn, whether the map shows now or not.
  if (sceneryCamera_ && sceneryCamera_->object().activeSelf() &&
      sceneryCamera_->target->drawnInto()) {
    sceneryCamera_->object().setActive(false);
    sceneryCamera_->target->keepPictureOnly();
  }
  // Nothing to draw for while the map's picture is hidden (a finale, a cut).
  bool on = followed && !followed->destroyed() && (!image || image->object().activeInScene());
  camera_->object().setActive(on);
  if (!on) return;
  fitTexture();
  placeCamera();
  if (!sceneryCamera_) drawSceneryOnce();
  placeMarkers();
}

void MinimapMap::fitTexture() {
  if (!image) return;
  // As many pixels as the map shows on the screen, in steps of powers of two: a larger
  // picture would only be shrunk again, at the cost of drawing the farm twice over.
  Rect shown = image->screenRect();
  int wanted = 64;
  while (wanted < resolution && wanted < std::max(shown.width, shown.height)) wanted *= 2;
  wanted = std::min(wanted, resolution);
  if (texture_ && texture_->width() == wanted) return;
  texture_ = Texture::renderTarget(wanted, wanted);
  camera_->target = texture_;
  image->sprite = texture_;
}

void MinimapMap::inspect(Inspector& in) {
  in.field("followed", followed);
  in.field("viewSize", viewSize);
  in.field("turnWithFollowed", turnWithFollowed);
}

}  // namespace dv
