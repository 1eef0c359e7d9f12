/*
 * Get uploads a mesh the first time its id is seen and afterwards returns the stored entry without
 * looking at the vertices again. Sweep and Clear delete GL objects through Free, which leaves the
 * map alone, so both also erase the entries. All of it but a cache hit needs a current GL context.
 */
#include "platform/render/gl/GlMeshCache.h"

#include <epoxy/gl.h>

#include <vector>

namespace eng {

GlMeshCache::~GlMeshCache() {
  Clear();
}

void GlMeshCache::Clear() {
  for (auto& [id, e] : entries_) Free(e);
  entries_.clear();
}

void GlMeshCache::Free(Entry& e) {
  glDeleteVertexArrays(1, &e.vao);
  glDeleteBuffers(1, &e.vbo);
  glDeleteBuffers(1, &e.ibo);
}

const GlMeshCache::Entry& GlMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
  if (auto it = entries_.find(mesh->id()); it != entries_.end()) return it->second;
  Entry e;
  // A weak reference, so the cache doesn't keep the mesh alive and Sweep can see it expire.
  e.mesh = mesh;
  e.indexCount = static_cast<int>(mesh->indices().size());
  std::vector<float> interleaved;
  interleaved.reserve(mesh->positions().size() * 6);
  for (size_t i = 0; i < mesh->positions().size(); ++i) {
    const auto& p = mesh->positions()[i];
    const auto& n = mesh->normals()[i];
    // Six floats a vertex, 24 bytes: the position at byte 0 and the normal at byte 12. The mesh
    // needs a normal for each position.
    interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
  }
  glGenVertexArrays(1, &e.vao);
  glBindVertexArray(e.vao);
  glGenBuffers(1, &e.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
               interleaved.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                        reinterpret_cast<const void*>(3 * sizeof(float)));
  glGenBuffers(1, &e.ibo);
  // The bound vertex array records this index buffer, so binding the array is enough to draw.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(uint32_t)),
               mesh->indices().data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  return entries_.emplace(mesh->id(), e).first->second;
}

void GlMeshCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.mesh.expired()) {
      Free(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
