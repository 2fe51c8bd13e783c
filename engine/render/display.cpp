#include "engine/render/display.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/gl_context.h"
#include "engine/render/light.h"
#include "engine/render/quad_batch.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_settings.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/view_copy.h"

namespace dv {

namespace {
double nowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// What shows where no camera draws.
constexpr float kEmpty[3] = {0.16f, 0.18f, 0.2f};

// How much of the opaque pass goes to the GL at a time when frames go in parts, times the
// samples per pixel: each part costs llvmpipe's threads a pass over the view. Without
// multisampling on two raster threads, parts of 1 to 2,000 triangles cut level views alike
// (by 1-2 ms), 16,000 by less; at 4x on 15 threads, 8,000 took 1.1-2.6 ms less than 2,000
// (and on two threads the same).
constexpr int kFlushTriangles = 2000;
}  // namespace

bool drawsOnlyWhatIsFlushed(std::string_view renderer) {
  return renderer.find("llvmpipe") != std::string_view::npos;
}

Display::Display(World& world) : world_(world) {
  batch_ = std::make_unique<QuadBatch>();
  copy_ = std::make_unique<ViewCopy>();
  addOverlay(&statsOverlay_);
}

Display::~Display() {
  closeContext();
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Display::open(const DisplayOptions& options) {
  if (videoStarted_) {
    logWarning("the display is already open");
    return hasRenderer();
  }
  options_ = options;
  options_.width = std::max(options_.width, 1);
  options_.height = std::max(options_.height, 1);
  Screen::width = options_.width;
  Screen::height = options_.height;
  setQuality(options_.quality);
  // A hint, not an override: SDL_VIDEODRIVER in the environment still wins.
  if (options_.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    logError(std::string("no video (") + SDL_GetError() + "); running without a renderer");
    return false;
  }
  videoStarted_ = true;
  if (options_.headless && options_.contextOnDemand) {
    contextPending_ = true;
    return true;
  }
  if (!createContext()) {
    logError(std::string("no OpenGL context (") + SDL_GetError() + "); running without a renderer");
    return false;
  }
  logInfo("renderer: " + rendererName_);
  return true;
}

bool Display::openOnDemand() {
  if (!contextPending_) return renderer_ != nullptr;
  contextPending_ = false;  // one try: a failure is logged once and the display stays null
  if (!createContext()) {
    logError(std::string("no OpenGL context for the picture (") + SDL_GetError() +
             "); running without a renderer");
    return false;
  }
  logInfo("renderer: " + rendererName_);
  return true;
}

bool Display::createContext() {
  struct Attempt {
    bool gles;
    int major, minor, samples;
  };
  std::vector<Attempt> attempts;
  // The window never multisamples, and has no depth buffer: the 3D view draws offscreen and
  // comes to the window as a picture, with the UI on top. Views without meshes pay for no
  // samples, and software GL draws the pictures and the UI's rectangles by its fast paths,
  // which a depth buffer would rule out.
  for (bool gles : {false, true}) {
    if (!gles && options_.gles) continue;
    attempts.push_back({gles, 3, gles ? 0 : 3, 0});
  }

  Uint32 flags = SDL_WINDOW_OPENGL;
  flags |=
      options_.headless ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  for (const Attempt& a : attempts) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        a.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.samples ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.samples);
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options_.width, options_.height, flags);
    if (!window_) return false;
    context_ = SDL_GL_CreateContext(window_);
    if (context_) {
      gles_ = a.gles;
      break;
    }
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (!context_) return false;

  SDL_GL_MakeCurrent(window_, context_);
  GlContext::opened(gles_);
  // Vertical sync paces a window; headless frames never wait for a screen.
  SDL_GL_SetSwapInterval(options_.headless ? 0 : 1);
  swapWaits_ = SDL_GL_GetSwapInterval() != 0;
  const char* glRenderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  rendererName_ =
      std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + " / " + glRenderer;
  flushInParts_ = options_.flushInParts.value_or(drawsOnlyWhatIsFlushed(glRenderer));
  auto renderer = std::make_unique<SceneRenderer>();
  if (!renderer->init() || !batch_->init() || !copy_->init()) {
    logError("the renderer's shaders do not build on " + rendererName_);
    closeContext();
    return false;
  }
  renderer_ = std::move(renderer);
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  maxSamples_ = std::min(options_.samples, static_cast<int>(most));
  if (maxSamples_ < 2) maxSamples_ = 0;
  gpuTimer_ = std::make_unique<GpuTimer>();
  gpuTimer_->init();
  renderer_->setTimer(gpuTimer_.get());
  useLevel(level_);
  updateScreenSize();
  if (!options_.headless) SDL_ShowWindow(window_);
  return true;
}

void Display::closeContext() {
  if (context_) {
    SDL_GL_MakeCurrent(window_, context_);
    renderer_.reset();
    batch_ = std::make_unique<QuadBatch>();
    copy_ = std::make_unique<ViewCopy>();
    if (GlContext::current()) {
      scene_.release();
      resolved_.release();
      picture_.release();
    }
    gpuTimer_ = std::make_unique<GpuTimer>();
    GlContext::closed();
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
  }
  renderer_.reset();
  rendererName_ = "none";
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

void Display::updateScreenSize() {
  if (!window_) return;
  if (options_.headless) {
    Screen::width = options_.width;
    Screen::height = options_.height;
    return;
  }
  int pw = 0, ph = 0;
  SDL_GL_GetDrawableSize(window_, &pw, &ph);
  if (pw <= 0 || ph <= 0 || (pw == Screen::width && ph == Screen::height)) return;
  Screen::width = pw;
  Screen::height = ph;
  // Every level costs something else at the new size: auto judges them afresh.
  if (options_.quality == Quality::Auto) auto_ = AutoQuality(kQualityLevelCount, level_);
}

void Display::addOverlay(OverlayLayer* layer) {
  if (!layer || std::find(overlays_.begin(), overlays_.end(), layer) != overlays_.end()) return;
  overlays_.push_back(layer);
  std::stable_sort(overlays_.begin(), overlays_.end(), [](OverlayLayer* a, OverlayLayer* b) {
    return a->overlayOrder() < b->overlayOrder();
  });
}

void Display::removeOverlay(OverlayLayer* layer) {
  overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), layer), overlays_.end());
}

int Display::addEventHandler(EventHandler handler) {
  eventHandlers_.emplace_back(nextId_, std::move(handler));
  return nextId_++;
}

void Display::removeEventHandler(int id) {
  std::erase_if(eventHandlers_, [id](const auto& h) { return h.first == id; });
}

void Display::resize(int width, int height) {
  options_.width = std::max(width, 1);
  options_.height = std::max(height, 1);
  if (window_ && !options_.headless) SDL_SetWindowSize(window_, options_.width, options_.height);
  Screen::width = options_.width;
  Screen::height = options_.height;
  updateScreenSize();
}

float Display::pixelsPerPoint() const {
  if (!window_ || options_.headless) return 1;
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_GL_GetDrawableSize(window_, &pw, &ph);
  return w > 0 && pw > 0 ? static_cast<float>(pw) / w : 1;
}

void Display::setFullscreen(bool on) {
  if (!window_ || options_.headless || on == fullscreen_) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    logWarning(std::string("cannot switch full screen: ") + SDL_GetError());
    return;
  }
  fullscreen_ = on;
  updateScreenSize();
}

void Display::beginFrame() {
  if (!videoStarted_) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) handleEvent(e);
}

void Display::handleEvent(const SDL_Event& e) {
  if (e.type == SDL_QUIT) {
    quitRequested_ = true;
  } else if (e.type == SDL_WINDOWEVENT && window_ &&
             e.window.windowID == SDL_GetWindowID(window_)) {
    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateScreenSize();
    if (e.window.event == SDL_WINDOWEVENT_CLOSE) quitRequested_ = true;
  } else if (e.type == SDL_KEYDOWN && !e.key.repeat) {
    if (e.key.keysym.sym == SDLK_F11) setFullscreen(!fullscreen_);
    if (e.key.keysym.sym == SDLK_F3) statsOverlay_.visible = !statsOverlay_.visible;
  }
  auto handlers = eventHandlers_;  // a handler may remove itself
  for (auto& [id, handler] : handlers) handler(e);
}

void Display::render() {
  if (!options_.headless) drawFrame();
}

void Display::setQuality(Quality quality) {
  options_.quality = quality;
  if (quality != Quality::Auto)
    useLevel(qualityLevelIndex(quality));
  else if (options_.headless)
    useLevel(kHighestLevel);
  else
    auto_ = AutoQuality(kQualityLevelCount, level_);
}

int Display::samples() const {
  return std::min(level().samples, maxSamples_);
}

void Display::useLevel(int level) {
  level_ = std::clamp(level, 0, kHighestLevel);
  if (!renderer_) return;
  renderer_->setQuality(kQualityLevels[level_]);
  renderer_->setFlushEvery(flushInParts_ ? kFlushTriangles * std::max(1, samples()) : 0);
}

void Display::drawCameras(const RenderTarget& target) {
  auto* registry = world_.findService<RenderRegistry>();
  std::vector<Camera*> cameras;
  if (registry) cameras = registry->cameras();
  // Render targets first (the screen may show them), then by depth; ties keep their order.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) {
    bool ta = a->target != nullptr, tb = b->target != nullptr;
    if (ta != tb) return ta;
    return a->depth < b->depth;
  });
  auto& settings = world_.service<RenderSettings>();
  Light* sun = Light::sun(world_);

  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glViewport(0, 0, target.width, target.height);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  // The topmost camera that fills the screen with its clear or its sky hides every screen
  // camera below it; drawn first, it also clears the screen (a clear of its own would cost
  // every pixel once more).
  auto fills = [](const Camera* c) { return !c->target && c->clearsAll(); };
  auto top = std::find_if(cameras.rbegin(), cameras.rend(), fills);
  Camera* cover = top != cameras.rend() ? *top : nullptr;
  if (!cover) {
    glClearColor(kEmpty[0], kEmpty[1], kEmpty[2], 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  bool redrawTargets = frames_++ % level().targetInterval == 0;
  bool hidden = cover != nullptr;  // the screen cameras below the cover
  for (Camera* camera : cameras) {
    if (camera->target) {
      // A texture keeps its last picture on the frames it is not redrawn.
      if (!redrawTargets && camera->target->drawnInto()) continue;
      uint32_t fbo = camera->target->glFramebuffer();
      if (!fbo) continue;
      camera->target->setDrawnInto(camera->clearsAll());
      renderer_->render(*camera, *registry, settings, sun,
                        {fbo, camera->target->width(), camera->target->height(), true}, stats_);
    } else {
      if (camera == cover) hidden = false;
      if (hidden) continue;
      renderer_->render(*camera, *registry, settings, sun, target, stats_);
      ++stats_.screenCameras;
    }
  }
}

void Display::drawOverlays(const RenderTarget& target) {
  gpuTimer_->begin(GpuPass::Ui);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  batch_->begin(target.width, target.height, &stats_);
  auto layers = overlays_;  // a layer may add or remove layers while it draws
  for (OverlayLayer* layer : layers)
    if (std::find(overlays_.begin(), overlays_.end(), layer) != overlays_.end())
      layer->drawOverlay(*batch_);
  batch_->end();
  gpuTimer_->end();
}

void Display::drawTo(const RenderTarget& target) {
  const QualityLevel& lv = level();
  stats_.quality = lv.name;
  // A view with no meshes (a menu over a cleared screen) draws straight onto the target: the
  // UI's shapes carry their own edge coverage.
  auto* registry = world_.findService<RenderRegistry>();
  bool meshes = registry && !registry->renderers().empty();
  viewDrawn_ = meshes;
  int samples = this->samples();
  int w = target.width, h = target.height;
  if (!samples) {
    w = std::max(1, static_cast<int>(std::lround(target.width * lv.renderScale)));
    h = std::max(1, static_cast<int>(std::lround(target.height * lv.renderScale)));
  }
  // Without its framebuffer (logged) the 3D view draws straight on, without depth testing.
  if (!meshes || !scene_.ensure(w, h, samples, true)) {
    drawCameras(target);
    drawOverlays(target);
    return;
  }
  // The 3D view is drawn offscreen (multisampled, or at the level's scale), resolved, copied or
  // stretched over the target, and the UI drawn sharp on top.
  RenderTarget scene{scene_.glFramebuffer(), w, h, false,
                     static_cast<float>(w) / static_cast<float>(target.width)};
  drawCameras(scene);
  gpuTimer_->begin(GpuPass::Resolve);
  // GL ES resolves samples only into a buffer of their own format, and a window's may have no
  // alpha (a web page's canvas has none): there they resolve into a texture that is copied on.
  bool throughTexture = GlContext::gles() && target.framebuffer == 0;
  if (samples && !throughTexture) {
    resolveInto(target.framebuffer, w, h);
  } else {
    uint32_t picture = scene_.colorTexture();
    if (samples && resolved_.ensure(w, h, 0, false)) {
      resolveInto(resolved_.glFramebuffer(), w, h);
      picture = resolved_.colorTexture();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    copy_->draw(picture, w != target.width || h != target.height);
  }
  // The view can come over while the UI is sent.
  if (flushInParts_) {
    glFlush();
    ++stats_.flushes;
  }
  gpuTimer_->end();
  drawOverlays(target);
}

void Display::resolveInto(uint32_t framebuffer, int width, int height) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.glFramebuffer());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void Display::beginStats() {
  statsOverlay_.record(stats_);
  stats_ = {};
}

void Display::takeGpuTimes() {
  gpuTimer_->collect();
  stats_.gpuTimed = gpuTimer_->available();
  stats_.gpuMs = gpuTimer_->lastMs();
  stats_.gpuMs[static_cast<int>(GpuPass::Present)] = stats_.presentMs;
}

void Display::drawFrame() {
  if (!renderer_) return;
  SDL_GL_MakeCurrent(window_, context_);
  // A browser's GL answers an error read only once it has drawn all that came before: in
  // software, a frame's whole drawing. So the errors are read as every kErrorReadFrames-th frame
  // starts, and the wait is kept as what a frame holds the GL for, until the next read.
  double start = nowMs();
  if (++framesSinceErrorRead_ >= kErrorReadFrames) {
    framesSinceErrorRead_ = 0;
    collectGlErrors();
    double read = nowMs();
    errorReadMs_ = static_cast<float>(read - start);
    start = read;
  }
  beginStats();
  stats_.errorReadMs = errorReadMs_;
  stats_.frameMs = lastFrameStart_ > 0 ? static_cast<float>(start - lastFrameStart_) : 0;
  lastFrameStart_ = start;
  gpuTimer_->beginFrame();
  drawTo({0, Screen::width, Screen::height, false});
  gpuTimer_->endFrame();
  double swap = nowMs();
  stats_.drawMs = static_cast<float>(swap - start);
  SDL_GL_SwapWindow(window_);
  stats_.presentMs = static_cast<float>(nowMs() - swap);
  takeGpuTimes();
  if (options_.quality == Quality::Auto && !options_.headless && viewDrawn_ &&
      auto_.frame(frameCost()))
    useLevel(auto_.level());
}

float Display::frameCost() const {
  FrameTimes times{stats_.drawMs, stats_.presentMs, stats_.frameMs, -1, swapWaits_};
  times.errorReadMs = stats_.errorReadMs;
  if (stats_.gpuTimed) {
    times.gpuMs = 0;
    for (int i = 0; i < kGpuPasses; ++i)
      if (i != static_cast<int>(GpuPass::Present)) times.gpuMs += stats_.gpuMs[i];
  }
  return dv::frameCost(times);
}

std::optional<Picture> Display::renderToImage() {
  if (!openOnDemand()) return std::nullopt;
  SDL_GL_MakeCurrent(window_, context_);
  int w = std::max(Screen::width, 1), h = std::max(Screen::height, 1);
  // Without a depth buffer, as the window.
  if (!picture_.ensure(w, h, 0, false)) return std::nullopt;
  double start = nowMs();
  beginStats();
  // A picture may come long after the frame before: the cameras that draw into textures redraw,
  // or it would show what they saw then.
  frames_ = 0;
  gpuTimer_->beginFrame();
  drawTo({picture_.glFramebuffer(), w, h, false});
  gpuTimer_->endFrame();
  stats_.drawMs = static_cast<float>(nowMs() - start);

  Picture image;
  image.width = w;
  image.height = h;
  std::vector<uint8_t> rows(static_cast<size_t>(w) * h * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, picture_.glFramebuffer());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The picture has been read: its queries have answered.
  takeGpuTimes();
  collectGlErrors();
  // GL's rows start at the bottom.
  image.rgba.resize(rows.size());
  size_t stride = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y)
    std::copy_n(&rows[static_cast<size_t>(h - 1 - y) * stride], stride, &image.rgba[y * stride]);
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

int64_t Display::glErrors() {
  if (renderer_) {
    SDL_GL_MakeCurrent(window_, context_);
    collectGlErrors();
  }
  return glErrors_;
}

void Display::collectGlErrors() {
  // Each flag reads once and clears; a context keeps at most a few, one per kind of error.
  for (int i = 0; i < 16; ++i) {
    GLenum e = glGetError();
    if (e == GL_NO_ERROR) return;
    if (glErrors_++ == 0) {
      char code[16];
      std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(e));
      logWarning(std::string("GL reported error ") + code +
                 " during a frame (counted in render.glErrors)");
    }
  }
}

void Display::finish() {
  if (renderer_) glFinish();
}

}  // namespace dv
