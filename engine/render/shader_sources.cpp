#include "engine/render/shader_sources.h"

namespace dv::shaders {

// Lighting is worked out per vertex: the world is flat-shaded (a face's normal is the same at
// its corners) and the terrain's normals bend gently, so it looks as per pixel would. The
// pixels add the shadow, the fog and the texture, if any. SHADOW_TAPS (1, 4 or 9) is set
// before the sources.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec4 uBaseColor;      // linear
uniform float uNormalOffset;  // metres the shadow lookup moves off the surface
uniform float uLit;
uniform vec3 uToSun;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;

out vec4 vColor;
out vec4 vFront;  // ambient light and the sun's share, of the front face
out vec4 vBack;   // the same of the back face (double-sided materials)
out vec3 vView;   // from the camera
out vec2 vUv;
out vec4 vShadow;

void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 n = normalize(uNormalMatrix * aNormal);
  vColor = vec4(pow(aColor.rgb, vec3(2.2)), aColor.a) * uBaseColor;
  if (uLit > 0.5) {
    float towards = dot(n, uToSun);
    vFront = vec4(mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5), max(towards, 0.0));
    vBack = vec4(mix(uAmbientGround, uAmbientSky, 0.5 - n.y * 0.5), max(-towards, 0.0));
  } else {
    vFront = vec4(1.0, 1.0, 1.0, 0.0);
    vBack = vFront;
  }
  vView = world.xyz - uCameraPosition;
  vUv = aUv;
  vShadow = uShadowMatrix * vec4(world.xyz + n * uNormalOffset, 1.0);
  gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(
in vec4 vColor;
in vec4 vFront;
in vec4 vBack;
in vec3 vView;
in vec2 vUv;
in vec4 vShadow;

uniform sampler2D uTexture;
uniform float uTextured;
uniform float uShadowed;       // 1 when the shadow map holds this frame's casters for this mesh
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform vec2 uShadowStep;      // between lookups, in shadow map coordinates
uniform float uShadowDistance;
uniform vec3 uSunColor;        // linear, times intensity
uniform float uFogMode;        // 0 none, 1 linear, 2 exponential
uniform vec3 uFogColor;
uniform vec3 uFogParams;       // density, start, end

layout(location = 0) out vec4 fragColor;

float sunlight(float distanceToCamera) {
  vec3 p = vShadow.xyz / vShadow.w;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#if SHADOW_TAPS == 9
  float lit = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x)
      lit += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowStep, p.z));
  lit /= 9.0;
#elif SHADOW_TAPS == 4
  vec2 h = uShadowStep * 0.75;
  float lit = 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-h.x, -h.y), p.z)) +
                      texture(uShadowMap, vec3(p.xy + vec2(h.x, -h.y), p.z)) +
                      texture(uShadowMap, vec3(p.xy + vec2(-h.x, h.y), p.z)) +
                      texture(uShadowMap, vec3(p.xy + vec2(h.x, h.y), p.z)));
#else
  float lit = texture(uShadowMap, p);
#endif
  // Shadows fade out towards the edge of the shadowed distance instead of stopping.
  float fade = clamp((uShadowDistance - distanceToCamera) / (0.15 * uShadowDistance), 0.0, 1.0);
  return mix(1.0, lit, uShadowStrength * fade);
}

void main() {
  vec4 albedo = vColor;
  if (uTextured > 0.5) {
    vec4 t = texture(uTexture, vUv);
    albedo *= vec4(pow(t.rgb, vec3(2.2)), t.a);
  }
  vec4 light = gl_FrontFacing ? vFront : vBack;
  float dist = length(vView);
  float direct = light.w;
  if (uShadowed > 0.5 && direct > 0.0) direct *= sunlight(dist);
  vec3 color = albedo.rgb * (light.rgb + uSunColor * direct);
  float keep = 1.0;
  if (uFogMode > 1.5) {
    float d = uFogParams.x * dist;
    keep = exp(-d * d);
  } else if (uFogMode > 0.5) {
    keep = clamp((uFogParams.z - dist) / max(uFogParams.z - uFogParams.y, 0.001), 0.0, 1.0);
  }
  color = mix(uFogColor, color, keep);
  fragColor = vec4(pow(max(color, vec3(0.0)), vec3(1.0 / 2.2)), albedo.a);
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

// One triangle over the whole view; the direction of each pixel comes from the inverse
// view-projection, so the horizon sits where the scene's horizon is.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBelow;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform float uHasSun;
layout(location = 0) out vec4 fragColor;

void main() {
  vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
  vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
  float h = dir.y;
  vec3 color = h >= 0.0 ? mix(uHorizon, uTop, pow(h, 0.55))
                        : mix(uHorizon, uBelow, smoothstep(0.0, 0.35, -h));
  if (uHasSun > 0.5) {
    float s = max(dot(dir, uToSun), 0.0);
    color += uSunColor * (pow(s, 600.0) * 1.5 + pow(s, 12.0) * 0.12);
  }
  fragColor = vec4(pow(color, vec3(1.0 / 2.2)), 1.0);
}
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

void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vHalfSize = aHalfSize;
  vShape = aShape;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0,
                     0.0, 1.0);
}
)";

const char* const kQuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vHalfSize;
in vec4 vShape;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;

const float kTau = 6.28318530718;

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
    float angle = atan(vLocal.x, -vLocal.y);  // clockwise from the top
    if (angle < 0.0) angle += kTau;
    cover *= angle <= fill * kTau ? 1.0 : 0.0;
  }

  vec4 t = texture(uTexture, vUv);
  vec4 color = vShape.w > 0.5 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
  fragColor = vec4(color.rgb, color.a * cover);
}
)";

}  // namespace dv::shaders
