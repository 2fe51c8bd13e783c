#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/color.h"

namespace dv {

// An RGBA8 picture in memory, rows from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  const uint8_t* pixel(int x, int y) const {
    return &rgba[(static_cast<size_t>(y) * width + x) * 4];
  }
  Color color(int x, int y) const {
    const uint8_t* p = pixel(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
  }
  // Writes a PNG file, whole or not at all; false (one log line, and `why` when given) when
  // it cannot.
  bool writePng(const std::string& path, std::string* why = nullptr) const;
};

}  // namespace dv
