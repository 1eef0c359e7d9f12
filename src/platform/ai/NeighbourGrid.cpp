#include "platform/ai/NeighbourGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

void NeighbourGrid::Begin(size_t count, float cell) {
  inverse_ = 1.0f / std::max(cell, 1e-3f);
  size_t buckets = 16;
  while (buckets < count * 2) buckets *= 2;
  mask_ = buckets - 1;
  entries_.resize(count);
  sorted_.resize(count);
  where_.resize(count);
  starts_.assign(buckets + 1, 0);
}

void NeighbourGrid::Place(size_t i, const glm::vec3& position, const void* who, bool marked) {
  Entry& e = entries_[i];
  e.position = position;
  e.marked = marked;
  e.who = who;
  e.x = CellOf(position.x);
  e.z = CellOf(position.z);
  ++starts_[Bucket(e.x, e.z) + 1];
}

void NeighbourGrid::Finish() {
  for (size_t b = 1; b < starts_.size(); ++b) starts_[b] += starts_[b - 1];
  // Filled back to front so that each bucket keeps the members' order.
  for (size_t i = entries_.size(); i-- > 0;) {
    const Entry& e = entries_[i];
    where_[i] = --starts_[Bucket(e.x, e.z) + 1];
    sorted_[where_[i]] = e;
  }
  // Each bucket's end moved down to its start; shift the table back to starts.
  std::rotate(starts_.begin(), starts_.begin() + 1, starts_.end());
  starts_.back() = static_cast<uint32_t>(entries_.size());
}

void NeighbourGrid::SetMark(size_t i, bool marked) {
  if (i >= entries_.size()) return;
  entries_[i].marked = marked;
  sorted_[where_[i]].marked = marked;
}

int32_t NeighbourGrid::CellOf(float v) const {
  // Far-off or broken positions clamp into the outermost cells instead of overflowing.
  const float c = std::floor(v * inverse_);
  constexpr float kLimit = static_cast<float>(1 << 30);
  if (!(c > -kLimit)) return -(1 << 30);
  if (c > kLimit) return 1 << 30;
  return static_cast<int32_t>(c);
}

size_t NeighbourGrid::Bucket(int32_t x, int32_t z) const {
  // Linear in x, so that a row's neighbouring cells take neighbouring buckets.
  const uint32_t h = static_cast<uint32_t>(z) * 73856093u + static_cast<uint32_t>(x);
  return h & mask_;
}

NeighbourGrid::Reach NeighbourGrid::ReachOf(const glm::vec3& at, int32_t cx, int32_t cz,
                                            float radius) const {
  Reach r;
  if (!(radius < std::numeric_limits<float>::max())) return r;
  // Far out, a float's steps grow to a sizeable share of a cell: skip nothing there, nor for a
  // point clamped into an outer cell or a broken one.
  constexpr int32_t kExact = 4096;
  if (cx < -kExact || cx > kExact || cz < -kExact || cz > kExact) return r;
  const float fx = at.x * inverse_ - static_cast<float>(cx);
  const float fz = at.z * inverse_ - static_cast<float>(cz);
  if (!(fx >= 0.0f && fx <= 1.0f && fz >= 0.0f && fz <= 1.0f)) return r;
  r.gapX[0] = fx;
  r.gapX[2] = 1.0f - fx;
  r.gapZ[0] = fz;
  r.gapZ[2] = 1.0f - fz;
  // A little slack, so that rounding in the cell's bounds never leaves out a member at the
  // radius's very edge.
  const float cells = radius * inverse_;
  r.limit2 = cells * cells * 1.001f + 0.01f;
  return r;
}

}  // namespace eng
