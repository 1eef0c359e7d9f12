// Boxes filed for one round of queries by the cell under their centre, in a counting sort that
// lays each row of cells out as one run: a query reads a few runs of packed boxes, with no
// lists to chase and no hashing. Built afresh for each trigger pass over the crowd, where the
// members that moved look for the boxes they overlap among all the others.
#pragma once

#include <cstdint>
#include <vector>

#include <LinearMath/btVector3.h>

namespace eng {

class RunGrid {
 public:
  struct Box {
    float lo[3], hi[3];
    uint32_t slot = 0;  // the caller's number for the box
    bool mark = false;  // the caller's flag for the box
  };

  // A new filing: Add every box, then File, then query.
  void Clear() { boxes_.clear(); }
  // Room for n boxes, so that a filing of up to n allocates nothing however its count varies.
  void Reserve(size_t n) {
    if (boxes_.capacity() < n) boxes_.reserve(n);
  }
  void Add(const btVector3& lo, const btVector3& hi, uint32_t slot, bool mark);
  void File();

  // Calls f(box) once for every box added before File that overlaps [lo, hi] (touching
  // counts, NaN meets nothing), as the box test made of every box would.
  template <class F>
  void ForOverlaps(const btVector3& lo, const btVector3& hi, F f) const {
    for (uint32_t i : apart_)
      if (Overlaps(boxes_[i], lo, hi)) f(boxes_[i]);
    if (filed_.empty()) return;
    int32_t x0, x1, z0, z1;
    if (!CellsWithin(lo, hi, x0, x1, z0, z1)) {
      // A query turned inside out meets what the box test says, whatever the cells.
      for (const Box& b : filed_)
        if (Overlaps(b, lo, hi)) f(b);
      return;
    }
    for (int32_t z = z0; z <= z1; ++z) {
      const uint32_t row = static_cast<uint32_t>(z * columns_);
      const uint32_t end = starts_[row + static_cast<uint32_t>(x1) + 1];
      for (uint32_t k = starts_[row + static_cast<uint32_t>(x0)]; k < end; ++k)
        if (Overlaps(filed_[k], lo, hi)) f(filed_[k]);
    }
  }

  size_t size() const { return boxes_.size(); }

  static constexpr float kCell = 2.0f;    // metres along x and z, the finest cells
  static constexpr float kWidest = 2.0f;  // the widest half-width filed in cells, metres
  static constexpr float kFar = 1e5f;     // metres from the origin beyond which boxes stay apart

 private:
  static bool Overlaps(const Box& b, const btVector3& lo, const btVector3& hi) {
    return b.lo[0] <= hi[0] && lo[0] <= b.hi[0] && b.lo[1] <= hi[1] && lo[1] <= b.hi[1] &&
           b.lo[2] <= hi[2] && lo[2] <= b.hi[2];
  }
  // The cells a query must read, clamped to those filed (empty, x1 < x0, when it can meet
  // none); false when the query is turned inside out and must read every box instead.
  bool CellsWithin(const btVector3& lo, const btVector3& hi, int32_t& x0, int32_t& x1, int32_t& z0,
                   int32_t& z1) const;

  std::vector<Box> boxes_;       // as added
  std::vector<uint32_t> apart_;  // boxes every query tries: broken, far off or wide
  struct Cell {
    int32_t x = 0, z = 0;
  };
  std::vector<Cell> finest_;             // each added box's cell at kCell, while filing
  std::vector<uint32_t> cellOf_;         // each added box's place in the table, while filing
  std::vector<Box> filed_;               // the rest, cell after cell, row after row
  std::vector<uint32_t> starts_;         // each cell's first box in filed_, then one past the last
  float inverse_ = 1.0f / kCell;         // cells per metre
  float reachX_ = 0.0f, reachZ_ = 0.0f;  // the widest half-widths filed, metres
  int32_t cellX_ = 0, cellZ_ = 0;        // the first filed cell's column and row
  int32_t columns_ = 0, rows_ = 0;
};

}  // namespace eng
