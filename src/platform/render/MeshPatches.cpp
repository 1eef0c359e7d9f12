#include "platform/render/MeshPatches.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace eng {
namespace {

// A coarser level's least error, as a share of its step: the per-vertex grain and lighting
// spread over bigger cells differ from the grid's, which is not to be seen once a step is a
// few pixels (1.5 % of 8 m is 12 cm: under a pixel beyond about 75 m at 1280x720).
constexpr float kShadingShare = 0.015f;

}  // namespace

MeshPatches::MeshPatches(int cellsX, int cellsZ, float cellSize,
                         const std::vector<glm::vec3>& positions)
    : cellsX_(cellsX),
      patchesX_((cellsX + kPatchCells - 1) / kPatchCells),
      patchesZ_((cellsZ + kPatchCells - 1) / kPatchCells) {
  const int stride = cellsX + 1;
  auto height = [&](int x, int z) { return positions[static_cast<size_t>(z * stride + x)].y; };
  for (int pz = 0; pz < patchesZ_; ++pz) {
    for (int px = 0; px < patchesX_; ++px) {
      Patch p;
      p.x0 = px * kPatchCells;
      p.z0 = pz * kPatchCells;
      p.x1 = std::min(cellsX, p.x0 + kPatchCells);
      p.z1 = std::min(cellsZ, p.z0 + kPatchCells);
      glm::vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
      for (int z = p.z0; z <= p.z1; ++z)
        for (int x = p.x0; x <= p.x1; ++x) {
          low = glm::min(low, positions[static_cast<size_t>(z * stride + x)]);
          high = glm::max(high, positions[static_cast<size_t>(z * stride + x)]);
        }
      p.centre = (low + high) * 0.5f;
      p.radius = glm::length(high - low) * 0.5f;
      for (int level = 0; level < kLevels; ++level) {
        const int s = 1 << level;
        if ((p.x1 - p.x0) % s != 0 || (p.z1 - p.z0) % s != 0) {
          p.error[static_cast<size_t>(level)] = std::numeric_limits<float>::infinity();
          continue;
        }
        // Each grid vertex against the coarse cell's triangle over it, split as the grid's.
        float most = 0.0f;
        for (int z = p.z0; z <= p.z1; ++z)
          for (int x = p.x0; x <= p.x1; ++x) {
            const int cx = std::min(p.x1 - s, p.x0 + (x - p.x0) / s * s);
            const int cz = std::min(p.z1 - s, p.z0 + (z - p.z0) / s * s);
            const float u = static_cast<float>(x - cx) / static_cast<float>(s);
            const float v = static_cast<float>(z - cz) / static_cast<float>(s);
            const float h00 = height(cx, cz), h10 = height(cx + s, cz);
            const float h01 = height(cx, cz + s), h11 = height(cx + s, cz + s);
            const float coarse = v >= u ? h00 + v * (h01 - h00) + u * (h11 - h01)
                                        : h00 + u * (h10 - h00) + v * (h11 - h10);
            most = std::max(most, std::abs(coarse - height(x, z)));
          }
        p.error[static_cast<size_t>(level)] =
            level == 0 ? 0.0f : std::max(most, kShadingShare * static_cast<float>(s) * cellSize);
      }
      patches_.push_back(p);
    }
  }
}

void MeshPatches::AppendIndices(const std::vector<int>& levels, std::vector<uint32_t>& out) const {
  assert(levels.size() == patches_.size() && "MeshPatches: one level per patch");
  const auto stride = static_cast<uint32_t>(cellsX_ + 1);
  // The step of the patch at (px, pz), or 0 where there is none or it is not drawn: its edge
  // then need not match anything.
  auto stepAt = [&](int px, int pz) {
    if (px < 0 || pz < 0 || px >= patchesX_ || pz >= patchesZ_) return 0;
    const int level = levels[static_cast<size_t>(pz * patchesX_ + px)];
    return level == kHidden ? 0 : 1 << level;
  };
  for (int pz = 0; pz < patchesZ_; ++pz) {
    for (int px = 0; px < patchesX_; ++px) {
      const int s = stepAt(px, pz);
      if (s == 0) continue;
      const Patch& p = patches_[static_cast<size_t>(pz * patchesX_ + px)];
      // Along an edge whose neighbour is coarser, each vertex moves down to the neighbour's
      // vertex before it: the triangles that touched it fan from there, and the edge is the
      // neighbour's, segment for segment.
      const int left = std::max(s, stepAt(px - 1, pz)), right = std::max(s, stepAt(px + 1, pz));
      const int lower = std::max(s, stepAt(px, pz - 1)), upper = std::max(s, stepAt(px, pz + 1));
      auto index = [&](int x, int z) {
        if (z == p.z0 && lower > s) x = x / lower * lower;
        if (z == p.z1 && upper > s) x = x / upper * upper;
        if (x == p.x0 && left > s) z = z / left * left;
        if (x == p.x1 && right > s) z = z / right * right;
        return static_cast<uint32_t>(z) * stride + static_cast<uint32_t>(x);
      };
      auto triangle = [&](uint32_t a, uint32_t b, uint32_t c) {
        if (a != b && b != c && a != c) out.insert(out.end(), {a, b, c});
      };
      for (int z = p.z0; z < p.z1; z += s)
        for (int x = p.x0; x < p.x1; x += s) {
          const uint32_t p00 = index(x, z), p10 = index(x + s, z);
          const uint32_t p01 = index(x, z + s), p11 = index(x + s, z + s);
          triangle(p00, p01, p11);
          triangle(p00, p11, p10);
        }
    }
  }
}

}  // namespace eng
