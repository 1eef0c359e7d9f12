// The crowd's pair grid reports every box a query overlaps exactly once, as a pass over all of
// them would: on cell borders, for boxes wider than a cell, far off or broken, for queries wider
// than the whole set; and refiling the same boxes packed or spread allocates nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/counting_allocator.h"
#include "platform/physics/bullet/PairGrid.h"

namespace {

using Box = eng::PairGrid::Box;

Box At(float x, float z, float w, float d, float y = 0.0f, float h = 2.0f) {
  return {{x, y, z}, {x + w, y + h, z + d}};
}

float Next(uint32_t& seed) {
  seed = seed * 1664525u + 1013904223u;
  return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
}

// Boxes mostly a character's size, a few giants, scattered over `span` metres.
std::vector<Box> Scatter(size_t n, float span, uint32_t seed) {
  std::vector<Box> out;
  for (size_t i = 0; i < n; ++i) {
    const float w = i % 37 == 5 ? 6.0f + 8.0f * Next(seed) : 0.2f + 1.3f * Next(seed);
    const float x = span * Next(seed) - span / 2, z = span * Next(seed) - span / 2;
    out.push_back(At(x, z, w, w * (0.5f + Next(seed)), 3.0f * Next(seed)));
  }
  return out;
}

// What the grid reports for `q`, each box by the times it was reported, against the pass.
void ExpectSameAsAPass(const eng::PairGrid& grid, const std::vector<Box>& boxes, const Box& q,
                       const std::string& what) {
  std::vector<int> times(boxes.size(), 0);
  grid.ForOverlaps(q, [&](uint32_t i) { ++times[i]; });
  for (size_t i = 0; i < boxes.size(); ++i)
    EXPECT_EQ(times[i], eng::PairGrid::Overlap(boxes[i], q) ? 1 : 0) << what << ", box " << i;
}

TEST(PairGrid, ReportsWhatAPassOverEveryBoxReports) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  // Unit boxes make the cells 1.5 m wide, so multiples of 1.5 lie on cell borders.
  constexpr float c = 1.5f;
  const std::vector<Box> boxes = {
      At(c, c, 1, 1),                      // its low faces on the borders
      At(2 * c - 0.5f, c, 1, 1),           // across a border in x
      At(-2 * c, -2 * c, c, c),            // exactly one negative cell
      At(4, -2, 1, 1, 5),                  // above the rest: only y keeps it apart
      At(-6, 2, 9, 0.5f),                  // wider than four cells: tried by every query
      At(1e9f, 1e9f, 1, 1),                // far off: into the edge cell
      At(3 * c, 3 * c, 1, 1),              // on a corner of four cells
      {{kNaN, 0, kNaN}, {kNaN, 2, kNaN}},  // broken: overlaps nothing
  };
  eng::PairGrid grid;
  grid.Rebuild(boxes.size(), [&](size_t i) { return boxes[i]; });
  EXPECT_FLOAT_EQ(grid.cell(), c) << "the giant and the far box coarsen nothing";
  const struct {
    const char* what;
    Box q;
  } queries[] = {
      {"a face touching a face", At(c + 1, c, 0.5f, 0.5f)},
      {"inside one cell", At(c + 0.2f, c + 0.2f, 0.1f, 0.1f)},
      {"over a corner of four cells", At(c - 0.5f, c - 0.5f, 3, 3)},
      {"on the cell corner the box is on", At(3 * c, 3 * c, 0, 0)},
      {"a whole negative cell", At(-2 * c, -2 * c, c, c)},
      {"below the raised box", At(4, -2, 1, 1, 0, 1)},
      {"touching the raised box's floor", At(4, -2, 1, 1, 3, 2)},
      {"crossing the giant only", At(-5, 2.2f, 0.2f, 0.2f)},
      {"wider than the whole set", At(-20, -20, 40, 40, -10, 40)},
      {"beyond the set's extent", At(30, 30, 2, 2)},
      {"at the far box", At(1e9f - 0.5f, 1e9f - 0.5f, 1, 1)},
      {"a point query", {{3, 1, 1}, {3, 1, 1}}},
  };
  for (const auto& q : queries) ExpectSameAsAPass(grid, boxes, q.q, q.what);
}

TEST(PairGrid, ACrowdOfManySizesMatchesAPassAtAnyDensity) {
  for (const float span : {6.0f, 40.0f, 400.0f}) {
    const std::vector<Box> boxes = Scatter(300, span, 7u);
    eng::PairGrid grid;
    grid.Rebuild(boxes.size(), [&](size_t i) { return boxes[i]; });
    for (const Box& q : Scatter(200, span * 1.2f, 99u))
      ExpectSameAsAPass(grid, boxes, q, "span " + std::to_string(span));
  }
}

TEST(PairGrid, RefilingPackedOrSpreadAllocatesNothing) {
  const std::vector<Box> spread = Scatter(500, 80.0f, 5u);
  std::vector<Box> packed;
  for (size_t i = 0; i < spread.size(); ++i)  // every box on a cell corner, all in one place
    packed.push_back(At(0.5f * static_cast<float>(i % 3), 0.5f, 1, 1));
  eng::PairGrid grid;
  grid.Reserve(spread.size());
  size_t found = 0;
  counting_allocator::Start();
  const std::vector<Box>* sets[] = {&spread, &packed, &spread};
  for (const std::vector<Box>* set : sets) {
    grid.Rebuild(set->size(), [&](size_t i) { return (*set)[i]; });
    grid.ForOverlaps(At(0, 0, 2, 2), [&](uint32_t) { ++found; });
  }
  EXPECT_EQ(counting_allocator::Stop(), 0);
  EXPECT_GT(found, spread.size()) << "the packed set met the query";
}

}  // namespace
