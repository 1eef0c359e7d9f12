#include "platform/physics/bullet/LooseGrid.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>

namespace eng {

namespace {

// Beyond this a box is kept apart: there a float's steps come near the slack below.
constexpr float kFar = 1e5f;  // metres from the origin
// Taken beyond kReach by every query: a centre's rounding must not put a touching box one cell
// further than the query reaches.
constexpr float kSlack = 0.05f;  // metres
constexpr size_t kFewestBuckets = 64;

int32_t Cell(float v) {
  return static_cast<int32_t>(std::floor(v * (1.0f / LooseGrid::kCell)));
}

}  // namespace

void LooseGrid::CellOf(const Item& item, int32_t& cx, int32_t& cz) {
  cx = kApart;
  cz = 0;
  const float x = 0.5f * (item.lo[0] + item.hi[0]), z = 0.5f * (item.lo[2] + item.hi[2]);
  const float half = 0.5f * std::max(item.hi[0] - item.lo[0], item.hi[2] - item.lo[2]);
  // Written so that NaN fails every test and stays apart, as do boxes turned inside out.
  if (!(half <= kReach) || !(std::fabs(x) <= kFar) || !(std::fabs(z) <= kFar)) return;
  for (int k = 0; k < 3; ++k)
    if (!(item.lo[k] <= item.hi[k])) return;
  cx = Cell(x);
  cz = Cell(z);
}

uint32_t& LooseGrid::HeadOf(int32_t cx, int32_t cz) {
  return cx == kApart ? apart_ : buckets_[Bucket(cx, cz)];
}

void LooseGrid::Link(uint32_t slot) {
  Item& item = items_[slot];
  uint32_t& head = HeadOf(item.cx, item.cz);
  item.prev = kNone;
  item.next = head;
  if (head != kNone) items_[head].prev = slot;
  head = slot;
}

void LooseGrid::Unlink(uint32_t slot) {
  Item& item = items_[slot];
  if (item.prev != kNone)
    items_[item.prev].next = item.next;
  else
    HeadOf(item.cx, item.cz) = item.next;
  if (item.next != kNone) items_[item.next].prev = item.prev;
  item.next = item.prev = kNone;
}

void LooseGrid::Grow() {
  // Twice as many buckets as boxes keeps the lists short; refiled in slot order, so the same
  // placements always give the same lists.
  size_t count = std::max(kFewestBuckets, buckets_.size());
  while (count < 2 * live_) count *= 2;
  if (count == buckets_.size()) return;
  buckets_.assign(count, kNone);
  apart_ = kNone;
  for (uint32_t slot = 0; slot < items_.size(); ++slot)
    if (items_[slot].proxy) Link(slot);
}

uint32_t LooseGrid::Add(const btBroadphaseProxy* proxy, const btVector3& lo, const btVector3& hi) {
  uint32_t slot = free_;
  if (slot != kNone) {
    free_ = items_[slot].next;
  } else {
    slot = static_cast<uint32_t>(items_.size());
    items_.emplace_back();
  }
  Item& item = items_[slot];
  item.proxy = proxy;
  for (int k = 0; k < 3; ++k) {
    item.lo[k] = lo[k];
    item.hi[k] = hi[k];
  }
  CellOf(item, item.cx, item.cz);
  ++live_;
  if (buckets_.size() < 2 * live_) {
    Grow();  // links every live item, this one too
    return slot;
  }
  Link(slot);
  return slot;
}

void LooseGrid::Move(uint32_t slot, const btVector3& lo, const btVector3& hi) {
  Item& item = items_[slot];
  for (int k = 0; k < 3; ++k) {
    item.lo[k] = lo[k];
    item.hi[k] = hi[k];
  }
  int32_t cx, cz;
  CellOf(item, cx, cz);
  if (cx == item.cx && cz == item.cz) return;
  Unlink(slot);
  item.cx = cx;
  item.cz = cz;
  Link(slot);
}

void LooseGrid::Remove(uint32_t slot) {
  Unlink(slot);
  Item& item = items_[slot];
  item.proxy = nullptr;
  item.next = free_;
  free_ = slot;
  --live_;
}

bool LooseGrid::CellsWithin(const btVector3& lo, const btVector3& hi, int32_t& x0, int32_t& x1,
                            int32_t& z0, int32_t& z1) const {
  x0 = z0 = 0;
  x1 = z1 = -1;
  const bool near = std::fabs(lo[0]) <= kFar && std::fabs(lo[2]) <= kFar &&
                    std::fabs(hi[0]) <= kFar && std::fabs(hi[2]) <= kFar;
  if (!near) return false;
  const float reach = kReach + kSlack;
  x0 = Cell(lo[0] - reach);
  x1 = Cell(hi[0] + reach);
  z0 = Cell(lo[2] - reach);
  z1 = Cell(hi[2] + reach);
  // A filed box that overlaps the query has its centre within reach of it, so in these cells;
  // an upside-down query with none between its ends meets none of them.
  if (x1 < x0 || z1 < z0) {
    x1 = x0 - 1;
    z1 = z0 - 1;
    return true;
  }
  const int64_t cells = (int64_t{x1} - x0 + 1) * (int64_t{z1} - z0 + 1);
  return cells <= static_cast<int64_t>(live_);
}

void LooseGrid::Query(const btVector3& lo, const btVector3& hi,
                      btBroadphaseAabbCallback& callback) const {
  ForOverlaps(lo, hi, [&](uint32_t slot) { callback.process(items_[slot].proxy); });
}

}  // namespace eng
