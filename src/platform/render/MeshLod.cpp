#include "platform/render/MeshLod.h"

#include <algorithm>

#include "platform/Quality.h"

namespace eng {
namespace {

// Low quality takes up to a pixel and a half off a silhouette; high quality about half a pixel,
// which its per-pixel lighting would otherwise show as facets.
constexpr float kTolerancePx[Quality::kLevels] = {1.5f, 1.0f, 0.6f};
constexpr float kSmallestRadiusPx[Quality::kLevels] = {0.75f, 0.5f, 0.35f};
// Nearer than this the pixels per unit are taken as at this depth: the near plane's order.
constexpr float kNearestDepth = 0.3f;

int Clamped(int quality) {
  return std::clamp(quality, 0, Quality::kLevels - 1);
}

// The nearest point of the bounding sphere decides: a big mesh's near side is seen closest.
float PixelsPerUnit(float radius, float distance, float focalPx) {
  return focalPx / std::max(distance - radius, kNearestDepth);
}

}  // namespace

float MeshLod::TolerancePx(int quality) {
  return kTolerancePx[Clamped(quality)];
}

float MeshLod::SmallestRadiusPx(int quality) {
  return kSmallestRadiusPx[Clamped(quality)];
}

int MeshLod::Level(const Mesh& mesh, float scale, float distance, float focalPx, int quality) {
  const float radius = mesh.boundingRadius() * scale;
  const float pxPerUnit = PixelsPerUnit(radius, distance, focalPx);
  if (radius * pxPerUnit < SmallestRadiusPx(quality)) return kHidden;
  const float tolerance = TolerancePx(quality) / (pxPerUnit * std::max(scale, 1e-6f));
  int level = 0;
  const auto& lods = mesh.lods();
  for (size_t k = 0; k < lods.size() && lods[k].error <= tolerance; ++k)
    level = static_cast<int>(k) + 1;
  return level;
}

int MeshLod::Coarsest(const float* errors, int count, float scale, float radius, float distance,
                      float focalPx, int quality) {
  const float tolerance =
      TolerancePx(quality) / (PixelsPerUnit(radius, distance, focalPx) * std::max(scale, 1e-6f));
  int level = 0;
  while (level + 1 < count && errors[level + 1] <= tolerance) ++level;
  return level;
}

const std::shared_ptr<const Mesh>& MeshLod::At(const std::shared_ptr<const Mesh>& mesh, int level) {
  return level <= 0 ? mesh : mesh->lods()[static_cast<size_t>(level - 1)].mesh;
}

}  // namespace eng
