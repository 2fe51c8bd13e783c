#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/subsystem.h"
#include "engine/render/auto_quality.h"
#include "engine/render/draw2d.h"
#include "engine/render/framebuffer.h"
#include "engine/render/gpu_timer.h"
#include "engine/render/picture.h"
#include "engine/render/render_quality.h"
#include "engine/render/render_stats.h"
#include "engine/render/stats_overlay.h"

union SDL_Event;
struct SDL_Window;

namespace dv {

class World;
class SceneRenderer;
class QuadBatch;
class ViewCopy;
struct RenderTarget;

// Whether the GL named `renderer` (its GL_RENDERER) is software GL that starts to draw only what
// has been flushed to it.
bool drawsOnlyWhatIsFlushed(std::string_view renderer);

struct DisplayOptions {
  // No window: an offscreen GL context (SDL's offscreen driver) that draws only when a
  // picture is asked for. SDL_VIDEODRIVER in the environment picks another driver.
  bool headless = false;
  int width = 1280;  // the window's size in points, or the offscreen size in pixels
  int height = 720;
  bool gles = false;  // OpenGL ES 3.0 rather than desktop OpenGL 3.3 core
  int samples = 4;    // the most multisampling any quality draws with; 0 or 1: none
  // Auto adjusts to the machine's speed in a window; headless it draws at high, so that
  // pictures do not depend on the machine.
  Quality quality = Quality::High;
  // Whether frames go to the GL in parts (the opaque pass every few thousand triangles, the 3D
  // view before the UI) rather than whole at the present. Unset: where the GL draws only what
  // has been flushed to it (software GL), whose threads then draw while the rest is sent.
  std::optional<bool> flushInParts;
  // Headless only: the GL context opens with the first picture asked for rather than in
  // open(), so a run that takes no picture never loads GL. Textures and meshes made before
  // then go to the GPU when it opens.
  bool contextOnDemand = false;
  std::string title = "Dairy Valley";
};

// The window and its GL context, and the frame's drawing: the cameras in order, then the
// overlay layers (UI canvases, the GUI pass, ads, statistics), then the present. Headless
// frames draw nothing (pictures are drawn on request); without a GL context it is a null
// renderer: objects and cameras work and nothing is ever drawn.
// One world service: world.service<Display>(), then open().
class Display : public Subsystem {
 public:
  explicit Display(World& world);
  ~Display() override;
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Opens the window (or the offscreen context) and writes Screen::width and height. False
  // when no GL context could be had: the display then stays a null renderer. With the
  // context on demand it only starts video; the first picture tries the context.
  bool open(const DisplayOptions& options);
  // A GL context is open and drawing works (an on-demand context counts once it opened).
  bool hasRenderer() const { return renderer_ != nullptr; }
  bool headless() const { return options_.headless; }
  bool gles() const { return gles_; }
  // The GL version and renderer, or "none".
  const std::string& rendererName() const { return rendererName_; }

  // Overlay layers, drawn by their order (equal orders in the order added). The display owns
  // none of them; remove a layer before it goes.
  void addOverlay(OverlayLayer* layer);
  void removeOverlay(OverlayLayer* layer);

  // Every SDL event pumped at the start of a frame goes to each handler, in order (input and
  // the app's pause and resume read them there). Returns an id to remove the handler by.
  using EventHandler = std::function<void(const SDL_Event&)>;
  int addEventHandler(EventHandler handler);
  void removeEventHandler(int id);
  // The player closed the window.
  bool quitRequested() const { return quitRequested_; }

  // Changes the window's size (in points) or, headless, the offscreen size (in pixels), as a
  // phone's rotation does; Screen follows at once.
  void resize(int width, int height);
  // Screen pixels per point of the window's size (2 on a doubled screen); 1 headless.
  float pixelsPerPoint() const;

  // Full screen at the desktop's resolution (F11 switches).
  bool fullscreen() const { return fullscreen_; }
  void setFullscreen(bool on);

  // Draws a frame into the window (or the offscreen surface) and presents it, also headless.
  void drawFrame();
  // Draws the current state offscreen at the screen's size and reads it back, opening an
  // on-demand context first; nullopt without a renderer.
  std::optional<Picture> renderToImage();
  // Waits until the GPU has finished what was asked of it.
  void finish();

  // The graphics quality, from the next frame on.
  void setQuality(Quality quality);
  Quality quality() const { return options_.quality; }
  // What frames draw with now: the quality's level, or the one auto has picked.
  const QualityLevel& level() const { return kQualityLevels[level_]; }

  GpuTimer& gpuTimer() { return *gpuTimer_; }
  // GL errors reported since the display opened: read now, after every picture, and as every
  // kErrorReadFrames-th frame starts.
  int64_t glErrors();
  static constexpr int kErrorReadFrames = 30;

  // The last drawn frame's figures.
  const RenderStats& stats() const { return stats_; }
  // What the last frame cost to draw, ms, as auto judges it.
  float frameCost() const;
  StatsOverlay& statsOverlay() { return statsOverlay_; }

  void beginFrame() override;
  void render() override;

 private:
  bool createContext();
  // Reads GL's error flags after a frame: counts each, logs the first one seen.
  void collectGlErrors();
  // Opens the context left for the first picture; false when there is none to be had.
  bool openOnDemand();
  void closeContext();
  void handleEvent(const SDL_Event& e);
  void updateScreenSize();
  // The cameras and the overlays at the current level into `target`; a view with meshes
  // draws them through an offscreen framebuffer, at the level's scale or multisampling.
  void drawTo(const RenderTarget& target);
  void drawCameras(const RenderTarget& target);
  // The multisampled 3D view's samples into `framebuffer`'s colour, of the same size.
  void resolveInto(uint32_t framebuffer, int width, int height);
  void drawOverlays(const RenderTarget& target);
  void useLevel(int level);
  // Starts a frame's figures.
  void beginStats();
  // The GPU times that have come back, into the frame's figures.
  void takeGpuTimes();

  World& world_;
  DisplayOptions options_;
  bool videoStarted_ = false;
  bool contextPending_ = false;  // on demand and not tried yet
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool gles_ = false;
  std::string rendererName_ = "none";
  std::unique_ptr<SceneRenderer> renderer_;
  std::unique_ptr<QuadBatch> batch_;
  std::unique_ptr<ViewCopy> copy_;
  // The 3D view (the screen has no depth buffer), its samples resolved where they cannot go
  // straight onto the screen, and the picture read back.
  Framebuffer scene_, resolved_, picture_;
  int maxSamples_ = 0;
  // The multisampling the current level draws with on this GL; 0: none.
  int samples() const;
  bool flushInParts_ = false;
  std::unique_ptr<GpuTimer> gpuTimer_ = std::make_unique<GpuTimer>();
  int level_ = kHighestLevel;
  bool swapWaits_ = false;  // the swap waits for the screen's refresh
  long frames_ = 0;         // drawn since the last picture
  AutoQuality auto_{kQualityLevelCount, kHighestLevel};
  // The last frame drew a 3D view. Auto judges only those: a frame without one (a menu) says
  // nothing of what a view costs, and its room would raise the level for the next view to pay.
  bool viewDrawn_ = false;

  std::vector<OverlayLayer*> overlays_;
  StatsOverlay statsOverlay_;

  std::vector<std::pair<int, EventHandler>> eventHandlers_;
  int nextId_ = 1;
  bool quitRequested_ = false;
  bool fullscreen_ = false;

  RenderStats stats_;
  double lastFrameStart_ = 0;
  int64_t glErrors_ = 0;
  int framesSinceErrorRead_ = 0;
  float errorReadMs_ = 0;  // how long the last read waited for the GL
};

}  // namespace dv
