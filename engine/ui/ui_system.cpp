/*
 * Turns the canvases' object trees into hit tests, pointer callbacks and drawing. At the start of
 * a frame the input's pointer changes go through dispatch, which raycasts a press to find its
 * receiver and keeps that receiver in a press record until the release. Later the overlay layers
 * call back to draw the canvases and run the GUI pass, whose quads are recorded so they can be
 * replayed; the end of the frame runs that pass if no layer did. Hit testing and drawing walk the
 * trees separately but in the same order, and must stay in step for the topmost drawn graphic to
 * be the one tapped.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/gui.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/pointer_listeners.h"
#include "engine/ui/press_look.h"
#include "engine/ui/ui_draw.h"

namespace dv {

namespace {

// Stopped handlers don't count, so a press on an object whose handlers are all off climbs to an
// ancestor in raycast.
bool hasHandlers(const SceneObject& o) {
  for (const auto& b : o.behaviours())
    if (b->running() && dynamic_cast<PointerHandler*>(b.get())) return true;
  return false;
}

struct Placed {
  Graphic* graphic;
  Rect rect;    // screen pixels
  float scale;  // its own and its parents' local scale
};

// An object's frame: its layout rectangle placed in the parent's, or the parent's.
LayoutFrame frameOf(SceneObject& o, const LayoutFrame& parent, bool root) {
  // The canvas object takes the canvas frame as it is; a LayoutRect on it is not consulted.
  if (root) return parent;
  auto* r = o.get<LayoutRect>();
  return r ? r->placeIn(parent) : parent;
}

LayoutFrame canvasFrame(const Canvas& c) {
  return LayoutFrame::canvas(c.size());
}

// Collects the shown graphics under `o` in draw order with their rectangles; a nested canvas
// draws on its own.
void collectGraphics(SceneObject& o, bool root, const LayoutFrame& parent, float scale,
                     std::vector<Placed>& out) {
  // A nested canvas is skipped here because it is walked from its own registry entry; without this
  // its graphics would be listed twice.
  if (!o.activeInScene() || (!root && o.get<Canvas>())) return;
  LayoutFrame f = frameOf(o, parent, root);
  // An object's own graphics go in before its children's, so later entries lie on top; raycast
  // reads the list backwards for that reason.
  for (const auto& b : o.behaviours())
    if (auto* g = dynamic_cast<Graphic*>(b.get()); g && g->running())
      out.push_back({g, f.screenRect(scale), f.scale.y});
  for (auto* c : o.children()) collectGraphics(*c, false, f, scale, out);
}

const Button* runningButton(const SceneObject& o) {
  auto* b = o.get<Button>();
  return b && b->running() ? b : nullptr;
}

const PointerListeners* runningListeners(const SceneObject& o) {
  auto* l = o.get<PointerListeners>();
  return l && l->running() ? l : nullptr;
}

// Whether a tap on `o` can reach the handler.
bool answers(const SceneObject& o, std::string_view handler) {
  auto* listeners = runningListeners(o);
  if (listeners && listeners->boundTo(handler)) return true;
  auto* button = runningButton(o);
  if (!button || !button->boundTo(handler)) return false;
  // A switched-off button still counts when a press binding exists, since that binding runs before
  // the click and may enable it.
  return button->interactable() || (listeners && listeners->bindsPress());
}

void collectBound(SceneObject& o, bool root, std::string_view handler,
                  std::vector<SceneObject*>& out) {
  if (!o.activeInScene() || (!root && o.get<Canvas>())) return;
  if (answers(o, handler)) out.push_back(&o);
  for (auto* c : o.children()) collectBound(*c, false, handler, out);
}

// Where an element's rectangle starts on the screen, to follow it when it moves.
Vec2 screenCorner(const SceneObject* o) {
  auto* rect = o ? o->get<LayoutRect>() : nullptr;
  if (!rect) return {};
  Rect r = rect->screenRect();
  return {r.x, r.y};
}

// A release this close to its press is a tap, wherever the element pressed has moved to.
float tapSlop() {
  // For example, on a 1920x1080 screen the limit is 0.02 * 1080 = 21.6 pixels.
  return 0.02f * static_cast<float>(std::min(Screen::width, Screen::height));
}

// Records a GUI pass and passes it on to the display when one draws.
class GuiRecorder : public Draw2D {
 public:
  // With no display to forward to, quads are still recorded, and the size falls back to Screen's.
  GuiRecorder(std::vector<Quad2D>& quads, Draw2D* forward) : quads_(quads), forward_(forward) {}
  void quad(const Quad2D& q) override {
    quads_.push_back(q);
    if (forward_) forward_->quad(q);
  }
  int screenWidth() const override { return forward_ ? forward_->screenWidth() : Screen::width; }
  int screenHeight() const override { return forward_ ? forward_->screenHeight() : Screen::height; }

 private:
  std::vector<Quad2D>& quads_;
  Draw2D* forward_;
};

}  // namespace

UiSystem::UiSystem(World& world) : world_(world), input_(world.service<Input>()) {}

UiSystem::~UiSystem() = default;

void UiSystem::addCanvas(Canvas* c) {
  // Adding a canvas twice keeps its first entry, and so its place among canvases of equal sort
  // order.
  if (std::none_of(canvases_.begin(), canvases_.end(), [&](auto& e) { return e.canvas == c; }))
    canvases_.push_back({c, nextOrder_++});
}

void UiSystem::removeCanvas(Canvas* c) {
  std::erase_if(canvases_, [&](const CanvasEntry& e) { return e.canvas == c; });
}

std::vector<Canvas*> UiSystem::sortedCanvases() const {
  std::vector<CanvasEntry> sorted = canvases_;
  // Overlay outranks sortOrder: a canvas of a higher overlay value lies above the others however
  // large their sortOrder is. The registration number settles what remains.
  std::stable_sort(sorted.begin(), sorted.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
    if (a.canvas->overlay != b.canvas->overlay) return a.canvas->overlay < b.canvas->overlay;
    if (a.canvas->sortOrder != b.canvas->sortOrder)
      return a.canvas->sortOrder < b.canvas->sortOrder;
    return a.order < b.order;
  });
  std::vector<Canvas*> out;
  for (const auto& e : sorted)
    if (e.canvas->running()) out.push_back(e.canvas);
  return out;
}

std::vector<UiSystem::Drawn> UiSystem::drawnGraphics() const {
  std::vector<Drawn> out;
  for (Canvas* c : sortedCanvases()) {
    std::vector<Placed> graphics;
    collectGraphics(c->object(), true, canvasFrame(*c), c->scale(), graphics);
    for (const Placed& g : graphics)
      out.push_back({g.graphic, g.rect, c->scale(), g.scale, c->overlay});
  }
  return out;
}

// Searches from the top canvas down and stops at the first target containing the point, even if
// nothing there handles presses, which is how a backdrop blocks what lies below. The rectangles
// are those before the press look, so a button that shrinks when pressed keeps its full touch
// area.
std::optional<UiSystem::Hit> UiSystem::raycast(Vec2 p) const {
  auto canvases = sortedCanvases();
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    std::vector<Placed> graphics;
    collectGraphics((*c)->object(), true, canvasFrame(**c), (*c)->scale(), graphics);
    for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
      if (!g->graphic->raycastTarget || !g->rect.contains(p)) continue;
      SceneObject* receiver = nullptr;
      for (SceneObject* o = &g->graphic->object(); o; o = o->parent()) {
        if (hasHandlers(*o)) {
          receiver = o;
          break;
        }
        // Tested after the handler check, so the canvas object itself can be the receiver but its
        // ancestors cannot.
        if (o == &(*c)->object()) break;
      }
      return Hit{&g->graphic->object(), receiver};
    }
  }
  return std::nullopt;
}

std::vector<SceneObject*> UiSystem::boundTo(std::string_view handler) const {
  std::vector<SceneObject*> out;
  for (Canvas* c : sortedCanvases()) collectBound(c->object(), true, handler, out);
  std::reverse(out.begin(), out.end());
  return out;
}

void UiSystem::beginFrame() {
  guiPassRan_ = false;
  // Once its press is dropped, a pointer's later moves and release find no record and are ignored,
  // even if the receiver is shown again.
  std::erase_if(presses_,
                [](const Press& p) { return p.receiver && !p.receiver->activeInScene(); });
  for (const auto& change : input_.pointerChanges()) dispatch(change);
}

void UiSystem::dispatch(const PointerChange& change) {
  // Collects the handlers into a list first, so the callbacks don't run while the object's
  // behaviours are being iterated.
  auto handlers = [](SceneObject* o) {
    std::vector<PointerHandler*> out;
    if (!o || !o->activeInScene()) return out;
    for (const auto& b : o->behaviours())
      if (auto* h = dynamic_cast<PointerHandler*>(b.get()); h && b->running()) out.push_back(h);
    return out;
  };
  auto press = std::find_if(presses_.begin(), presses_.end(),
                            [&](const Press& p) { return p.pointer == change.pointer; });
  PointerEvent e{change.pointer, change.position, {}, change.position};
  switch (change.kind) {
    case PointerChange::Kind::Down: {
      if (press != presses_.end()) presses_.erase(press);  // a lost release
      auto hit = raycast(change.position);
      SceneObject* receiver = hit ? hit->receiver : nullptr;
      // Recorded before the callbacks run, so that the corner is the one from before they can move
      // the element, and objectDestroyed can find the press if they destroy it.
      presses_.push_back(
          {change.pointer, receiver, change.position, change.position, screenCorner(receiver)});
      for (auto* h : handlers(receiver)) h->onPointerDown(e);
      return;
    }
    case PointerChange::Kind::Move: {
      if (press == presses_.end()) return;
      // The delta must be taken before `last` is overwritten.
      e.delta = change.position - press->last;
      e.pressPosition = press->start;
      press->last = change.position;
      if (press->receiver) input_.takePointerMovement(change.pointer);
      for (auto* h : handlers(press->receiver)) h->onPointerDrag(e);
      return;
    }
    case PointerChange::Kind::Up: {
      if (press == presses_.end()) return;
      // Copied because the erase invalidates the iterator.
      Press done = *press;
      presses_.erase(press);
      e.delta = change.position - done.last;
      e.pressPosition = done.start;
      // A release over the element pressed clicks it. So does a still finger that the element
      // moved from under (a panel sliding in), as long as nothing is drawn over the element
      // where the finger now is on it: an ad or a dialog that came up meanwhile takes the tap.
      // A press that wandered off is no click.
      auto hit = raycast(change.position);
      bool over = hit && hit->receiver == done.receiver;
      bool tapped = (change.position - done.start).length() <= tapSlop();
      if (done.receiver && !over && tapped) {
        // Shifts the finger by as much as the element has moved. If the corner went from (100,
        // 500) to (100, 300), a finger at (150, 540) is tested at (150, 340), the same spot on the
        // element.
        auto onElement = raycast(change.position + screenCorner(done.receiver) - done.corner);
        over = onElement && onElement->receiver == done.receiver;
      }
      e.click = done.receiver && over;
      // The release comes before the click. The list is gathered again for the click, so a handler
      // stopped by the release is left out.
      for (auto* h : handlers(done.receiver)) h->onPointerUp(e);
      if (e.click)
        for (auto* h : handlers(done.receiver)) h->onPointerClick(e);
      return;
    }
  }
}

void UiSystem::objectDestroyed(SceneObject& o) {
  // Presses and canvas entries hold plain pointers, so both are purged here.
  std::erase_if(presses_, [&](const Press& p) { return p.receiver == &o; });
  std::erase_if(canvases_, [&](const CanvasEntry& e) { return &e.canvas->object() == &o; });
}

void UiSystem::drawTree(SceneObject& o, const UiDraw& look, const LayoutFrame& parent, bool root) {
  LayoutFrame f = frameOf(o, parent, root);
  UiDraw d = look;
  d.rect = f.screenRect(look.canvasScale);
  d.elementScale = f.scale.y;
  // Looks are applied before the graphics below are drawn, so they affect the object's own
  // graphics whatever the component order, and pass to the children through `d`.
  for (const auto& b : o.behaviours()) {
    auto* l = dynamic_cast<PressLook*>(b.get());
    if (!l || !b->running()) continue;
    d = d.tintedBy(l->lookTint());
    // Scaling by 0.9 about x = 100 from an unscaled look gives an offset of 10: 100 stays at 100
    // and 200 lands on 190.
    if (float s = l->lookScale(); s != 1) d = d.scaledAbout(s, d.rect.center());
  }
  for (const auto& b : o.behaviours())
    if (auto* g = dynamic_cast<Graphic*>(b.get()); g && g->running()) g->draw(d);
  for (auto* c : o.children())
    if (c->activeInScene() && !c->get<Canvas>()) drawTree(*c, d, f, false);
}

void UiSystem::drawCanvases(CanvasOverlay which, Draw2D& out) {
  for (Canvas* c : sortedCanvases()) {
    if (c->overlay != which) continue;
    UiDraw d;
    d.out = &out;
    d.canvasScale = c->scale();
    drawTree(c->object(), d, canvasFrame(*c), true);
  }
}

void UiSystem::guiPass(Draw2D* out) {
  // A frame drawn again outside the frame loop (a screenshot) shows the last pass unchanged.
  if (!world_.inFrame() || guiPassRan_) {
    if (out)
      for (const auto& q : lastGuiPass_) out->quad(q);
    return;
  }
  // Set before the behaviours run, so a further call in the same frame replays the recording
  // instead of advancing them twice.
  guiPassRan_ = true;
  lastGuiPass_.clear();
  GuiRecorder recorder(lastGuiPass_, out);
  gui::setTarget(&recorder);
  world_.forEachRunning(&Behaviour::onGuiPass);
  // The recorder is a local, so the target must not outlive this call.
  gui::setTarget(nullptr);
}

void UiSystem::endFrame() {
  if (!guiPassRan_) guiPass(nullptr);
}

std::vector<OverlayLayer*> UiSystem::overlays() {
  return {&interface_, &gui_, &ads_};
}

}  // namespace dv
