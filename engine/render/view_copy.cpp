/*
 * Draws a texture over the viewport as two triangles with no vertex attributes, using the program
 * and vertex array that init must have made first.
 */
#include "engine/render/view_copy.h"

#include <epoxy/gl.h>

#include "engine/render/gl_context.h"
#include "engine/render/shader_sources.h"

namespace dv {

ViewCopy::~ViewCopy() {
  // vao_ is still 0 when init failed or never ran, and then there is nothing to delete.
  if (GlContext::owns(generation_) && vao_) glDeleteVertexArrays(1, &vao_);
}

bool ViewCopy::init() {
  if (!program_.build("view copy", shaders::kCopyVertex, shaders::kCopyFragment)) return false;
  generation_ = GlContext::generation();
  program_.use();
  program_.set("uPicture", 0);
  // Core profiles draw nothing without a bound vertex array, even with no attributes.
  glGenVertexArrays(1, &vao_);
  return true;
}

void ViewCopy::draw(uint32_t texture, bool stretched) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  GLint filter = stretched ? GL_LINEAR : GL_NEAREST;
  // The filter is stored in the texture itself, so it stays changed after this draw.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  program_.use();
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glBindVertexArray(0);
}

}  // namespace dv
