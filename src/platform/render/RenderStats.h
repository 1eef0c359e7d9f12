// What one presented frame cost the GPU, as counts: the gameplay scene must stay under 200
// draw calls. Tests assert on these; benchmarks print them.
#pragma once

#include <cstdint>

namespace eng {

struct RenderStats {
  int drawCalls = 0;
  int64_t triangles = 0;
  int meshRenderers = 0;  // drawn this frame, after culling
  int culled = 0;         // skipped by layer distance, the view or being under a pixel
  int coarser = 0;        // of those drawn, how many at a coarser level of detail
  int particles = 0;
  int uiQuads = 0;
  int64_t uiAtlasPixels = 0;   // screen pixels of UI triangles looking up the glyph atlas
  float sceneScale = 1.0f;     // of the window's width and height the 3D scene was drawn at
  bool pixelLighting = false;  // lit meshes shaded per pixel with shadows; else per vertex
  int shadowCasters = 0;       // instances drawn into the sun's shadow map (0: not redrawn)
  bool kept = false;           // copied aside before it was presented, for a capture to read
};

}  // namespace eng
