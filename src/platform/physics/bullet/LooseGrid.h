// The crowd's characters filed by where they stand, kept current at every placement, for the box
// queries of their own moves: each move's candidate search reads a few cells of packed boxes
// instead of walking a tree whose nodes lie all over the heap and outgrow the caches as the
// crowd grows. Loose: a box is filed in the one cell under its centre, and queries reach out
// by the widest box the cells take; wider boxes, and boxes far off or broken, are tried by
// every query.
#pragma once

#include <cstdint>
#include <vector>

#include <LinearMath/btVector3.h>

class btBroadphaseProxy;
struct btBroadphaseAabbCallback;

namespace eng {

class LooseGrid {
 public:
  // Files the proxy's box (as the broadphase holds it) and returns its place here.
  uint32_t Add(const btBroadphaseProxy* proxy, const btVector3& lo, const btVector3& hi);
  // The proxy at `slot` has a new box.
  void Move(uint32_t slot, const btVector3& lo, const btVector3& hi);
  void Remove(uint32_t slot);

  // Calls f(slot) once for every filed box that overlaps [lo, hi] (touching counts), as a walk
  // over a tree of them that tests each leaf's own box would. Broken boxes and queries meet
  // nothing.
  template <class F>
  void ForOverlaps(const btVector3& lo, const btVector3& hi, F f) const {
    for (uint32_t k = apart_; k != kNone; k = items_[k].next)
      if (Overlaps(items_[k], lo, hi)) f(k);
    if (live_ == 0) return;
    int32_t x0, x1, z0, z1;
    if (!CellsWithin(lo, hi, x0, x1, z0, z1)) {
      // Queries that are broken, far off or wider than it is worth walking cells for read
      // every box instead; the answer is the same.
      for (uint32_t k = 0; k < items_.size(); ++k)
        if (items_[k].proxy && items_[k].cx != kApart && Overlaps(items_[k], lo, hi)) f(k);
      return;
    }
    for (int32_t cz = z0; cz <= z1; ++cz)
      for (int32_t cx = x0; cx <= x1; ++cx)
        for (uint32_t k = HeadOf(cx, cz); k != kNone; k = items_[k].next) {
          const Item& item = items_[k];
          if (item.cx == cx && item.cz == cz && Overlaps(item, lo, hi)) f(k);
        }
  }
  // The same through Bullet's callback, with each box's proxy.
  void Query(const btVector3& lo, const btVector3& hi, btBroadphaseAabbCallback& callback) const;

  size_t size() const { return live_; }
  // One past the highest slot in use.
  size_t slots() const { return items_.size(); }

  static constexpr float kCell = 2.0f;   // metres, along x and z
  static constexpr float kReach = 1.0f;  // the widest half-width filed in cells, metres

 private:
  static constexpr uint32_t kNone = 0xffffffffu;
  static constexpr int32_t kApart = INT32_MIN;  // cell column of boxes every query tries

  struct Item {
    float lo[3], hi[3];
    const btBroadphaseProxy* proxy = nullptr;  // null: a free slot
    int32_t cx = 0, cz = 0;                    // its cell, or kApart
    uint32_t next = kNone, prev = kNone;       // in its bucket's list, or the free list
  };

  // The cell a box is filed in: the one under its centre, or kApart.
  static void CellOf(const Item& item, int32_t& cx, int32_t& cz);
  uint32_t& HeadOf(int32_t cx, int32_t cz);
  uint32_t HeadOf(int32_t cx, int32_t cz) const {
    return cx == kApart ? apart_ : buckets_[Bucket(cx, cz)];
  }
  size_t Bucket(int32_t cx, int32_t cz) const {
    const uint32_t h =
        static_cast<uint32_t>(cx) * 0x9e3779b1u ^ static_cast<uint32_t>(cz) * 0x85ebca77u;
    return (h ^ (h >> 15)) & (buckets_.size() - 1);
  }
  void Link(uint32_t slot);
  void Unlink(uint32_t slot);
  void Grow();
  // The cells a query must read; false when it must read every box instead (the cells are
  // then left empty, x1 < x0, for a query that can meet no filed box at all).
  bool CellsWithin(const btVector3& lo, const btVector3& hi, int32_t& x0, int32_t& x1, int32_t& z0,
                   int32_t& z1) const;
  static bool Overlaps(const Item& item, const btVector3& lo, const btVector3& hi) {
    return item.lo[0] <= hi[0] && lo[0] <= item.hi[0] && item.lo[1] <= hi[1] &&
           lo[1] <= item.hi[1] && item.lo[2] <= hi[2] && lo[2] <= item.hi[2];
  }

  std::vector<Item> items_;
  // Cells hashed into buckets, each the head of a list of its items; several cells may share a
  // bucket, so a query takes from a bucket only the items of the cell it asks for.
  std::vector<uint32_t> buckets_;
  uint32_t apart_ = kNone;  // head of the list every query tries
  uint32_t free_ = kNone;   // head of the free slots
  size_t live_ = 0;
};

}  // namespace eng
