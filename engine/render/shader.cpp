/*
 * Compiles a vertex and a fragment source, links them into one GL program and sets its uniforms by
 * name. The setters write to whichever program is current, while location() asks program_ itself,
 * so use() has to come before any set(). Locations are looked up once per name and kept until the
 * next successful build().
 */
#include "engine/render/shader.h"

#include <epoxy/gl.h>

#include "engine/core/log.h"
#include "engine/render/gl_context.h"

namespace dv {

namespace {
// Returns 0 after logging the failure; otherwise the caller owns the shader and must delete it.
GLuint compile(const char* name, GLenum stage, const std::string& source) {
  GLuint s = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    logError(std::string("shader ") + name +
             (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
             " does not compile: " + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

// Has to be the very start of the source, as GLSL allows only blanks and comments before #version.
// ES gives fragment floats and sampler2DShadow no default precision.
std::string ShaderProgram::versionLine(bool gles) {
  if (gles)
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
           "precision highp sampler2DShadow;\n";
  return "#version 330 core\n";
}

ShaderProgram::~ShaderProgram() {
  if (program_ && GlContext::owns(generation_)) glDeleteProgram(program_);
}

bool ShaderProgram::build(const char* name, const char* vertexSource, const char* fragmentSource) {
  std::string head = versionLine(GlContext::gles());
  GLuint vs = compile(name, GL_VERTEX_SHADER, head + vertexSource);
  GLuint fs = compile(name, GL_FRAGMENT_SHADER, head + fragmentSource);
  if (!vs || !fs) {
    // Both stages are compiled before this check, so one run logs the errors of both; whichever
    // compiled is released here.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // While attached, a shader is only marked for deletion, and goes with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    logError(std::string("shader ") + name + " does not link: " + log);
    glDeleteProgram(p);
    return false;
  }
  // Reached only once linked: a failed build leaves the earlier program and its locations in
  // place.
  program_ = p;
  generation_ = GlContext::generation();
  // Another link may number its uniforms differently.
  locations_.clear();
  return true;
}

void ShaderProgram::use() const {
  glUseProgram(program_);
}

int ShaderProgram::location(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  int loc = glGetUniformLocation(program_, name);
  // A missing uniform gives -1, which is kept too; glUniform calls ignore it.
  locations_.emplace(name, loc);
  return loc;
}

void ShaderProgram::set(const char* name, int value) {
  glUniform1i(location(name), value);
}
void ShaderProgram::set(const char* name, float value) {
  glUniform1f(location(name), value);
}
void ShaderProgram::set(const char* name, Vec2 v) {
  glUniform2f(location(name), v.x, v.y);
}
void ShaderProgram::set(const char* name, Vec3 v) {
  glUniform3f(location(name), v.x, v.y, v.z);
}
void ShaderProgram::set(const char* name, Vec4 v) {
  glUniform4f(location(name), v.x, v.y, v.z, v.w);
}
void ShaderProgram::set(const char* name, const Color& c) {
  glUniform4f(location(name), c.r, c.g, c.b, c.a);
}
void ShaderProgram::set(const char* name, const Mat4& m) {
  glUniformMatrix4fv(location(name), 1, GL_FALSE, m.m);
}
void ShaderProgram::set3x3(const char* name, const Mat4& m) {
  // Columns of four floats: skipping indices 3, 7 and 11 drops the bottom row, and stopping at 10
  // the translation.
  float r[9] = {m.m[0], m.m[1], m.m[2], m.m[4], m.m[5], m.m[6], m.m[8], m.m[9], m.m[10]};
  glUniformMatrix3fv(location(name), 1, GL_FALSE, r);
}

}  // namespace dv
