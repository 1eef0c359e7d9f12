// A uniform grid over the ground plane holding where every crowd member stood when it was
// built, so a neighbour search costs the few cells around a point instead of a pass over the
// whole crowd. Built with counting sort into storage that keeps its capacity: rebuilding it
// every frame allocates nothing once the crowd has reached its size.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/vec3.hpp>

namespace eng {

class NeighbourGrid {
 public:
  struct Entry {
    glm::vec3 position{0.0f};
    // A mark the owner keeps beside the member (SetMark), so that a search reads it here
    // instead of in the member, which lies elsewhere in memory: a cache miss each.
    bool marked = false;
    const void* who = nullptr;
    int32_t x = 0, z = 0;  // the cell
  };

  // Files `count` members; position(i) and who(i) describe member i, marked(i) its mark. Cells
  // are `cell` metres.
  template <class Position, class Who, class Marked>
  void Rebuild(size_t count, float cell, Position position, Who who, Marked marked) {
    Begin(count, cell);
    for (size_t i = 0; i < count; ++i) Place(i, position(i), who(i), marked(i));
    Finish();
  }
  template <class Position, class Who>
  void Rebuild(size_t count, float cell, Position position, Who who) {
    Rebuild(count, cell, position, who, [](size_t) { return false; });
  }
  // Sets member i's mark (i as filed by the last rebuild).
  void SetMark(size_t i, bool marked);

  // Calls f(entry) for every member whose cell touches the square of half-size `cell` around
  // `at`: every member within one cell's width of it, and some further.
  template <class F>
  void ForNear(const glm::vec3& at, F f) const {
    ForWithin(at, std::numeric_limits<float>::infinity(), f);
  }

  // The same, leaving out the cells that lie wholly further than `radius` from `at` (a corner
  // cell, for a radius of one cell). Members come in the same order as ForNear's: by cell, rows
  // of increasing z, each row by increasing x, then in the order they were filed.
  template <class F>
  void ForWithin(const glm::vec3& at, float radius, F f) const {
    if (entries_.empty()) return;
    const int32_t cx = CellOf(at.x), cz = CellOf(at.z);
    const Reach reach = ReachOf(at, cx, cz, radius);
    // The runs of sorted entries to read, gathered first so that f is called from one place
    // (and inlined there).
    struct Run {
      uint32_t from, to;
      int32_t z, lo, hi;  // the cells wanted from it
    };
    std::array<Run, 9> runs;
    size_t count = 0;
    for (int32_t dz = -1; dz <= 1; ++dz) {
      int32_t lo = -1, hi = 1;
      while (lo <= hi && reach.Beyond(lo, dz)) ++lo;
      while (hi >= lo && reach.Beyond(hi, dz)) --hi;
      if (lo > hi) continue;
      const int32_t z = cz + dz;
      // A row's cells sit in consecutive buckets, so a row is one run of the sorted entries
      // unless it wraps past the last bucket.
      const size_t first = Bucket(cx + lo, z), last = first + static_cast<size_t>(hi - lo);
      if (last <= mask_) {
        runs[count++] = {starts_[first], starts_[last + 1], z, cx + lo, cx + hi};
      } else {
        for (int32_t dx = lo; dx <= hi; ++dx) {
          const size_t b = Bucket(cx + dx, z);
          runs[count++] = {starts_[b], starts_[b + 1], z, cx + dx, cx + dx};
        }
      }
    }
    for (size_t r = 0; r < count; ++r) {
      const Run& run = runs[r];
      for (uint32_t k = run.from; k < run.to; ++k) {
        const Entry& e = sorted_[k];
        if (e.z == run.z && e.x >= run.lo && e.x <= run.hi) f(e);
      }
    }
  }

  size_t size() const { return entries_.size(); }

 private:
  // How far, in cells, the query point lies from its neighbouring cells, against a radius.
  struct Reach {
    float gapX[3] = {0, 0, 0}, gapZ[3] = {0, 0, 0};  // per dx or dz + 1
    float limit2 = std::numeric_limits<float>::infinity();
    bool Beyond(int32_t dx, int32_t dz) const {
      const float gx = gapX[dx + 1], gz = gapZ[dz + 1];
      return gx * gx + gz * gz > limit2;
    }
  };
  Reach ReachOf(const glm::vec3& at, int32_t cx, int32_t cz, float radius) const;
  void Begin(size_t count, float cell);
  void Place(size_t i, const glm::vec3& position, const void* who, bool marked);
  void Finish();
  int32_t CellOf(float v) const;
  size_t Bucket(int32_t x, int32_t z) const;

  float inverse_ = 1.0f;  // cells per metre
  size_t mask_ = 0;       // buckets - 1 (a power of two)
  std::vector<Entry> entries_;
  std::vector<Entry> sorted_;
  std::vector<uint32_t> starts_;  // per bucket, into sorted_; one past the end last
  std::vector<uint32_t> where_;   // per member, into sorted_
};

}  // namespace eng
