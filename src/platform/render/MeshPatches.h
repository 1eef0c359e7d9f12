// A grid mesh (the terrain) cut into square patches that are each drawn at a level of detail of
// their own: level k keeps every 2^k-th grid line. A patch's edge next to a coarser neighbour
// takes that neighbour's vertices only, so no crack opens between them; level 0 is the grid
// itself, triangle for triangle. Apart from the GL backend, so it can be tested.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace eng {

class MeshPatches {
 public:
  static constexpr int kPatchCells = 8;  // a patch's side, in cells
  static constexpr int kLevels = 4;      // 1, 2, 4 and 8 cells a step
  static constexpr int kHidden = -1;

  struct Patch {
    int x0 = 0, z0 = 0, x1 = 0, z1 = 0;  // its cells' range of grid lines
    glm::vec3 centre{0.0f};              // of its bounding sphere, mesh units
    float radius = 0.0f;
    // How far level k's surface strays from the grid's at any of its vertices, at least a share
    // of the level's step: a coarser level also spreads the per-vertex shading thinner.
    // Infinite for levels whose step does not divide the patch.
    std::array<float, kLevels> error{};
  };

  // `positions`: the (cellsX + 1) x (cellsZ + 1) grid's vertices, x fastest; cells
  // `cellSize` apart. Triangles wind as Meshes::Terrain's: (p00, p01, p11), (p00, p11, p10).
  MeshPatches(int cellsX, int cellsZ, float cellSize, const std::vector<glm::vec3>& positions);

  const std::vector<Patch>& patches() const { return patches_; }

  // Appends the triangles of every patch whose entry of `levels` (one per patch) is not
  // kHidden, each at its level, matched along its edges to coarser neighbours.
  void AppendIndices(const std::vector<int>& levels, std::vector<uint32_t>& out) const;

 private:
  int cellsX_ = 0, patchesX_ = 0, patchesZ_ = 0;
  std::vector<Patch> patches_;
};

}  // namespace eng
