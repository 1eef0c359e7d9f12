// Procedural meshes for the scenes: boxes, spheres, capsules, cylinders, cones, planes and
// terrain. Factories with the same parameters return the same mesh, which is what batches.
#pragma once

#include <functional>
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/Mesh.h"

namespace eng {

// All meshes are centred on their origin (a plane and terrain lie in XZ at y = 0 facing +Y;
// capsule, cylinder and cone stand along Y). Segment counts below 3 are raised to 3.
class Meshes {
 public:
  static std::shared_ptr<const Mesh> Box(glm::vec3 size);
  static std::shared_ptr<const Mesh> Sphere(float radius, int segments = 16);
  static std::shared_ptr<const Mesh> Capsule(float radius, float height, int segments = 12);
  static std::shared_ptr<const Mesh> Cylinder(float radius, float height, int segments = 16);
  // Base at y = -height / 2, apex at +height / 2.
  static std::shared_ptr<const Mesh> Cone(float radius, float height, int segments = 16);
  static std::shared_ptr<const Mesh> Plane(glm::vec2 size);
  // A grid of cellsX x cellsZ cells centred on the origin; height(x, z) gives each vertex's y
  // at local (x, z). Not cached: each call builds a new mesh.
  static std::shared_ptr<const Mesh> Terrain(int cellsX, int cellsZ, float cellSize,
                                             std::function<float(float x, float z)> height);
  // Frees the cached meshes nobody else holds (tests, scene changes).
  static void TrimCache();
};

}  // namespace eng
