#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/math/color.h"
#include "engine/math/mat4.h"

namespace dv {

// A linked GL program built from one vertex and one fragment source. Sources carry no version
// line: the one for the current context (desktop GL 3.3 core or GL ES 3.0) is put before them.
class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // False (and a log line naming the program) when it does not compile or link.
  bool build(const char* name, const char* vertexSource, const char* fragmentSource);
  bool valid() const { return program_ != 0; }
  void use() const;

  // Uniforms by name; setting one the program does not have does nothing.
  int location(const char* name);
  void set(const char* name, int value);
  void set(const char* name, float value);
  void set(const char* name, Vec2 value);
  void set(const char* name, Vec3 value);
  void set(const char* name, Vec4 value);
  void set(const char* name, const Color& value);
  void set(const char* name, const Mat4& value);
  // The upper 3x3 of `value`.
  void set3x3(const char* name, const Mat4& value);

  // "#version 330 core" or "#version 300 es" with the precision lines ES needs.
  static std::string versionLine(bool gles);

 private:
  uint32_t program_ = 0;
  uint32_t generation_ = 0;
  std::unordered_map<std::string, int> locations_;
};

}  // namespace dv
