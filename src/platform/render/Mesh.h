// Immutable triangle data (positions, normals, uvs, indices) shared by every renderer that draws
// it. The GL backend uploads a mesh once and batches renderers by mesh identity, so share one.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace eng {

class MeshPatches;

// Triangles wind counter-clockwise about their outward normal (cross(b - a, c - a) points
// outwards); the backend culls back faces on that rule.
class Mesh {
 public:
  // A coarser stand-in for a mesh, and how far (in mesh units) its surface strays from the
  // shape both approximate: the renderer draws it where that comes to under a pixel or so.
  struct Lod {
    std::shared_ptr<const Mesh> mesh;
    float error = 0.0f;
  };

  // `lods`: coarser levels, finest first, each with an error above the one before. `patches`:
  // for a grid mesh drawn patch by patch, each at a level of its own (the terrain).
  Mesh(std::vector<glm::vec3> positions, std::vector<glm::vec3> normals, std::vector<glm::vec2> uvs,
       std::vector<uint32_t> indices, std::vector<Lod> lods = {},
       std::shared_ptr<const MeshPatches> patches = nullptr);
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  const std::vector<glm::vec3>& positions() const { return positions_; }
  const std::vector<glm::vec3>& normals() const { return normals_; }
  const std::vector<glm::vec2>& uvs() const { return uvs_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  size_t triangleCount() const { return indices_.size() / 3; }
  // Distance of the farthest vertex from the mesh origin, for distance culling by bounds.
  float boundingRadius() const { return boundingRadius_; }
  // Unique for the life of the process, never reused: a GPU cache keyed by it cannot confuse a
  // freed mesh with a new one at the same address.
  uint64_t id() const { return id_; }
  // Empty for most meshes; the procedural round shapes have a few (see Meshes).
  const std::vector<Lod>& lods() const { return lods_; }
  // Null for most meshes; the terrain's patches.
  const std::shared_ptr<const MeshPatches>& patches() const { return patches_; }

 private:
  std::vector<glm::vec3> positions_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec2> uvs_;
  std::vector<uint32_t> indices_;
  std::vector<Lod> lods_;
  std::shared_ptr<const MeshPatches> patches_;
  float boundingRadius_ = 0.0f;
  uint64_t id_ = 0;
};

}  // namespace eng
