#include "platform/physics/bullet/RunGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {

// Taken beyond the reach by every query: a centre's rounding must not put a touching box one
// cell further than the query reaches. Within kFar a float's steps stay far below it.
constexpr float kSlack = 0.05f;  // metres
constexpr uint32_t kApart = 0xffffffffu;

}  // namespace

void RunGrid::Add(const btVector3& lo, const btVector3& hi, uint32_t slot, bool mark) {
  Box b;
  for (int k = 0; k < 3; ++k) {
    b.lo[k] = lo[k];
    b.hi[k] = hi[k];
  }
  b.slot = slot;
  b.mark = mark;
  boxes_.push_back(b);
}

void RunGrid::File() {
  // Room for as many boxes as were ever added, so that a crowd spreading out or a box leaving
  // the cells allocates nothing once the largest crowd has been filed.
  const size_t room = boxes_.capacity();
  if (cellOf_.capacity() < room) cellOf_.reserve(room);
  if (apart_.capacity() < room) apart_.reserve(room);
  if (filed_.capacity() < room) filed_.reserve(room);
  if (starts_.capacity() < 4 * room + 65) starts_.reserve(4 * room + 65);
  cellOf_.resize(boxes_.size());
  apart_.clear();
  filed_.clear();
  reachX_ = reachZ_ = 0.0f;
  constexpr float kInf = std::numeric_limits<float>::infinity();
  float minX = kInf, maxX = -kInf, minZ = kInf, maxZ = -kInf;
  size_t count = 0;
  for (size_t i = 0; i < boxes_.size(); ++i) {
    const Box& b = boxes_[i];
    const float x = 0.5f * (b.lo[0] + b.hi[0]), z = 0.5f * (b.lo[2] + b.hi[2]);
    const float hx = 0.5f * (b.hi[0] - b.lo[0]), hz = 0.5f * (b.hi[2] - b.lo[2]);
    // Written so that NaN fails every test and stays apart, as do boxes turned inside out.
    const bool filed = b.lo[0] <= b.hi[0] && b.lo[1] <= b.hi[1] && b.lo[2] <= b.hi[2] &&
                       hx <= kWidest && hz <= kWidest && std::fabs(x) <= kFar &&
                       std::fabs(z) <= kFar;
    if (!filed) {
      cellOf_[i] = kApart;
      apart_.push_back(static_cast<uint32_t>(i));
      continue;
    }
    cellOf_[i] = 0;  // filed: its cell comes below
    reachX_ = std::max(reachX_, hx);
    reachZ_ = std::max(reachZ_, hz);
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minZ = std::min(minZ, z);
    maxZ = std::max(maxZ, z);
    ++count;
  }
  columns_ = rows_ = 0;
  if (count == 0) return;
  // The finest cells whose table stays within a few entries a box: a crowd spread far and
  // thin takes coarser cells instead of a table that grows with the ground it covers.
  auto cell = [this](float v) { return static_cast<int32_t>(std::floor(v * inverse_)); };
  const int64_t most = 4 * static_cast<int64_t>(count) + 64;
  for (float size = kCell;; size *= 2.0f) {
    inverse_ = 1.0f / size;
    cellX_ = cell(minX);
    cellZ_ = cell(minZ);
    columns_ = cell(maxX) - cellX_ + 1;
    rows_ = cell(maxZ) - cellZ_ + 1;
    if (int64_t{columns_} * rows_ <= most) break;
  }
  // A counting sort: the count of each cell, summed into where each cell's run ends, then the
  // boxes placed from the back, which leaves each run in the order the boxes were added and
  // each entry at its run's start.
  const size_t cells = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);
  starts_.assign(cells + 1, 0);
  for (size_t i = 0; i < boxes_.size(); ++i) {
    if (cellOf_[i] == kApart) continue;
    const Box& b = boxes_[i];
    const int32_t cx = cell(0.5f * (b.lo[0] + b.hi[0])) - cellX_;
    const int32_t cz = cell(0.5f * (b.lo[2] + b.hi[2])) - cellZ_;
    cellOf_[i] = static_cast<uint32_t>(cz * columns_ + cx);
    ++starts_[cellOf_[i]];
  }
  for (size_t c = 1; c <= cells; ++c) starts_[c] += starts_[c - 1];
  filed_.resize(count);
  for (size_t i = boxes_.size(); i-- > 0;)
    if (cellOf_[i] != kApart) filed_[--starts_[cellOf_[i]]] = boxes_[i];
}

bool RunGrid::CellsWithin(const btVector3& lo, const btVector3& hi, int32_t& x0, int32_t& x1,
                          int32_t& z0, int32_t& z1) const {
  x0 = z0 = 0;
  x1 = z1 = -1;
  for (int k = 0; k < 3; ++k)
    if (std::isnan(lo[k]) || std::isnan(hi[k])) return true;
  for (int k = 0; k < 3; ++k)
    if (!(lo[k] <= hi[k])) return false;
  // A filed box that overlaps the query has its centre within the reach of it, so in these
  // cells. Clamped as floats, so that a query far off or infinite converts safely.
  const float fx0 = std::floor((lo[0] - reachX_ - kSlack) * inverse_) - static_cast<float>(cellX_);
  const float fx1 = std::floor((hi[0] + reachX_ + kSlack) * inverse_) - static_cast<float>(cellX_);
  const float fz0 = std::floor((lo[2] - reachZ_ - kSlack) * inverse_) - static_cast<float>(cellZ_);
  const float fz1 = std::floor((hi[2] + reachZ_ + kSlack) * inverse_) - static_cast<float>(cellZ_);
  const float lastX = static_cast<float>(columns_ - 1), lastZ = static_cast<float>(rows_ - 1);
  if (fx1 < 0.0f || fz1 < 0.0f || fx0 > lastX || fz0 > lastZ) return true;
  x0 = static_cast<int32_t>(std::max(fx0, 0.0f));
  x1 = static_cast<int32_t>(std::min(fx1, lastX));
  z0 = static_cast<int32_t>(std::max(fz0, 0.0f));
  z1 = static_cast<int32_t>(std::min(fz1, lastZ));
  return true;
}

}  // namespace eng
