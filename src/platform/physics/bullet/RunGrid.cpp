#include "platform/physics/bullet/RunGrid.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Taken beyond the reach by every query: a centre's rounding must not put a touching box one
// cell further than the query reaches. Within kFar a float's steps stay far below it.
constexpr float kSlack = 0.05f;  // metres
constexpr uint32_t kApart = 0xffffffffu;

// floor(v) for |v| below 2^31, without a library call.
int32_t Floor(float v) {
  const auto i = static_cast<int32_t>(v);
  return i - (static_cast<float>(i) > v ? 1 : 0);
}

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
  if (finest_.capacity() < room) finest_.reserve(room);
  if (apart_.capacity() < room) apart_.reserve(room);
  if (filed_.capacity() < room) filed_.reserve(room);
  if (starts_.capacity() < 4 * room + 65) starts_.reserve(4 * room + 65);
  cellOf_.resize(boxes_.size());
  finest_.resize(boxes_.size());
  apart_.clear();
  filed_.clear();
  reachX_ = reachZ_ = 0.0f;
  int32_t x0 = INT32_MAX, x1 = INT32_MIN, z0 = INT32_MAX, z1 = INT32_MIN;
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
    Cell& c = finest_[i];
    c.x = Floor(x * (1.0f / kCell));
    c.z = Floor(z * (1.0f / kCell));
    reachX_ = std::max(reachX_, hx);
    reachZ_ = std::max(reachZ_, hz);
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    z0 = std::min(z0, c.z);
    z1 = std::max(z1, c.z);
    ++count;
  }
  columns_ = rows_ = 0;
  if (count == 0) return;
  // The finest cells whose table stays within a few entries a box: a crowd spread far and
  // thin takes coarser cells instead of a table that grows with the ground it covers. A cell
  // twice as wide is the finer one's number halved, rounded down.
  const int64_t most = 4 * static_cast<int64_t>(count) + 64;
  int coarser = 0;
  for (;; ++coarser) {
    cellX_ = x0 >> coarser;
    cellZ_ = z0 >> coarser;
    columns_ = (x1 >> coarser) - cellX_ + 1;
    rows_ = (z1 >> coarser) - cellZ_ + 1;
    if (int64_t{columns_} * rows_ <= most) break;
  }
  inverse_ = std::ldexp(1.0f / kCell, -coarser);
  // A counting sort: the count of each cell, summed into where each cell's run ends, then the
  // boxes placed from the back, which leaves each run in the order the boxes were added and
  // each entry at its run's start.
  const size_t cells = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);
  starts_.assign(cells + 1, 0);
  for (size_t i = 0; i < boxes_.size(); ++i) {
    if (cellOf_[i] == kApart) continue;
    const int32_t cx = (finest_[i].x >> coarser) - cellX_;
    const int32_t cz = (finest_[i].z >> coarser) - cellZ_;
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
  // cells. Clamped as floats to one cell beyond the table, so that a query far off or
  // infinite converts safely.
  auto cell = [this](float v, int32_t first, int32_t count) {
    const float clamped =
        std::clamp(v * inverse_, static_cast<float>(first - 1), static_cast<float>(first + count));
    return Floor(clamped) - first;
  };
  x0 = cell(lo[0] - reachX_ - kSlack, cellX_, columns_);
  x1 = cell(hi[0] + reachX_ + kSlack, cellX_, columns_);
  z0 = cell(lo[2] - reachZ_ - kSlack, cellZ_, rows_);
  z1 = cell(hi[2] + reachZ_ + kSlack, cellZ_, rows_);
  if (x1 < 0 || z1 < 0 || x0 >= columns_ || z0 >= rows_) {
    x0 = z0 = 0;
    x1 = z1 = -1;
    return true;
  }
  x0 = std::max(x0, 0);
  x1 = std::min(x1, columns_ - 1);
  z0 = std::max(z0, 0);
  z1 = std::min(z1, rows_ - 1);
  return true;
}

}  // namespace eng
