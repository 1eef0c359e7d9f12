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

  // Calls process(proxy) once for every filed proxy whose box overlaps [lo, hi] (touching
  // counts), as a walk over a tree of them that tests each leaf's own box would. Broken boxes
  // and queries meet nothing.
  void Query(const btVector3& lo, const btVector3& hi, btBroadphaseAabbCallback& callback) const;

  size_t size() const { return live_; }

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
  uint32_t HeadOf(int32_t cx, int32_t cz) const;
  void Link(uint32_t slot);
  void Unlink(uint32_t slot);
  void Grow();
  static bool Overlaps(const Item& item, const btVector3& lo, const btVector3& hi);

  std::vector<Item> items_;
  // Cells hashed into buckets, each the head of a list of its items; several cells may share a
  // bucket, so a query takes from a bucket only the items of the cell it asks for.
  std::vector<uint32_t> buckets_;
  uint32_t apart_ = kNone;  // head of the list every query tries
  uint32_t free_ = kNone;   // head of the free slots
  size_t live_ = 0;
};

}  // namespace eng
