// The renderer's GLSL sources without their version line (GlProgram adds it). Everything here
// must compile both as GLSL 3.30 core and as GLSL ES 3.00: no desktop-only built-ins.
#pragma once

namespace eng::glsl {

// Meshes, one instance per renderer: model matrix, colour and normal matrix per instance. Built
// twice: with VERTEX_LIT defined (low and medium quality) the lighting is worked out here, once
// per vertex, and the fragments only add the fog: diffuse light over a mesh's smooth normals
// looks the same either way, and a software rasteriser's fill is what the frame runs short of.
// There the fog goes by depth along the view rather than by distance: depth is an affine
// function of the position, so its fog share interpolated across a triangle is exact however
// big the triangle, and a fragment only clamps and mixes one value.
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
#ifdef VERTEX_LIT
uniform int uMode;            // 0 lit, 1 unlit, 2 emissive
uniform vec3 uLightDirection; // the way the light travels, normalised
uniform vec3 uLightColor;     // colour times intensity
uniform vec3 uAmbient;
uniform vec3 uFog;            // start, end, enabled (0 or 1)
uniform vec3 uCameraForward;  // normalised
out float vFog;    // the fog's share before clamping: (depth - start) / (end - start)
#else
out vec3 vNormal;
out vec2 vShade;   // sky share of the ambient (0 facing down .. 1 up), grain of the surface
out vec3 vOffset;  // from the camera; its length is taken per fragment, as big ground planes
                   // would otherwise interpolate fog between far-apart corners
#ifdef SHADOWS
uniform mat4 uLightViewProjection;
// Where the point, pushed a little along its normal, falls in the shadow map (0..1 in x and y,
// its depth in z). The light's projection is orthographic, so this is an affine function of
// the position: interpolated across a triangle it is exact, and no fragment transforms.
out vec3 vSunMap;
#endif
#endif
out vec4 vColor;
// A faint, fixed grain per vertex: big surfaces get a mottled look instead of plastic, at the
// cost of one hash per vertex rather than per pixel.
float Grain(vec3 p) {
  vec3 i = fract(floor(p * 1.3) * vec3(0.1031, 0.1030, 0.0973));
  i += dot(i, i.yzx + 33.33);
  return fract((i.x + i.y) * i.z);
}
void main() {
  vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
  gl_Position = uViewProjection * world;
  vec3 normal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
  vec3 offset = world.xyz - uCameraPosition;
  vec2 shade = vec2(normalize(normal).y * 0.5 + 0.5, 0.94 + 0.12 * Grain(world.xyz));
#ifdef VERTEX_LIT
  vec3 c = iColor.rgb;
  if (uMode == 0) {
    vec3 ambient = uAmbient * mix(0.7, 1.15, shade.x);
    float diffuse = max(dot(normalize(normal), -uLightDirection), 0.0);
    c = c * (ambient + uLightColor * diffuse) * shade.y;
  }
  vColor = vec4(c, iColor.a);
  vFog = uMode != 2 && uFog.z > 0.5
             ? (dot(offset, uCameraForward) - uFog.x) / max(uFog.y - uFog.x, 0.0001)
             : -1.0;
#else
  vNormal = normal;
  vShade = shade;
  vOffset = offset;
  vColor = iColor;
#ifdef SHADOWS
  vSunMap = (uLightViewProjection * vec4(world.xyz + normalize(normal) * 0.08, 1.0)).xyz * 0.5 +
            0.5;
#endif
#endif
}
)";

// Lit surfaces get more than a flat colour: ambient from the sky above and the ground below,
// the vertex grain, and at high quality a soft highlight and the sun's shadow with a filtered,
// soft edge. Built with SHADOWS defined (high quality: a software rasteriser pays for the
// shadow lookups even in a branch that is never taken), and with VERTEX_LIT, where the vertex
// shader has lit the colour already.
inline constexpr const char* kMeshFragment = R"(
in vec4 vColor;
uniform vec3 uFogColor;
out vec4 fragColor;
#ifdef VERTEX_LIT
in float vFog;
void main() {
  fragColor = vec4(mix(vColor.rgb, uFogColor, clamp(vFog, 0.0, 1.0)), vColor.a);
}
#else
in vec3 vNormal;
in vec2 vShade;
in vec3 vOffset;
uniform int uMode;            // 0 lit, 1 unlit, 2 emissive
uniform vec3 uLightDirection; // the way the light travels, normalised
uniform vec3 uLightColor;     // colour times intensity
uniform vec3 uAmbient;
uniform vec3 uFog;            // start, end, enabled (0 or 1)
#ifdef SHADOWS
in vec3 vSunMap;
uniform highp sampler2DShadow uShadowMap;
float Sunlit() {
  vec3 p = vSunMap;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // One filtered lookup: the hardware blends a 2x2 of depth tests, which with the map's coarse
  // texels gives a soft edge.
  return texture(uShadowMap, vec3(p.xy, p.z - 0.0015));
}
#endif
void main() {
  vec3 c = vColor.rgb;
  // The distance and the way to the camera from one inverse square root.
  float distance2 = dot(vOffset, vOffset);
  float inverse = inversesqrt(max(distance2, 1e-12));
  if (uMode == 0) {
    vec3 n = normalize(vNormal);
    vec3 ambient = uAmbient * mix(0.7, 1.15, vShade.x);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 highlight = vec3(0.0);
#ifdef SHADOWS
    diffuse *= Sunlit();
    vec3 h = normalize(-uLightDirection - vOffset * inverse);
    // The 24th power by squaring: a software rasteriser's pow is a logarithm and an exponential.
    float s = max(dot(n, h), 0.0), s2 = s * s, s4 = s2 * s2, s8 = s4 * s4;
    highlight = uLightColor * (s8 * s8 * s8) * 0.1 * diffuse;
#endif
    c = c * (ambient + uLightColor * diffuse) * vShade.y + highlight;
  }
  if (uMode != 2 && uFog.z > 0.5) {
    float f =
        clamp((distance2 * inverse - uFog.x) / max(uFog.y - uFog.x, 0.0001), 0.0, 1.0);
    c = mix(c, uFogColor, f);
  }
  fragColor = vec4(c, vColor.a);
}
#endif
)";

// The sun's depth for shadows: only the position, through the light's view and projection.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uViewProjection;
void main() {
  gl_Position = uViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kShadowFragment = R"(
void main() {}
)";

// Particles, the sky and UI: positions already in clip-ready space through uTransform. Each kind
// of quad has its own fragment program: a software rasteriser runs every branch of a program
// for every pixel, a uniform's branch too, so one program for all would fetch the atlas and
// shape a disc for each pixel of the sky.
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

// Built three times: with ATLAS, text and the UI's shapes from an R8 atlas whose red channel
// is coverage; with ROUND, particles' soft discs over the quad's uv square; with neither, plain
// colour (the UI's rectangles and fills, the sky's bands).
inline constexpr const char* kQuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
#ifdef ATLAS
uniform sampler2D uAtlas;
#endif
void main() {
#if defined(ATLAS)
  fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
#elif defined(ROUND)
  float r = length(vUv * 2.0 - 1.0);
  fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.5, 1.0, r)));
#else
  fragColor = vColor;
#endif
}
)";

// The scaled scene's colour onto the window, filtered: the texture's own colour, nothing else,
// the simplest program a rasteriser can run for a full-screen copy.
inline constexpr const char* kStretchFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uScene;
out vec4 fragColor;
void main() {
  fragColor = texture(uScene, vUv);
}
)";

}  // namespace eng::glsl
