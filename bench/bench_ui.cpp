// The UI's work per frame on a gameplay-sized HUD: drawing every canvas element into a
// quad batch, the raycast of a tap, and one frame's pointer dispatch.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/draw2d.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_system.h"

namespace dv {
namespace {

// Stands in for a real quad batch, so the timing covers producing the quads but not storing or
// drawing them. The caller resets `quads`.
class CountingDraw : public Draw2D {
 public:
  void quad(const Quad2D&) override { ++quads; }
  int screenWidth() const override { return Screen::width; }
  int screenHeight() const override { return Screen::height; }
  long quads = 0;
};

// A timer, coin counter, options button, four driving controls, a minimap frame and two
// hidden panels of six buttons each with labels.
void buildHud(World& world) {
  namespace s = ui_style;
  SceneObject& hud = ui::canvas(world, "HUD").object();
  ui::text(hud, "Timer", Layout::at({0.5f, 1}, {0, -20}, {400, 90}).inSafeArea(), "04:59",
           s::kTitleSize)
      .outlineWidth = 3;
  ui::icon(hud, "Coin", Layout::at({1, 1}, {-200, 0}, {80, 80}).inSafeArea(), Icon::Coin,
           s::kCoins);
  ui::text(hud, "Cash", Layout::at({1, 1}, {0, 0}, {180, 80}).inSafeArea(), "1250", s::kBodySize);
  ui::button(hud, "Options", Layout::at({0, 1}, {0, 0}, {110, 110}).inSafeArea(), s::kCancel,
             "OptionsButton()", [] {});
  // Controls 0 and 1 hang from the bottom left corner, 2 and 3 from the bottom right. The offsets
  // come to 70, 210, -210 and -70, so each pair mirrors the other, its centres 140 apart: exactly
  // one button's width.
  for (int i = 0; i < 4; ++i)
    ui::holdButton(hud, "Control" + std::to_string(i),
                   Layout::at({i < 2 ? 0.f : 1.f, 0},
                              {(i % 2 ? 1 : -1) * 70.f + (i < 2 ? 140 : -140), 0}, {140, 140})
                       .inSafeArea(),
                   "Control" + std::to_string(i), Icon::ArrowUp);
  ui::panel(hud, "Minimap", Layout::at({1, 0.5f}, {0, 0}, {300, 300}).inSafeArea());
  for (int p = 0; p < 2; ++p) {
    SceneObject& modal = ui::group(hud, "Panel" + std::to_string(p), Layout::fill());
    ui::backdrop(modal);
    SceneObject& panel =
        ui::panel(modal, "Card", Layout::at({0.5f, 0.5f}, {0, 0}, {1000, 700})).object();
    ui::text(panel, "Title", Layout::at({0.5f, 1}, {0, -60}, {900, 90}), "Level Complete",
             s::kTitleSize);
    for (int b = 0; b < 6; ++b) {
      // Two rows of three: b % 3 - 1 gives the column as -1, 0 or 1, and b / 3 the row. Button 4
      // gets (0, 210), the middle of the second row. The handlers are empty, so a press costs only
      // its dispatch.
      Button& btn =
          ui::button(panel, "Button" + std::to_string(b),
                     Layout::at({0.5f, 0}, {(b % 3 - 1) * 320.f, 60 + (b / 3) * 150.f}, {300, 120}),
                     s::kConfirm, "Handler(" + std::to_string(b) + ")", [] {});
      ui::label(btn, "Button " + std::to_string(b));
    }
    // Only the second panel is switched off, after it has been filled. The first stays active, so
    // its backdrop, card and buttons take part in drawing and raycasts.
    if (p == 1) modal.setActive(false);
  }
}

// The screen size is set before the HUD is built, and it is shared state that outlives this
// object.
struct Hud {
  Hud() {
    Screen::width = 1920;
    Screen::height = 1080;
    buildHud(world);
  }
  World world;
  // Must stay declared after `world`, since members are initialised in order of declaration and
  // this one is fetched from it.
  UiSystem& ui = world.service<UiSystem>();
};

void BM_DrawHud(benchmark::State& state) {
  Hud h;
  CountingDraw draw;
  h.ui.drawCanvases(CanvasOverlay::Interface, draw);  // bakes the glyphs once
  for (auto _ : state) {
    // Reset each time, so the counter reports one frame's quads and not the sum over the run.
    draw.quads = 0;
    h.ui.drawCanvases(CanvasOverlay::Interface, draw);
  }
  state.counters["quads"] = static_cast<double>(draw.quads);
}
BENCHMARK(BM_DrawHud);

void BM_RaycastTap(benchmark::State& state) {
  Hud h;
  // Halfway across the 1920-wide screen, the line on which the active panel's card is centred.
  for (auto _ : state) benchmark::DoNotOptimize(h.ui.raycast({960, 700}));
}
BENCHMARK(BM_RaycastTap);

void BM_FrameWithATap(benchmark::State& state) {
  Hud h;
  Input& input = h.world.service<Input>();
  bool down = true;
  for (auto _ : state) {
    // Presses and releases alternate at one point with one touch id, so a whole tap spans two
    // iterations and the reported time averages both kinds of frame. The event goes in before the
    // step that is to handle it.
    input.inject(InputEvent::touch(down ? InputEvent::Type::TouchDown : InputEvent::Type::TouchUp,
                                   0, {960, 700}));
    down = !down;
    h.world.step(1.0f / 60);
  }
}
BENCHMARK(BM_FrameWithATap);

}  // namespace
}  // namespace dv
