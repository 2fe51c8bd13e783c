/*
 * Lays out UTF-8 text as glyph pens in screen pixels and draws it as textured quads from the glyph
 * atlas. TextLayout breaks the decoded text into lines of glyph indices, and place() aligns those
 * lines in the rectangle. Both inkRect() and draw() go through place(), so the measured box
 * matches the drawn lines as long as the two compute the pixel size in the same way.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw2d.h"
#include "engine/render/texture.h"
#include "engine/ui/font.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/utf8.h"

namespace dv {

namespace {

struct PlacedGlyph {
  int glyph;
  float penX;
  float baseline;
};

// Breaks text into lines that fit `maxWidth` (when wrapping) and places every glyph's pen.
class TextLayout {
 public:
  TextLayout(const Font& font, float px) : font_(font), px_(px) {}

  // Characters gather in a word that is flushed at a space, a line break or the end. The result
  // has at least one line, which is empty for empty text.
  std::vector<std::vector<int>> lines(const std::vector<uint32_t>& cps, bool wrap,
                                      float maxWidth) const {
    std::vector<std::vector<int>> out(1);
    std::vector<int> word;
    auto flushWord = [&] {
      if (word.empty()) return;
      auto& line = out.back();
      // A word is not broken: one wider than the limit stays whole on its own line and runs past
      // the rectangle.
      if (wrap && !line.empty()) {
        // Measures line and word together so the kerning where they meet counts.
        std::vector<int> joined = line;
        joined.insert(joined.end(), word.begin(), word.end());
        // Spaces before the break are dropped, or they would widen the line and shift centred or
        // right-aligned text.
        if (width(joined) > maxWidth) {
          while (!line.empty() && line.back() == spaceGlyph()) line.pop_back();
          out.emplace_back();
        }
      }
      out.back().insert(out.back().end(), word.begin(), word.end());
      word.clear();
    };
    for (uint32_t cp : cps) {
      if (cp == '\n') {
        flushWord();
        out.emplace_back();
        continue;
      }
      if (cp == '\r') continue;
      if (cp == ' ' || cp == '\t') {
        flushWord();
        // When wrapping, a line does not begin with a space. A tab becomes a single space.
        if (!out.back().empty() || !wrap) out.back().push_back(spaceGlyph());
        continue;
      }
      word.push_back(font_.glyphIndex(cp));
    }
    flushWord();
    return out;
  }

  float width(const std::vector<int>& line) const {
    float w = 0;
    for (size_t i = 0; i < line.size(); ++i) {
      w += font_.advance(line[i], px_);
      if (i + 1 < line.size()) w += font_.kerning(line[i], line[i + 1], px_);
    }
    return w;
  }

  int spaceGlyph() const { return font_.glyphIndex(' '); }

 private:
  const Font& font_;
  float px_;
};

// The text's lines laid out in a rectangle: every glyph's pen, and the box the lines span.
struct Placement {
  std::vector<PlacedGlyph> glyphs;
  Rect span;
};

Placement place(const Text& t, const Font& font, float px, const Rect& rect) {
  TextLayout layout(font, px);
  auto lines = layout.lines(decodeUtf8(t.text), t.wrap, rect.width);
  float lineStep = font.lineHeight(px) * t.lineSpacing;
  // Spans from the first line's ascent to the last one's descent. Three lines with a step of 40,
  // ascent 30 and descent -10 give 80 + 40 = 120.
  float block = (lines.size() - 1) * lineStep + font.ascent(px) - font.descent(px);
  float top = t.verticalAlign == VerticalAlign::Top      ? rect.y
              : t.verticalAlign == VerticalAlign::Bottom ? rect.yMax() - block
                                                         : rect.y + (rect.height - block) / 2;
  Placement out;
  // Starts inverted so that lines with glyphs set the span. If there are none, right stays at or
  // below left and a zero-width box is returned.
  float left = rect.xMax(), right = rect.x;
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto& line = lines[i];
    float w = layout.width(line);
    float x = t.align == HorizontalAlign::Left    ? rect.x
              : t.align == HorizontalAlign::Right ? rect.xMax() - w
                                                  : rect.x + (rect.width - w) / 2;
    // Baselines and line starts sit on whole pixels to keep glyphs sharp; within a line the pen
    // then moves by fractions.
    float baseline = std::round(top + font.ascent(px) + i * lineStep);
    x = std::round(x);
    if (!line.empty()) {
      left = std::min(left, x);
      right = std::max(right, x + w);
    }
    for (size_t k = 0; k < line.size(); ++k) {
      out.glyphs.push_back({line[k], x, baseline});
      x += font.advance(line[k], px);
      if (k + 1 < line.size()) x += font.kerning(line[k], line[k + 1], px);
    }
  }
  out.span = right > left ? Rect{left, top, right - left, block} : Rect{rect.x, top, 0, block};
  return out;
}

}  // namespace

Rect Text::inkRect(const Rect& rect, float canvasScale, float elementScale) const {
  Font* font = uiFont(bold);
  if (text.empty() || fontSize <= 0 || !font) return {rect.center().x, rect.center().y, 0, 0};
  // Must match the size used in draw(): round at the canvas scale, then apply the element scale. A
  // font size of 33 at canvas scale 0.5 rounds from 16.5 to 17, and an element scale of 2 makes it
  // 34.
  float px =
      std::max(1, static_cast<int>(std::lround(fontSize * canvasScale))) * std::fabs(elementScale);
  return place(*this, *font, px, rect).span;
}

void Text::draw(const UiDraw& d) {
  if (text.empty() || fontSize <= 0) return;
  Font* font = uiFont(bold);
  if (!font) return;
  Rect rect = d.rect;
  // The atlas is baked at the canvas's size; a scale on the element only stretches the quads.
  float scale = std::fabs(d.elementScale);
  int atlasPx = std::max(1, static_cast<int>(std::lround(fontSize * d.canvasScale)));
  float px = atlasPx * scale;
  if (px <= 0.5f) return;
  // A requested outline is at least one pixel wide, so it does not vanish on small screens.
  int outlinePx = outlineWidth > 0
                      ? std::max(1, static_cast<int>(std::lround(outlineWidth * d.canvasScale)))
                      : 0;
  std::vector<PlacedGlyph> placed = place(*this, *font, px, rect).glyphs;

  GlyphAtlas& atlas = glyphAtlas();
  auto emit = [&](int outline, const Color& c) {
    // Looks up the whole text before drawing. The glyph pointers are held while more glyphs are
    // added, so the atlas must keep its entries in place. Glyphs without width, such as spaces,
    // need no quad.
    std::vector<std::pair<const Glyph*, const PlacedGlyph*>> quads;
    for (const auto& p : placed)
      if (const Glyph* g = atlas.glyph(*font, atlasPx, outline, p.glyph); g && g->width > 0)
        quads.emplace_back(g, &p);
    if (quads.empty()) return;
    // After every glyph is in: the atlas may have grown.
    auto texture = atlas.texture();
    float aw = static_cast<float>(atlas.width()), ah = static_cast<float>(atlas.height());
    Quad2D q;
    q.color = d.tinted(c);
    q.texture = texture;
    q.alphaTexture = true;
    for (const auto& [g, p] : quads) {
      // Offsets and sizes come from the atlas at its baked size, so the element scale is applied
      // here.
      Rect r{std::round(p->penX + g->offsetX * scale), p->baseline + g->offsetY * scale,
             g->width * scale, g->height * scale};
      q.rect = d.place(r);
      q.uv = {g->atlasX / aw, g->atlasY / ah, g->width / aw, g->height / ah};
      d.out->quad(q);
    }
  };
  // The outline goes first so the fill lies on top of it.
  if (outlinePx > 0 && outlineColor.a > 0) emit(outlinePx, outlineColor);
  if (color.a > 0) emit(0, color);
}

}  // namespace dv
