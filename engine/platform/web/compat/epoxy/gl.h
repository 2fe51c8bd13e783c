#pragma once

// The browser has no GL loader: WebGL 2 is OpenGL ES 3.0, whose functions the toolchain links.
#include <GLES3/gl3.h>
