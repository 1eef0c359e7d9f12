#include "platform/render/gl/UiRunOrder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/common.hpp>

namespace eng {
namespace {

// Strictly: rects that only touch share no pixel, as the rasteriser gives the pixels on an edge
// to one side only.
bool Overlap(glm::vec2 aMin, glm::vec2 aMax, glm::vec2 bMin, glm::vec2 bMax) {
  return aMin.x < bMax.x && bMin.x < aMax.x && aMin.y < bMax.y && bMin.y < aMax.y;
}

}  // namespace

double UiRunOrder::Order(std::vector<UiVertex>& vertices, const std::vector<size_t>& ends,
                         glm::vec2 white, std::vector<UiRun>& runs) {
  runs.clear();
  pieces_.clear();
  batches_.clear();
  size_t begin = 0;
  for (const size_t end : ends) {
    for (size_t i = begin; i + 3 <= std::min(end, vertices.size()); i += 3) {
      const UiVertex* t = &vertices[i];
      // The white block's coverage is whole: a triangle sampling only it is plain colour.
      const bool plain = t[0].uv == white && t[1].uv == white && t[2].uv == white;
      const glm::vec2 a(t[0].position), b(t[1].position), c(t[2].position);
      const double area =
          std::abs(static_cast<double>((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x))) *
          0.5;
      if (i == begin || pieces_.back().plain != plain)
        pieces_.push_back({i, 0, plain, glm::min(a, b), glm::max(a, b), 0.0, 0, -1});
      Piece& p = pieces_.back();
      p.count += 3;
      p.min = glm::min(glm::min(p.min, glm::min(a, b)), c);
      p.max = glm::max(glm::max(p.max, glm::max(a, b)), c);
      p.area += area;
    }
    begin = std::max(begin, end);
  }

  constexpr float kFar = std::numeric_limits<float>::max();
  for (int k = 0; k < static_cast<int>(pieces_.size()); ++k) {
    Piece& p = pieces_[static_cast<size_t>(k)];
    // A batch of the other kind must be drawn whole before the piece, one of its own kind may
    // take it. From the top batch down the bound only falls, so the first overlap settles it.
    int least = hoist ? 0 : std::max(static_cast<int>(batches_.size()) - 1, 0);
    for (int b = static_cast<int>(batches_.size()) - 1; hoist && b >= 0; --b) {
      const int bound = b + ((b % 2 == 0) != p.plain ? 1 : 0);
      if (bound <= least) break;
      const Batch& batch = batches_[static_cast<size_t>(b)];
      if (!Overlap(p.min, p.max, batch.min, batch.max)) continue;
      for (int q = batch.last; q >= 0; q = pieces_[static_cast<size_t>(q)].nextInBatch) {
        const Piece& other = pieces_[static_cast<size_t>(q)];
        if (Overlap(p.min, p.max, other.min, other.max)) {
          least = bound;
          break;
        }
      }
    }
    const int target = least + ((least % 2 == 0) != p.plain ? 1 : 0);
    while (static_cast<int>(batches_.size()) <= target)
      batches_.push_back({glm::vec2(kFar), glm::vec2(-kFar), -1, 0, 0.0});
    Batch& batch = batches_[static_cast<size_t>(target)];
    p.batch = target;
    p.nextInBatch = batch.last;
    batch.last = k;
    batch.min = glm::min(batch.min, p.min);
    batch.max = glm::max(batch.max, p.max);
    batch.vertices += p.count;
    batch.area += p.area;
  }

  // Batch by batch, each in the list's order.
  starts_.resize(batches_.size());
  size_t total = 0;
  for (size_t b = 0; b < batches_.size(); ++b) {
    starts_[b] = total;
    total += batches_[b].vertices;
  }
  ordered_.resize(total);
  for (const Piece& p : pieces_) {
    size_t& at = starts_[static_cast<size_t>(p.batch)];
    std::copy_n(vertices.begin() + static_cast<std::ptrdiff_t>(p.first), p.count,
                ordered_.begin() + static_cast<std::ptrdiff_t>(at));
    at += p.count;
  }
  vertices.swap(ordered_);

  double atlasArea = 0.0;
  size_t first = 0;
  for (size_t b = 0; b < batches_.size(); ++b) {
    const Batch& batch = batches_[b];
    if (batch.vertices == 0) continue;
    const bool plain = b % 2 == 0 && batch.area >= leastPlainRun;
    if (!plain) atlasArea += batch.area;
    if (!runs.empty() && runs.back().plain == plain)
      runs.back().count += batch.vertices;
    else
      runs.push_back({first, batch.vertices, plain});
    first += batch.vertices;
  }
  return atlasArea;
}

}  // namespace eng
