// Static ground from a height field: the object's position is the field's corner (0, 0), cells
// run along +X and +Z. Heights are metres above the object's position.
#pragma once

#include <memory>
#include <vector>

#include "platform/physics/Collider.h"

namespace eng {

class TerrainCollider final : public Collider {
  ENG_COMPONENT(TerrainCollider)
 public:
  ShapeDesc Shape() const override;

  // `heights` holds (cellsX + 1) * (cellsZ + 1) values, row by row along +X, then +Z. A size
  // that does not match warns naming the object and leaves the collider flat.
  void SetHeights(int cellsX, int cellsZ, float cellSize, std::vector<float> heights);
  // Height of the field at a world x, z (bilinear), or the object's height outside it.
  float SampleHeight(float worldX, float worldZ) const;

 private:
  std::shared_ptr<const HeightField> field_;
};

}  // namespace eng
