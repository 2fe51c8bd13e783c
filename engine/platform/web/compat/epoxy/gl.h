#pragma once

// The browser has no GL loader: WebGL 2 is OpenGL ES 3.0, whose functions the toolchain links.
#include <GLES3/gl3.h>
// After gl3.h, whose types it uses; with the prototypes of the extension functions it links.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GLES2/gl2ext.h>

#include <cstring>
#include <string>

// What the engine asks of epoxy, answered by the context itself.
inline int epoxy_gl_version() { return 30; }

// WebGL 2 names some extensions with a _webgl2 suffix (EXT_disjoint_timer_query_webgl2); either
// spelling answers.
inline bool epoxy_has_gl_extension(const char* name) {
  const std::string webgl2 = std::string(name) + "_webgl2";
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const char* e = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i));
    if (e && (std::strcmp(e, name) == 0 || webgl2 == e)) return true;
  }
  return false;
}

// Desktop GL's pixel order, which the engine asks only of desktop GL.
#ifndef GL_BGRA
#define GL_BGRA GL_BGRA_EXT
#endif

// Timer queries come from the extension in WebGL 2.
#define GL_TIME_ELAPSED GL_TIME_ELAPSED_EXT
#define glGetQueryObjectui64v glGetQueryObjectui64vEXT
