// A plain description of a collider's shape in its object's local space, before scale. The
// backend builds its own shapes from it and rebuilds them when the description changes, so
// game code may edit collider fields at any time.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

namespace eng {

enum class ShapeKind : uint8_t { Box, Sphere, Capsule, Plane, Terrain };

struct HeightField {
  int cellsX = 0;
  int cellsZ = 0;
  float cellSize = 1.0f;
  std::vector<float> heights;  // (cellsX + 1) * (cellsZ + 1), row by row along +X, then +Z
};

struct ShapeDesc {
  ShapeKind kind = ShapeKind::Box;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};  // box: full size; plane: normal
  float radius = 0.5f;   // sphere, capsule; plane: offset along the normal
  float height = 2.0f;   // capsule: end to end, caps included
  int direction = 1;     // capsule axis: 0 X, 1 Y, 2 Z
  // Terrain only; shared so that comparing descriptions stays cheap.
  std::shared_ptr<const HeightField> heights;

  bool operator==(const ShapeDesc&) const = default;
};

}  // namespace eng
