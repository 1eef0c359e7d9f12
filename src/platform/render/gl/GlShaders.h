// The renderer's GLSL sources without their version line (GlProgram adds it). Everything here
// must compile both as GLSL 3.30 core and as GLSL ES 3.00: no desktop-only built-ins.
#pragma once

namespace eng::glsl {

// Meshes, one instance per renderer: model matrix, colour and normal matrix per instance.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
out vec3 vNormal;
out vec4 vColor;
out vec3 vOffset;  // from the camera; its length is taken per fragment, as big ground planes
                   // would otherwise interpolate fog between far-apart corners
void main() {
  vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
  gl_Position = uViewProjection * world;
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
  vColor = iColor;
  vOffset = world.xyz - uCameraPosition;
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 vNormal;
in vec4 vColor;
in vec3 vOffset;
uniform int uMode;            // 0 lit, 1 unlit, 2 emissive
uniform vec3 uLightDirection; // the way the light travels, normalised
uniform vec3 uLightColor;     // colour times intensity
uniform vec3 uAmbient;
uniform vec3 uFog;            // start, end, enabled (0 or 1)
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  vec3 c = vColor.rgb;
  if (uMode == 0) {
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    c *= uAmbient + uLightColor * diffuse;
  }
  if (uMode != 2 && uFog.z > 0.5) {
    float f = clamp((length(vOffset) - uFog.x) / max(uFog.y - uFog.x, 0.0001), 0.0, 1.0);
    c = mix(c, uFogColor, f);
  }
  fragColor = vec4(c, vColor.a);
}
)";

// Particles and UI: positions already in clip-ready space through uTransform, an R8 atlas
// whose red channel is coverage (the white block gives plain rectangles).
inline constexpr const char* kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = uTransform * vec4(aPosition, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

inline constexpr const char* kQuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
uniform int uRound;  // particles: a soft disc instead of the atlas
out vec4 fragColor;
void main() {
  float coverage;
  if (uRound == 1) {
    float r = length(vUv * 2.0 - 1.0);
    coverage = 1.0 - smoothstep(0.5, 1.0, r);
  } else {
    coverage = texture(uAtlas, vUv).r;
  }
  fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

}  // namespace eng::glsl
