#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/subsystem.h"
#include "engine/math/vec.h"
#include "engine/render/draw2d.h"
#include "engine/ui/canvas.h"

namespace dv {

class Graphic;
class Input;
class SceneObject;
class World;
struct PointerChange;
struct LayoutFrame;
struct UiDraw;

// The world's UI: its canvases, the taps that reach them, and the overlays that draw them.
// Each frame (after the Input has built the frame's state) it hands the pointer presses,
// drags and releases to the topmost raycast target under them; it draws the canvases and
// runs the behaviours' GUI passes in the display's overlays. A frame that nothing draws still
// runs one GUI pass, at its end, so that GUI-pass clocks advance alike with and without a
// window.
class UiSystem : public Subsystem {
 public:
  explicit UiSystem(World& world);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  void beginFrame() override;
  void endFrame() override;
  void objectDestroyed(SceneObject& object) override;

  void addCanvas(Canvas* canvas);
  void removeCanvas(Canvas* canvas);

  // What a tap at a screen point (pixels from the top-left) lands on: the topmost shown
  // raycast target (object), and the element that takes the press (receiver: the nearest
  // object up from it with pointer handlers, or nullptr when the target only blocks).
  struct Hit {
    SceneObject* object = nullptr;
    SceneObject* receiver = nullptr;
  };
  std::optional<Hit> raycast(Vec2 screenPoint) const;
  // Shown elements with a binding of the handler (a button's click, or a press, release or drag
  // binding), topmost first. A switched-off button counts for its click only when a press
  // binding of its object may switch it on.
  std::vector<SceneObject*> boundTo(std::string_view handler) const;
  // Every shown graphic of every canvas with its rectangle in screen pixels, in draw order
  // (the bottom one first), ads included.
  struct Drawn {
    Graphic* graphic = nullptr;
    Rect rect;
    float canvasScale = 1;
    float elementScale = 1;  // its own and its parents' local scale
    CanvasOverlay overlay = CanvasOverlay::Interface;
  };
  std::vector<Drawn> drawnGraphics() const;

  // The layers to add to the display: the interface canvases (kOverlayCanvases), the GUI
  // pass (kOverlayGuiPass) and the canvases drawn with the ads (kOverlayAds).
  std::vector<OverlayLayer*> overlays();
  void drawCanvases(CanvasOverlay which, Draw2D& out);

 private:
  struct CanvasEntry {
    Canvas* canvas;
    uint64_t order;  // registration order, to break sort-order ties
  };
  struct Press {
    int pointer;
    SceneObject* receiver;  // nullptr: the press landed on a blocker or on nothing
    Vec2 start, last;
    Vec2 corner;  // where the receiver's rectangle started on the screen then
  };
  class CanvasLayer : public OverlayLayer {
   public:
    CanvasLayer(UiSystem& ui, CanvasOverlay which, int order)
        : ui_(ui), which_(which), order_(order) {}
    int overlayOrder() const override { return order_; }
    void drawOverlay(Draw2D& draw) override { ui_.drawCanvases(which_, draw); }

   private:
    UiSystem& ui_;
    CanvasOverlay which_;
    int order_;
  };
  class GuiPassLayer : public OverlayLayer {
   public:
    explicit GuiPassLayer(UiSystem& ui) : ui_(ui) {}
    int overlayOrder() const override { return kOverlayGuiPass; }
    void drawOverlay(Draw2D& draw) override { ui_.guiPass(&draw); }

   private:
    UiSystem& ui_;
  };

  // Canvases from the bottom up.
  std::vector<Canvas*> sortedCanvases() const;
  void dispatch(const PointerChange& change);
  void drawTree(SceneObject& o, const UiDraw& look, const LayoutFrame& parent, bool root);
  void guiPass(Draw2D* out);

  World& world_;
  Input& input_;
  std::vector<CanvasEntry> canvases_;
  uint64_t nextOrder_ = 0;
  std::vector<Press> presses_;
  CanvasLayer interface_{*this, CanvasOverlay::Interface, kOverlayCanvases};
  CanvasLayer ads_{*this, CanvasOverlay::Ads, kOverlayAds};
  GuiPassLayer gui_{*this};
  bool guiPassRan_ = false;
  std::vector<Quad2D> lastGuiPass_;
};

}  // namespace dv
