#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/draw2d.h"
#include "engine/render/render_stats.h"
#include "engine/render/shader.h"

namespace dv {

// The GL Draw2D: collects quads in submission order and draws them in as few calls as the
// change of texture allows. Between begin() and end() only.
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
  void flush();

  ShaderProgram program_;
  uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
  uint32_t generation_ = 0;
  int screenLocation_ = -1;
  std::vector<Vertex> vertices_;
  uint32_t texture_ = 0;
  int width_ = 0, height_ = 0;
  bool drawing_ = false;
  RenderStats* stats_ = nullptr;
};

}  // namespace dv
