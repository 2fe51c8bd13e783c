/*
 * Draws a panel of text lines and a bar graph from the statistics of recent frames. record stores
 * each frame time in a ring and updates a running mean; drawOverlay reads both, along with the
 * latest statistics, and turns everything into Draw2D quads. record does not depend on visible, so
 * the graph already has its history when the overlay is switched on.
 */
#include "engine/render/stats_overlay.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_easy_font.h>
#pragma GCC diagnostic pop

namespace dv {

namespace {
// What stb_easy_font writes per vertex.
struct FontVertex {
  // The field order and sizes must match the 16 bytes the font code writes, as its output lands
  // straight in an array of these.
  float x, y, z;
  unsigned char color[4];
};

const Color kPanel = Color::hex(0x1E2328, 0.72f);
const Color kText = Color::hex(0xEDEFF2);
const Color kGood = Color::hex(0x47D16C);
const Color kSlow = Color::hex(0xF2C230);
const Color kBad = Color::hex(0xE35D4F);
}  // namespace

void StatsOverlay::record(const RenderStats& last) {
  last_ = last;
  history_[next_] = last.frameMs;
  next_ = (next_ + 1) % history_.size();
  // The first frame sets the mean outright, so it need not climb from 0. After that a new time
  // counts for a tenth: a mean of 16 ms and a frame of 26 ms give 17 ms.
  smoothMs_ = smoothMs_ == 0 ? last.frameMs : smoothMs_ * 0.9f + last.frameMs * 0.1f;
}

void StatsOverlay::text(Draw2D& draw, float x, float y, float scale, const char* line) {
  static FontVertex vertices[4 * 600];
  // The font function takes a writable string, hence the copy; a line longer than 127 characters
  // is cut.
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%s", line);
  unsigned char white[4] = {255, 255, 255, 255};
  int quads = stb_easy_font_print(0, 0, buffer, white, vertices, sizeof vertices);
  for (int i = 0; i < quads; ++i) {
    const FontVertex* v = &vertices[i * 4];
    // Taking the smallest and largest corner gives the rectangle whatever order the four vertices
    // come in.
    float x0 = std::min({v[0].x, v[1].x, v[2].x, v[3].x});
    float x1 = std::max({v[0].x, v[1].x, v[2].x, v[3].x});
    float y0 = std::min({v[0].y, v[1].y, v[2].y, v[3].y});
    float y1 = std::max({v[0].y, v[1].y, v[2].y, v[3].y});
    Quad2D q;
    q.rect = {x + x0 * scale, y + y0 * scale, (x1 - x0) * scale, (y1 - y0) * scale};
    q.color = kText;
    draw.quad(q);
  }
}

void StatsOverlay::drawOverlay(Draw2D& draw) {
  if (!visible) return;
  // The font's letters are about 7 units high; keep them readable on any screen.
  float scale = std::max(1.0f, static_cast<float>(draw.screenHeight()) / 360.0f);
  float pad = 6 * scale, lineHeight = 11 * scale;
  float x = 12 * scale / 2, y = 12 * scale / 2;
  constexpr int kLines = 6;
  float width = 250 * scale, graphHeight = 24 * scale;
  float height = pad * 2 + lineHeight * kLines + graphHeight + pad;

  Quad2D panel;
  panel.rect = {x, y, width, height};
  panel.color = kPanel;
  panel.cornerRadius = 6 * scale;
  draw.quad(panel);

  char line[96];
  // Before the first record the mean is 0, which must not be divided by.
  float fps = smoothMs_ > 0 ? 1000.0f / smoothMs_ : 0;
  std::snprintf(line, sizeof line, "frame %.1f ms  (%.0f fps)", smoothMs_, fps);
  text(draw, x + pad, y + pad, scale, line);
  std::snprintf(line, sizeof line, "drawing %.2f ms", last_.drawMs);
  text(draw, x + pad, y + pad + lineHeight, scale, line);
  std::snprintf(line, sizeof line, "draw calls %d", last_.drawCalls);
  text(draw, x + pad, y + pad + lineHeight * 2, scale, line);
  if (last_.triangles >= 10000)
    std::snprintf(line, sizeof line, "triangles %.1fk", last_.triangles / 1000.0);
  else
    std::snprintf(line, sizeof line, "triangles %d", last_.triangles);
  text(draw, x + pad, y + pad + lineHeight * 3, scale, line);
  std::snprintf(line, sizeof line, "quality %s, present %.2f ms", last_.quality, last_.presentMs);
  text(draw, x + pad, y + pad + lineHeight * 4, scale, line);
  if (last_.gpuTimed)
    std::snprintf(line, sizeof line, "gpu sh %.1f op %.1f tr %.1f ui %.1f rs %.1f",
                  last_.gpu(GpuPass::Shadow), last_.gpu(GpuPass::Opaque),
                  last_.gpu(GpuPass::Transparent), last_.gpu(GpuPass::Ui),
                  last_.gpu(GpuPass::Resolve));
  else
    std::snprintf(line, sizeof line, "gpu times: no timer queries");
  text(draw, x + pad, y + pad + lineHeight * 5, scale, line);

  // One bar per recent frame, oldest on the left; full height is 50 ms.
  float gx = x + pad, gy = y + pad + lineHeight * kLines + pad * 0.5f;
  float gw = width - pad * 2, bar = gw / static_cast<float>(history_.size());
  for (size_t i = 0; i < history_.size(); ++i) {
    // next_ is the slot to be overwritten next, so it holds the oldest time and the walk from
    // there runs forward in time.
    float ms = history_[(next_ + i) % history_.size()];
    // Slots not yet filled hold 0 and leave a gap on the left.
    if (ms <= 0) continue;
    float h = std::min(ms / 50.0f, 1.0f) * graphHeight;
    Quad2D q;
    // y grows downwards, so a bar starts above the base line by its own height: 25 ms fills half
    // the graph, and anything over 50 ms is cut to full height. Half a unit is left free between
    // bars.
    q.rect = {gx + bar * static_cast<float>(i), gy + graphHeight - h, std::max(bar - 0.5f, 0.5f),
              h};
    q.color = ms <= 17.5f ? kGood : (ms <= 34 ? kSlow : kBad);
    draw.quad(q);
  }
}

}  // namespace dv
