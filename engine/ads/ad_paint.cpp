/*
 * Turns simple shapes and text into quads on the caller's Draw2D batch. For text, layLine converts
 * a string to glyph indices and measures or shortens it, then drawLine places those glyphs along a
 * baseline as quads textured from the glyph atlas. Paragraphs use the same measuring to choose
 * their breaks and pass each finished line back through text. Shapes are layered, with later quads
 * covering earlier ones, so the order of the calls matters.
 */
#include "engine/ads/ad_paint.h"

#include <cmath>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/font.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/utf8.h"

namespace dv {

void AdPaint::rect(const Rect& r, const Color& c, float radius, float rotationDegrees) const {
  Quad2D q;
  q.rect = r;
  q.color = c;
  q.cornerRadius = radius;
  q.rotationDegrees = rotationDegrees;
  draw.quad(q);
}

void AdPaint::circle(Vec2 centre, float radius, const Color& c) const {
  rect({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}, c, radius);
}

void AdPaint::ring(Vec2 centre, float radius, float thickness, float fill, const Color& c,
                   const Color& hole) const {
  Quad2D q;
  q.rect = {centre.x - radius, centre.y - radius, 2 * radius, 2 * radius};
  q.color = c;
  q.cornerRadius = radius;
  q.fill = fill;
  q.fillAxis = 2;
  draw.quad(q);
  // The hole is a full disc painted over the coloured one, whatever the fill, so its colour has to
  // suit what lies behind the ring.
  circle(centre, radius - thickness, hole);
}

void AdPaint::band(const Rect& area, float top, const Color& c, float radius) const {
  float height = area.yMax() - top;
  if (height <= 0) return;
  // The rounded part is three radii tall, so this limit stops it from starting above top. With 30
  // pixels of height and a radius of 20, the radius becomes 10: the square part covers the first
  // 10 pixels and the rounded part all 30.
  radius = std::min(radius, height / 3);
  // A square part down to two radii above the bottom, and a rounded part whose upper
  // corners hide under it.
  if (radius <= 0) return rect({area.x, top, area.width, height}, c);
  rect({area.x, top, area.width, height - 2 * radius}, c);
  rect({area.x, area.yMax() - 3 * radius, area.width, 3 * radius}, c, radius);
}

namespace {

struct Line {
  std::vector<int> glyphs;
  float width = 0;
};

// The glyphs of s laid out on one line; with maxWidth > 0 cut to fit, ending in an ellipsis.
Line layLine(Font& font, std::string_view s, float px, float maxWidth) {
  Line line;
  // Running width after each glyph, kerning included, so that shortening can drop glyphs without
  // measuring again.
  std::vector<float> ends;
  int previous = -1;
  for (uint32_t cp : decodeUtf8(s)) {
    int g = font.glyphIndex(cp);
    float step = font.advance(g, px) + (previous >= 0 ? font.kerning(previous, g, px) : 0);
    line.glyphs.push_back(g);
    line.width += step;
    ends.push_back(line.width);
    previous = g;
  }
  // A limit of 0 means measure only, which is how textWidth and paragraph call this.
  if (maxWidth <= 0 || line.width <= maxWidth) return line;
  int dots = font.glyphIndex(0x2026);
  float dotsWidth = font.advance(dots, px);
  // With ends at 10, 20, 30 and 40, dots 8 wide and a limit of 30, two glyphs stay and the width
  // is 28. If no glyph fits, the ellipsis stands alone, even when it is wider than the limit.
  while (!line.glyphs.empty() && ends.back() + dotsWidth > maxWidth) {
    line.glyphs.pop_back();
    ends.pop_back();
  }
  line.width = (ends.empty() ? 0 : ends.back()) + dotsWidth;
  line.glyphs.push_back(dots);
  return line;
}

void drawLine(Draw2D& draw, Font& font, const Line& line, Vec2 pen, float px, const Color& c) {
  // The atlas takes whole pixel sizes, at least 1, while advances and kerning keep the fractional
  // px that layLine measured with.
  int size = std::max(1, static_cast<int>(std::lround(px)));
  GlyphAtlas& atlas = glyphAtlas();
  struct Placed {
    const Glyph* g;
    float x;
  };
  std::vector<Placed> placed;
  int previous = -1;
  float x = pen.x;
  for (int g : line.glyphs) {
    if (previous >= 0) x += font.kerning(previous, g, px);
    // A glyph without pixels, such as a space, gets no quad but still moves the pen.
    if (const Glyph* glyph = atlas.glyph(font, size, 0, g); glyph && glyph->width > 0)
      placed.push_back({glyph, x});
    x += font.advance(g, px);
    previous = g;
  }
  // The atlas may grow while glyphs are added, so its size is read afterwards.
  auto texture = atlas.texture();
  float aw = static_cast<float>(atlas.width()), ah = static_cast<float>(atlas.height());
  for (const auto& p : placed) {
    Quad2D q;
    q.rect = {std::round(p.x + p.g->offsetX), std::round(pen.y + p.g->offsetY),
              static_cast<float>(p.g->width), static_cast<float>(p.g->height)};
    q.color = c;
    q.texture = texture;
    q.uv = {p.g->atlasX / aw, p.g->atlasY / ah, p.g->width / aw, p.g->height / ah};
    q.alphaTexture = true;
    draw.quad(q);
  }
}

}  // namespace

float AdPaint::textWidth(std::string_view s, float px, bool bold) const {
  Font* font = uiFont(bold);
  return font ? layLine(*font, s, px, 0).width : 0;
}

float AdPaint::text(std::string_view s, const Rect& box, float px, const Color& c, bool bold,
                    Align align) const {
  Font* font = uiFont(bold);
  // Returning 0 lets a caller add up the widths of consecutive pieces even when one is empty, as
  // the rating stars do.
  if (!font || s.empty()) return 0;
  Line line = layLine(*font, s, px, box.width);
  float x = box.x;
  if (align == Align::Centre) x += (box.width - line.width) * 0.5f;
  if (align == Align::Right) x += box.width - line.width;
  // Cap height and descender balanced about the box's middle.
  float baseline = box.y + box.height * 0.5f + (font->ascent(px) + font->descent(px)) * 0.5f;
  drawLine(draw, *font, line, {x, std::round(baseline)}, px, c);
  return line.width;
}

void AdPaint::paragraph(std::string_view s, const Rect& box, float px, const Color& c,
                        bool bold) const {
  Font* font = uiFont(bold);
  if (!font) return;
  // Greedy breaking at spaces; a word longer than the box stands on a line of its own.
  std::vector<std::string> lines;
  std::string current;
  size_t start = 0;
  while (start <= s.size()) {
    size_t space = s.find(' ', start);
    std::string_view word = s.substr(start, space == s.npos ? s.npos : space - start);
    std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
    // The first word of a line is accepted unmeasured, so an overlong word cannot stall the loop;
    // text shortens it later.
    if (current.empty() || layLine(*font, candidate, px, 0).width <= box.width) {
      current = std::move(candidate);
    } else {
      lines.push_back(std::move(current));
      current = std::string(word);
    }
    if (space == s.npos) break;
    start = space + 1;
  }
  if (!current.empty()) lines.push_back(std::move(current));
  float lineHeight = font->lineHeight(px);
  // Half a pixel of slack absorbs rounding: a 36-pixel box with lines of 18.2 still holds two. At
  // least one line is shown however low the box is.
  size_t fits = std::max<size_t>(1, static_cast<size_t>((box.height + 0.5f) / lineHeight));
  for (size_t i = 0; i < lines.size() && i < fits; ++i) {
    // The last line that fits takes the rest, cut with an ellipsis.
    std::string shown = lines[i];
    for (size_t k = i + 1; i + 1 == fits && k < lines.size(); ++k) shown += " " + lines[k];
    text(shown, {box.x, box.y + i * lineHeight, box.width, lineHeight}, px, c, bold);
  }
}

}  // namespace dv
