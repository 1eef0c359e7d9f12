/*
 * Takes over the vertex arrays by move, gives the mesh a process-wide id, checks the data with
 * asserts and measures the bounding radius.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include <glm/geometric.hpp>

namespace eng {
namespace {

// Starts at 1, so 0 is not handed out first; the atomic add keeps ids distinct when meshes are
// built on several threads.
std::atomic<uint64_t> nextMeshId{1};

}  // namespace

Mesh::Mesh(std::vector<glm::vec3> positions, std::vector<glm::vec3> normals,
           std::vector<glm::vec2> uvs, std::vector<uint32_t> indices, std::vector<Lod> lods,
           std::shared_ptr<const MeshPatches> patches)
    : positions_(std::move(positions)),
      normals_(std::move(normals)),
      uvs_(std::move(uvs)),
      indices_(std::move(indices)),
      lods_(std::move(lods)),
      patches_(std::move(patches)),
      id_(nextMeshId.fetch_add(1)) {
  assert(normals_.size() == positions_.size() && "Mesh: one normal per position");
  assert(uvs_.size() == positions_.size() && "Mesh: one uv per position");
  assert(indices_.size() % 3 == 0 && "Mesh: indices come in triangles");
  assert(std::all_of(indices_.begin(), indices_.end(),
                     [&](uint32_t i) { return i < positions_.size(); }) &&
         "Mesh: index out of range");
  for (size_t i = 0; i < lods_.size(); ++i)
    assert(lods_[i].mesh && (i == 0 || lods_[i].error > lods_[i - 1].error) &&
           "Mesh: levels of detail run from fine to coarse");
  // Measured from the origin, not the vertices' middle: points on the x axis from 4 to 6 give
  // radius 6, not 1.
  for (const glm::vec3& p : positions_) boundingRadius_ = std::max(boundingRadius_, glm::length(p));
}

}  // namespace eng
