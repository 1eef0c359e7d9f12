// A uniform grid over the ground plane holding where every crowd member stood when it was
// built, so a neighbour search costs the few cells around a point instead of a pass over the
// whole crowd. Built with counting sort into storage that keeps its capacity: rebuilding it
// every frame allocates nothing once the crowd has reached its size.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace eng {

class CrowdGrid {
 public:
  struct Entry {
    glm::vec3 position{0.0f};
    const void* who = nullptr;
    int32_t x = 0, z = 0;  // the cell
  };

  // Files `count` members; position(i) and who(i) describe member i. Cells are `cell` metres.
  template <class Position, class Who>
  void Rebuild(size_t count, float cell, Position position, Who who) {
    Begin(count, cell);
    for (size_t i = 0; i < count; ++i) Place(i, position(i), who(i));
    Finish();
  }

  // Calls f(entry) for every member whose cell touches the square of half-size `cell` around
  // `at`: every member within one cell's width of it, and some further.
  template <class F>
  void ForNear(const glm::vec3& at, F f) const {
    if (entries_.empty()) return;
    const int32_t cx = CellOf(at.x), cz = CellOf(at.z);
    for (int32_t dz = -1; dz <= 1; ++dz)
      for (int32_t dx = -1; dx <= 1; ++dx) {
        const size_t b = Bucket(cx + dx, cz + dz);
        for (uint32_t k = starts_[b]; k < starts_[b + 1]; ++k) {
          const Entry& e = sorted_[k];
          if (e.x == cx + dx && e.z == cz + dz) f(e);
        }
      }
  }

  size_t size() const { return entries_.size(); }

 private:
  void Begin(size_t count, float cell);
  void Place(size_t i, const glm::vec3& position, const void* who);
  void Finish();
  int32_t CellOf(float v) const;
  size_t Bucket(int32_t x, int32_t z) const;

  float inverse_ = 1.0f;  // cells per metre
  size_t mask_ = 0;       // buckets - 1 (a power of two)
  std::vector<Entry> entries_;
  std::vector<Entry> sorted_;
  std::vector<uint32_t> starts_;  // per bucket, into sorted_; one past the end last
};

}  // namespace eng
