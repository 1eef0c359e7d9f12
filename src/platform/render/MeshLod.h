// Picks the level of detail a mesh is drawn at: the coarsest whose error stays within the
// quality's tolerance in pixels where the mesh stands, or none when the whole of it would come
// to less than about a pixel. Apart from the GL backend, so the choice can be tested.
#pragma once

#include "platform/render/Mesh.h"

namespace eng {

class MeshLod {
 public:
  static constexpr int kHidden = -1;

  // 0 for the mesh itself, k for its lods()[k - 1], or kHidden. `scale` is the largest of the
  // object's world scales, `distance` from the camera to the mesh's origin in world units and
  // `focalPx` the view's focal length in the scene target's pixels (half its height over the
  // tangent of half the vertical field of view).
  static int Level(const Mesh& mesh, float scale, float distance, float focalPx, int quality);
  // The coarsest of `count` levels whose errors (mesh units, finest first, rising) stay within the
  // quality's tolerance for a patch `radius` world units round whose centre is `distance` from
  // the camera: 0 for the finest.
  static int Coarsest(const float* errors, int count, float scale, float radius, float distance,
                      float focalPx, int quality);
  // The drawn mesh for a level Level returned (not kHidden).
  static const std::shared_ptr<const Mesh>& At(const std::shared_ptr<const Mesh>& mesh, int level);

  // How far a coarser level may stray from the shape, in the scene target's pixels, by quality.
  static float TolerancePx(int quality);
  // Meshes whose bounding sphere's radius comes to less than this many pixels are not drawn.
  static float SmallestRadiusPx(int quality);
};

}  // namespace eng
