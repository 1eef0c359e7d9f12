#include "platform/ai/CrowdGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

void CrowdGrid::Begin(size_t count, float cell) {
  inverse_ = 1.0f / std::max(cell, 1e-3f);
  size_t buckets = 16;
  while (buckets < count * 2) buckets *= 2;
  mask_ = buckets - 1;
  entries_.resize(count);
  sorted_.resize(count);
  starts_.assign(buckets + 1, 0);
}

void CrowdGrid::Place(size_t i, const glm::vec3& position, const void* who) {
  Entry& e = entries_[i];
  e.position = position;
  e.who = who;
  e.x = CellOf(position.x);
  e.z = CellOf(position.z);
  ++starts_[Bucket(e.x, e.z) + 1];
}

void CrowdGrid::Finish() {
  for (size_t b = 1; b < starts_.size(); ++b) starts_[b] += starts_[b - 1];
  // Filled back to front so that each bucket keeps the members' order.
  for (size_t i = entries_.size(); i-- > 0;) {
    const Entry& e = entries_[i];
    sorted_[--starts_[Bucket(e.x, e.z) + 1]] = e;
  }
  // Each bucket's end moved down to its start; shift the table back to starts.
  std::rotate(starts_.begin(), starts_.begin() + 1, starts_.end());
  starts_.back() = static_cast<uint32_t>(entries_.size());
}

int32_t CrowdGrid::CellOf(float v) const {
  // Far-off or broken positions clamp into the outermost cells instead of overflowing.
  const float c = std::floor(v * inverse_);
  constexpr float kLimit = static_cast<float>(1 << 30);
  if (!(c > -kLimit)) return -(1 << 30);
  if (c > kLimit) return 1 << 30;
  return static_cast<int32_t>(c);
}

size_t CrowdGrid::Bucket(int32_t x, int32_t z) const {
  const uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(z) * 19349663u;
  return h & mask_;
}

}  // namespace eng
