#include "engine/render/shader_sources.h"

namespace dv::shaders {

// Light, fog and gamma are worked out per vertex: the world is flat-shaded (a face's normal is
// the same at its corners) and the terrain's normals bend gently, so it looks as per pixel
// would. Each vertex gives its colour twice, in full sun and in the sun's shadow; a pixel
// only looks the shadow map up and blends the two, which is exact in and out of shadow and
// close at the soft edge between. Defined before the sources: SHADOW_TAPS (0 for no shadows,
// 1, 4 or 9 lookups), TEXTURED and DOUBLE_SIDED (0 or 1).
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;  // linear
layout(location = 3) in vec2 aUv;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec4 uBaseColor;      // linear
uniform float uNormalOffset;  // metres the shadow lookup moves off the surface
uniform float uLit;
uniform float uShadowed;      // 1 when the shadow map holds this frame's casters for this mesh
uniform float uShadowStrength;
uniform vec3 uToSun;
uniform vec3 uSunColor;       // linear, times intensity
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec3 uFogAxis;        // orthographic views: the fog goes by depth along it; else zero
uniform float uFogMode;       // 0 none, 1 linear, 2 exponential
uniform vec3 uFogColor;       // linear
uniform vec3 uFogParams;      // density, start, end

// sRGB colours of the front face: in the sun (with the alpha) and in shadow.
out vec4 vFrontSun;
out vec3 vFrontShade;
#if DOUBLE_SIDED
out vec3 vBackSun;
out vec3 vBackShade;
#endif
#if SHADOW_TAPS > 0
out vec3 vShadow;  // where the shadow map is looked up
out vec3 vView;    // from the camera, for the shadows' fade with distance
#endif
#if TEXTURED
out vec2 vUv;
out float vKeep;   // what the fog leaves of the surface: the texture comes before it
#endif

vec3 encode(vec3 linear) { return pow(max(linear, vec3(0.0)), vec3(1.0 / 2.2)); }

void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 n = normalize(uNormalMatrix * aNormal);
  vec4 albedo = aColor * uBaseColor;
  // An orthographic view has no eye point: its fog goes by depth, the same across the view.
  vec3 fromCamera = world.xyz - uCameraPosition;
  float dist = dot(uFogAxis, uFogAxis) > 0.5 ? dot(fromCamera, uFogAxis) : length(fromCamera);
  float keep = 1.0;
  if (uFogMode > 1.5) {
    float d = uFogParams.x * dist;
    keep = exp(-d * d);
  } else if (uFogMode > 0.5) {
    keep = clamp((uFogParams.z - dist) / max(uFogParams.z - uFogParams.y, 0.001), 0.0, 1.0);
  }
#if TEXTURED
  vKeep = keep;
  vUv = aUv;
  keep = 1.0;
#endif
  float shaded = 1.0 - uShadowed * uShadowStrength;  // of the sun, in full shadow
  vec3 ambient = vec3(1.0), sun = vec3(0.0);
  float towards = dot(n, uToSun);
  if (uLit > 0.5) {
    ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    sun = uSunColor * max(towards, 0.0);
  }
  vFrontSun = vec4(encode(mix(uFogColor, albedo.rgb * (ambient + sun), keep)), albedo.a);
  vFrontShade = encode(mix(uFogColor, albedo.rgb * (ambient + sun * shaded), keep));
#if DOUBLE_SIDED
  if (uLit > 0.5) {
    ambient = mix(uAmbientGround, uAmbientSky, 0.5 - n.y * 0.5);
    sun = uSunColor * max(-towards, 0.0);
  }
  vBackSun = encode(mix(uFogColor, albedo.rgb * (ambient + sun), keep));
  vBackShade = encode(mix(uFogColor, albedo.rgb * (ambient + sun * shaded), keep));
#endif
#if SHADOW_TAPS > 0
  // The sun's projection is orthographic: no division by w.
  vShadow = (uShadowMatrix * vec4(world.xyz + n * uNormalOffset, 1.0)).xyz;
  vView = world.xyz - uCameraPosition;
#endif
  gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(
in vec4 vFrontSun;
in vec3 vFrontShade;
#if DOUBLE_SIDED
in vec3 vBackSun;
in vec3 vBackShade;
#endif
#if SHADOW_TAPS > 0
in vec3 vShadow;
in vec3 vView;
uniform sampler2DShadow uShadowMap;
uniform float uShadowDistance;
uniform vec2 uShadowStep;      // between lookups, in shadow map coordinates
#endif
#if TEXTURED
in vec2 vUv;
in float vKeep;
uniform sampler2D uTexture;
uniform vec3 uFogColorEncoded;  // sRGB
#endif

layout(location = 0) out vec4 fragColor;

#if SHADOW_TAPS > 0
// How much of the sun reaches the pixel: 0 in full shadow, 1 in full sun.
float sunlight() {
  vec3 p = vShadow;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#if SHADOW_TAPS == 9
  float lit = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x)
      lit += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowStep, p.z));
  return lit / 9.0;
#elif SHADOW_TAPS == 4
  vec2 h = uShadowStep * 0.75;
  return 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-h.x, -h.y), p.z)) +
                 texture(uShadowMap, vec3(p.xy + vec2(h.x, -h.y), p.z)) +
                 texture(uShadowMap, vec3(p.xy + vec2(-h.x, h.y), p.z)) +
                 texture(uShadowMap, vec3(p.xy + vec2(h.x, h.y), p.z)));
#else
  return texture(uShadowMap, p);
#endif
}
#endif

void main() {
#if DOUBLE_SIDED
  vec3 sun = gl_FrontFacing ? vFrontSun.rgb : vBackSun;
  vec3 shade = gl_FrontFacing ? vFrontShade : vBackShade;
#else
  vec3 sun = vFrontSun.rgb;
  vec3 shade = vFrontShade;
#endif
  float alpha = vFrontSun.a;
#if SHADOW_TAPS > 0
  // Shadows fade out towards the edge of the shadowed distance instead of stopping.
  float fade = clamp((uShadowDistance - length(vView)) / (0.15 * uShadowDistance), 0.0, 1.0);
  vec3 color = mix(sun, shade, fade * (1.0 - sunlight()));
#else
  vec3 color = sun;
#endif
#if TEXTURED
  // An sRGB texel times an sRGB colour is the sRGB of the linear product.
  vec4 t = texture(uTexture, vUv);
  color = mix(uFogColorEncoded, color * t.rgb, vKeep);
  alpha *= t.a;
#endif
  fragColor = vec4(color, alpha);
}
)";

const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightModel;
void main() { gl_Position = uLightModel * vec4(aPosition, 1.0); }
)";

const char* const kShadowFragment = R"(
void main() {}
)";

// One triangle over the whole view. The direction through each corner comes from the inverse
// view-projection, so the horizon sits where the scene's horizon is; it changes linearly
// across the screen, so the pixels get it from the corners. Each pixel looks its colour up in
// the sky's table (see sky_table.h).
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
  vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec3 vDirection;
uniform sampler2D uSkyTable;
uniform vec3 uToSun;
uniform vec2 uTableSize;
layout(location = 0) out vec4 fragColor;

void main() {
  vec3 dir = normalize(vDirection);
  float away = sqrt(sqrt(1.0 - clamp(dot(dir, uToSun), 0.0, 1.0)));
  // From 0..1 along each axis to the first and last texels' centres.
  vec2 at = (vec2(dir.y * 0.5 + 0.5, away) * (uTableSize - 1.0) + 0.5) / uTableSize;
  fragColor = vec4(texture(uSkyTable, at).rgb, 1.0);
}
)";

// A full-screen triangle at the far plane that lays a picture of the ground, taken from straight
// above with +z at its top, over its area; the clear colour shows beyond it.
const char* const kGroundVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec4 uGroundArea;  // x and z of the corner, width and depth
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vec2 ground = (farPoint.xz / farPoint.w - uGroundArea.xy) / uGroundArea.zw;
  vUv = vec2(ground.x, 1.0 - ground.y);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kGroundFragment = R"(
in vec2 vUv;
uniform sampler2D uPicture;
layout(location = 0) out vec4 fragColor;
void main() {
  if (any(lessThan(vUv, vec2(0.0))) || any(greaterThan(vUv, vec2(1.0)))) discard;
  fragColor = vec4(texture(uPicture, vUv).rgb, 1.0);
}
)";

// A picture over the whole target, as two triangles: software GL copies and stretches a
// rectangle by a fast path, which one triangle over the view does not take.
const char* const kCopyVertex = R"(
out vec2 vUv;
void main() {
  // The corners (0,0) (1,0) (1,1) and (0,0) (1,1) (0,1).
  int i = gl_VertexID;
  vec2 corner = vec2(float(i == 1 || i == 2 || i == 4), float(i == 2 || i == 4 || i == 5));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kCopyFragment = R"(
in vec2 vUv;
uniform sampler2D uPicture;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(uPicture, vUv); }
)";

const char* const kQuadVertex = R"(
layout(location = 0) in vec2 aPosition;  // pixels from the top-left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;     // pixels from the quad's centre, before rotation
layout(location = 4) in vec2 aHalfSize;
layout(location = 5) in vec4 aShape;     // corner radius, fill, fill axis, alpha texture

uniform vec2 uScreen;

out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec2 vHalfSize;
out vec4 vShape;
out vec2 vFillEdge;  // a radial fill's last direction, clockwise from the top

void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vHalfSize = aHalfSize;
  vShape = aShape;
  float turn = aShape.y * 6.28318530718;
  vFillEdge = vec2(sin(turn), cos(turn));
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0,
                     0.0, 1.0);
}
)";

// A quad that is a plain rectangle on whole pixels (no corners, fill or glyph coverage): the
// texture times the colour.
const char* const kQuadPlainFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = vColor * texture(uTexture, vUv);
}
)";

const char* const kQuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vHalfSize;
in vec4 vShape;
in vec2 vFillEdge;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;

void main() {
  float radius = min(vShape.x, min(vHalfSize.x, vHalfSize.y));
  vec2 q = abs(vLocal) - (vHalfSize - vec2(radius));
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
  float cover = clamp(0.5 - d, 0.0, 1.0);

  float fill = vShape.y;
  if (vShape.z < 0.5) {
    float along = vLocal.x + vHalfSize.x;  // from the left
    cover *= clamp(fill * 2.0 * vHalfSize.x - along + 0.5, 0.0, 1.0);
  } else if (vShape.z < 1.5) {
    float along = vHalfSize.y - vLocal.y;  // from the bottom
    cover *= clamp(fill * 2.0 * vHalfSize.y - along + 0.5, 0.0, 1.0);
  } else if (fill < 1.0) {
    // Shown up to the fill's edge, clockwise from the top: the pixel's direction is before
    // the edge when it turns clockwise to reach it (a half-turn or less), or, for fills past
    // the half, when it is still on the right.
    vec2 p = vec2(vLocal.x, -vLocal.y);
    float before = p.x * vFillEdge.y - p.y * vFillEdge.x;  // sin(pixel angle - edge angle)
    bool shown = fill <= 0.5 ? (fill > 0.0 && p.x >= 0.0 && before <= 0.0)
                             : (p.x >= 0.0 || before <= 0.0);
    cover *= shown ? 1.0 : 0.0;
  }

  vec4 t = texture(uTexture, vUv);
  vec4 color = vShape.w > 0.5 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
  fragColor = vec4(color.rgb, color.a * cover);
}
)";

}  // namespace dv::shaders
