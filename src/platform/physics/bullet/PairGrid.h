// A uniform grid over the ground plane that finds which boxes of a set (the crowd's characters)
// a query box (a trigger) overlaps, each once: the cost of a crowd's trigger pairs grows with
// the crowd and its real overlaps, not with every box that comes near another. The cells cover
// the set's extent row by row, so a query reads one run of boxes per row it spans. Rebuilt
// every step by counting sort into storage that keeps its capacity: a crowd that packs tighter
// allocates nothing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace eng {

class PairGrid {
 public:
  struct Box {
    glm::vec3 lo{0.0f}, hi{0.0f};
  };

  // Room for `count` boxes: filing them then allocates nothing, wherever they stand.
  void Reserve(size_t count);

  // Files `count` boxes, box(i) the i-th, in cells half as wide again as the middle one (within
  // limits, and coarser when the set is spread thin over a wide area).
  template <class BoxOf>
  void Rebuild(size_t count, BoxOf box) {
    Begin(count);
    for (size_t i = 0; i < count; ++i) Measure(box(i));
    Size();
    for (size_t i = 0; i < count; ++i) Place(static_cast<uint32_t>(i), box(i));
    Finish();
  }

  // Calls f(i) once for every filed box i that overlaps `q` (touching counts).
  template <class F>
  void ForOverlaps(const Box& q, F f) const {
    if (filed_.empty()) return;
    for (uint32_t i : apart_)
      if (Overlap(filed_[i].box, q)) f(filed_[i].id);
    const int32_t x0 = CellX(q.lo.x), x1 = CellX(q.hi.x);
    const int32_t z0 = CellZ(q.lo.z), z1 = CellZ(q.hi.z);
    for (int32_t z = z0; z <= z1; ++z) {
      const size_t row = static_cast<size_t>(z) * static_cast<size_t>(columns_);
      const uint32_t end = starts_[row + static_cast<size_t>(x1) + 1];
      for (uint32_t k = starts_[row + static_cast<size_t>(x0)]; k < end; ++k) {
        const Filed& e = sorted_[k];
        // A pair meets in every cell both cover; only the first of those reports it.
        if (e.x != std::max(x0, e.x0) || z != std::max(z0, e.z0)) continue;
        if (Overlap(e.box, q)) f(e.id);
      }
    }
  }

  size_t size() const { return filed_.size(); }
  float cell() const { return cell_; }

  static bool Overlap(const Box& a, const Box& b) {
    return a.lo.x <= b.hi.x && b.lo.x <= a.hi.x && a.lo.y <= b.hi.y && b.lo.y <= a.hi.y &&
           a.lo.z <= b.hi.z && b.lo.z <= a.hi.z;
  }

 private:
  // A box in one of its cells (x, z); x0, z0 its first cell.
  struct Filed {
    Box box;
    uint32_t id = 0;
    int32_t x = 0, x0 = 0, z0 = 0;
  };

  void Begin(size_t count);
  void Measure(const Box& b);
  void Size();
  void Place(uint32_t i, const Box& b);
  void Finish();
  int32_t CellX(float v) const { return Clamp((v - lo_.x) * inverse_, columns_); }
  int32_t CellZ(float v) const { return Clamp((v - lo_.z) * inverse_, rows_); }
  static int32_t Clamp(float c, int32_t n);

  static constexpr float kSmallestCell = 0.5f;   // metres
  static constexpr float kLargestCell = 8.0f;    // metres
  static constexpr float kCellPerMiddle = 1.5f;  // cell width per the middle box's width
  static constexpr int32_t kMostCells = 4;       // a side; a box spanning more is kept apart
  static constexpr size_t kCellsPerBox = 4;      // at most, on average, before cells coarsen
  static constexpr double kOutliers = 0.01;      // share on each side kept off the cells' area

  std::vector<float> widths_, xs_, zs_;  // of the boxes being filed: widths and centres
  glm::vec3 lo_{0.0f}, hi_{0.0f};        // the area the cells cover (y unused)
  float cell_ = 1.0f;                    // metres
  float inverse_ = 1.0f;                 // cells per metre
  int32_t columns_ = 1, rows_ = 1;
  std::vector<Filed> filed_;  // by box, with its first cell
  // Boxes in filed_ too wide for the cells or standing off the covered area, tried by every
  // query.
  std::vector<uint32_t> apart_;
  std::vector<Filed> entries_;    // one per box and cell it covers
  std::vector<Filed> sorted_;     // entries_ by cell, row by row
  std::vector<uint32_t> starts_;  // per cell, into sorted_; one past the end last
};

}  // namespace eng
