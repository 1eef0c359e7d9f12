#include "platform/physics/bullet/PairGrid.h"

#include <cmath>

namespace eng {

namespace {

constexpr size_t kFewestCells = 256;

size_t MostCells(size_t count, size_t perBox) {
  return std::max(kFewestCells, count * perBox);
}

// The value a share `q` of the way through `v`, reordering it.
float Quantile(std::vector<float>& v, double q) {
  auto at = v.begin() + static_cast<std::ptrdiff_t>(q * static_cast<double>(v.size() - 1));
  std::nth_element(v.begin(), at, v.end());
  return *at;
}

}  // namespace

void PairGrid::Reserve(size_t count) {
  // Boxes no wider than a cell lie in at most four cells wherever they stand. Twice as much as
  // asked when it grows: a crowd built one member at a time grows it rarely.
  if (filed_.capacity() >= count && entries_.capacity() >= 4 * count) return;
  filed_.reserve(2 * count);
  widths_.reserve(2 * count);
  xs_.reserve(2 * count);
  zs_.reserve(2 * count);
  apart_.reserve(2 * count);
  entries_.reserve(8 * count);
  sorted_.reserve(8 * count);
  starts_.reserve(MostCells(2 * count, kCellsPerBox) + 1);
}

void PairGrid::Begin(size_t count) {
  Reserve(count);
  widths_.clear();
  xs_.clear();
  zs_.clear();
  filed_.resize(count);
  apart_.clear();
  entries_.clear();
}

void PairGrid::Measure(const Box& b) {
  // Broken (NaN) boxes are left out of the widths and the extent; they fall into the edge
  // cells and overlap nothing.
  const float w = std::max(b.hi.x - b.lo.x, b.hi.z - b.lo.z);
  if (w >= 0.0f) widths_.push_back(w);
  const float x = 0.5f * (b.lo.x + b.hi.x), z = 0.5f * (b.lo.z + b.hi.z);
  if (std::isfinite(x) && std::isfinite(z)) {
    xs_.push_back(x);
    zs_.push_back(z);
  }
}

void PairGrid::Size() {
  // Half as wide again as the middle box: a crowd of one size then lies in at most four cells
  // a box, and a few giants among it do not coarsen the cells for all.
  const float middle = widths_.empty() ? 0.0f : Quantile(widths_, 0.5);
  cell_ = std::clamp(kCellPerMiddle * middle, kSmallestCell, kLargestCell);
  // The cells cover where all but the outermost few stand; those few are kept apart, so one
  // straggler far off neither stretches the table nor coarsens it.
  if (xs_.empty()) {
    lo_ = hi_ = glm::vec3(0.0f);
  } else {
    lo_ = glm::vec3(Quantile(xs_, kOutliers), 0.0f, Quantile(zs_, kOutliers));
    hi_ = glm::vec3(Quantile(xs_, 1.0 - kOutliers), 0.0f, Quantile(zs_, 1.0 - kOutliers));
    lo_ -= glm::vec3(cell_);
    hi_ += glm::vec3(cell_);
  }
  // A set spread thin over a wide area gets coarser cells rather than a table of empty ones.
  const double width = static_cast<double>(hi_.x) - lo_.x;
  const double depth = static_cast<double>(hi_.z) - lo_.z;
  const double most = static_cast<double>(MostCells(filed_.size(), kCellsPerBox));
  auto cells = [&](double cell) { return (width / cell + 1.0) * (depth / cell + 1.0); };
  double cell = cell_;
  if (cells(cell) > most) cell = std::max(cell, std::sqrt(width * depth / most) + 1e-3);
  while (cells(cell) > most) cell *= 1.25;
  cell_ = static_cast<float>(cell);
  inverse_ = 1.0f / cell_;
  columns_ = static_cast<int32_t>(width / cell) + 1;
  rows_ = static_cast<int32_t>(depth / cell) + 1;
}

void PairGrid::Place(uint32_t i, const Box& b) {
  Filed& f = filed_[i];
  f.box = b;
  f.id = i;
  f.x0 = f.x = CellX(b.lo.x);
  f.z0 = CellZ(b.lo.z);
  const int32_t x1 = CellX(b.hi.x), z1 = CellZ(b.hi.z);
  const float x = 0.5f * (b.lo.x + b.hi.x), z = 0.5f * (b.lo.z + b.hi.z);
  const bool outside = !(x >= lo_.x && x <= hi_.x && z >= lo_.z && z <= hi_.z);
  if (x1 - f.x0 >= kMostCells || z1 - f.z0 >= kMostCells || (outside && !std::isnan(x + z))) {
    apart_.push_back(i);
    return;
  }
  for (int32_t row = f.z0; row <= z1; ++row)
    for (int32_t column = f.x0; column <= x1; ++column) {
      entries_.push_back(f);
      entries_.back().x = column;
      // The row rides in z0's place until the sort, which puts the first cell's row back.
      entries_.back().z0 = row;
    }
}

void PairGrid::Finish() {
  const size_t columns = static_cast<size_t>(columns_);
  const size_t cells = columns * static_cast<size_t>(rows_);
  starts_.assign(cells + 1, 0);
  sorted_.resize(entries_.size());
  auto cellOf = [columns](const Filed& e) {
    return static_cast<size_t>(e.z0) * columns + static_cast<size_t>(e.x);
  };
  for (const Filed& e : entries_) ++starts_[cellOf(e) + 1];
  for (size_t c = 1; c < starts_.size(); ++c) starts_[c] += starts_[c - 1];
  // Filled back to front so that each cell keeps the filing order.
  for (size_t k = entries_.size(); k-- > 0;) {
    const Filed& e = entries_[k];
    Filed& to = sorted_[--starts_[cellOf(e) + 1]];
    to = e;
    to.z0 = filed_[e.id].z0;
  }
  // Each cell's end moved down to its start; shift the table back to starts.
  std::rotate(starts_.begin(), starts_.begin() + 1, starts_.end());
  starts_.back() = static_cast<uint32_t>(entries_.size());
}

int32_t PairGrid::Clamp(float c, int32_t n) {
  // NaN and far-off values clamp into the edge cells.
  if (!(c >= 0.0f)) return 0;
  if (c >= static_cast<float>(n - 1)) return n - 1;
  return static_cast<int32_t>(c);
}

}  // namespace eng
