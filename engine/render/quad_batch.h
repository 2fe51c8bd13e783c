#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/draw2d.h"
#include "engine/render/render_stats.h"
#include "engine/render/shader.h"

namespace dv {

// The GL Draw2D: collects quads in submission order and draws them in as few calls as the
// change of texture allows. Flat-coloured quads join the texture around them when it has a
// white point (the UI's atlases), so panels do not split the runs of icons and text. A run
// holds its texture until it is drawn: an owner may replace a texture mid-frame (a growing
// atlas) without breaking the quads already sent. A run of plain rectangles on whole pixels (a
// picture over the screen) draws with a cheaper program, without blending when nothing in it
// is see-through, and from the nearest texel when its texels land one on each pixel. What an
// opaque quad paints over wholly (a picture on its panel) is cut out of the quads that the run
// holds below it. Between begin() and end() only.
class QuadBatch : public Draw2D {
 public:
  QuadBatch() = default;
  ~QuadBatch() override;
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  // Makes the GL objects; false when they cannot be made.
  bool init();
  void begin(int width, int height, RenderStats* stats);
  void end();

  void quad(const Quad2D& q) override;
  int screenWidth() const override { return width_; }
  int screenHeight() const override { return height_; }

 private:
  struct Vertex {
    float position[2];
    float uv[2];
    uint8_t color[4];
    float local[2];
    float halfSize[2];
    float shape[4];
  };
  // The rectangle of the quad whose four corners start at `v`, unless it is turned.
  static std::optional<Rect> rectOfQuad(const Vertex* v);
  void flush();
  // Cuts the run's quads to what lies around `hidden`, screen pixels that the quad sent next
  // paints over wholly: below it they would cost their pixels and show nothing.
  void hide(const Rect& hidden);
  // Makes `texture` the run's texture, drawing the run first unless it can join.
  void useTexture(const std::shared_ptr<Texture>& texture);

  ShaderProgram program_, plainProgram_;
  uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0, nearest_ = 0;
  uint32_t generation_ = 0;
  int screenLocation_ = -1, plainScreenLocation_ = -1;
  std::vector<Vertex> vertices_;
  // The run's texture; none while the run holds only flat quads (drawn with white_).
  std::shared_ptr<Texture> run_;
  // The run's flat quads (first vertex) sent while it had no texture: their uv moves to the
  // white point of a texture they join.
  std::vector<size_t> flatQuads_;
  bool runPlain_ = true;  // every quad of the run is a plain rectangle on whole pixels
  bool runOpaque_ = true;  // and hides what lies below it: an opaque texture, untinted alpha
  bool runTexelForPixel_ = true;  // and is textured, one texel on each pixel
  int width_ = 0, height_ = 0;
  bool drawing_ = false;
  RenderStats* stats_ = nullptr;
};

}  // namespace dv
