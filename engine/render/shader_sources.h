#pragma once

namespace dv::shaders {

// GLSL written once for desktop GL 3.3 core and GL ES 3.0; ShaderProgram puts the version line
// in front. Colours arrive in sRGB; lighting works in linear light and the fragment shaders
// write sRGB again.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kGroundVertex;
extern const char* const kGroundFragment;
extern const char* const kCopyVertex;
extern const char* const kCopyFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
extern const char* const kQuadPlainFragment;

}  // namespace dv::shaders
