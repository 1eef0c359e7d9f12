// GPU copies of meshes, uploaded on first draw and kept while the mesh lives. Keyed by the
// mesh's never-reused id, with a weak reference to notice when the mesh has been freed.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/Mesh.h"

namespace eng {

class GlMeshCache {
 public:
  struct Entry {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    std::weak_ptr<const Mesh> mesh;
  };

  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  const Entry& Get(const std::shared_ptr<const Mesh>& mesh);
  // Frees the GPU copies of meshes nobody holds any more (terrain of an unloaded scene).
  void Sweep();
  // Frees every GPU copy (the context must still be current); meshes upload again on their
  // next draw, from the vertices they keep.
  void Clear();
  size_t size() const { return entries_.size(); }

 private:
  static void Free(Entry& e);
  std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace eng
