/*
 * Holds a height grid that SetHeights validates and replaces, Shape shares by pointer, and
 * SampleHeight interpolates. While field_ is null, SampleHeight returns the object's own height.
 */
#include "platform/physics/TerrainCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace eng {

ShapeDesc TerrainCollider::Shape() const {
  ShapeDesc d;
  d.kind = ShapeKind::Terrain;
  d.heights = field_;
  return d;
}

void TerrainCollider::SetHeights(int cellsX, int cellsZ, float cellSize,
                                 std::vector<float> heights) {
  // Heights sit on cell corners, one more than the cells each way: 2 x 3 cells need 3 * 4 = 12.
  const bool sized =
      cellsX > 0 && cellsZ > 0 && heights.size() == static_cast<size_t>(cellsX + 1) * (cellsZ + 1);
  const bool finite =
      std::all_of(heights.begin(), heights.end(), [](float h) { return std::isfinite(h); });
  // Written as a negated comparison so that a NaN cellSize is refused too.
  if (!sized || !finite || !(cellSize > 0.0f)) {
    Log::Warning(gameObject().Path() + ": TerrainCollider heights do not match " +
                 std::to_string(cellsX) + " x " + std::to_string(cellsZ) +
                 " cells (or are not finite); the terrain stays flat");
    // A refused call also discards any earlier field.
    field_.reset();
    return;
  }
  // A new field each time, never an edit in place: ShapeDesc compares this pointer, so only a new
  // one shows as a change.
  auto f = std::make_shared<HeightField>();
  f->cellsX = cellsX;
  f->cellsZ = cellsZ;
  f->cellSize = cellSize;
  f->heights = std::move(heights);
  field_ = std::move(f);
}

float TerrainCollider::SampleHeight(float worldX, float worldZ) const {
  const glm::vec3 origin = gameObject().transform().position();
  if (!field_) return origin.y;
  const HeightField& f = *field_;
  const float u = (worldX - origin.x) / f.cellSize, v = (worldZ - origin.z) / f.cellSize;
  if (u < 0 || v < 0 || u > static_cast<float>(f.cellsX) || v > static_cast<float>(f.cellsZ))
    return origin.y;
  // On the far edge u equals cellsX; the clamp keeps i + 1 inside the row. With 4 cells, u = 4
  // gives i = 3, fu = 1.
  const int i = std::min(static_cast<int>(u), f.cellsX - 1);
  const int j = std::min(static_cast<int>(v), f.cellsZ - 1);
  const float fu = u - static_cast<float>(i), fv = v - static_cast<float>(j);
  auto h = [&](int x, int z) { return f.heights[static_cast<size_t>(z * (f.cellsX + 1) + x)]; };
  const float a = h(i, j) + (h(i + 1, j) - h(i, j)) * fu;
  const float b = h(i, j + 1) + (h(i + 1, j + 1) - h(i, j + 1)) * fu;
  return origin.y + a + (b - a) * fv;
}

ENG_NO_OPS(TerrainCollider)

}  // namespace eng
