// The screen UI's draw order: plain triangles move ahead of atlas ones only where they do not
// overlap, so every pixel is blended in the same order as before; the runs then cover the list
// with as few changes of program as that allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/render/gl/UiRunOrder.h"

namespace {

using eng::UiRun;
using eng::UiRunOrder;
using eng::UiVertex;

constexpr glm::vec2 kWhite{0.5f, 0.5f};

struct Box {
  float x0, y0, x1, y1;
  bool plain;
};

// Two triangles a box; its index rides in the red channel.
void AddQuad(std::vector<UiVertex>& out, const Box& b, int index) {
  const glm::vec2 uv = b.plain ? kWhite : glm::vec2(0.1f, 0.2f);
  const glm::vec4 c(static_cast<float>(index), 0, 0, 1);
  const UiVertex tl{{b.x0, b.y0, 0}, uv, c}, tr{{b.x1, b.y0, 0}, uv, c};
  const UiVertex bl{{b.x0, b.y1, 0}, uv, c}, br{{b.x1, b.y1, 0}, uv, c};
  out.insert(out.end(), {tl, tr, br, tl, br, bl});
}

// The boxes' indices in the order the ordered list draws them.
std::vector<int> Drawn(const std::vector<UiVertex>& v) {
  std::vector<int> order;
  for (size_t i = 0; i < v.size(); i += 6) order.push_back(static_cast<int>(v[i].color.r));
  return order;
}

std::string Runs(const std::vector<UiRun>& runs) {
  std::string s;
  for (const UiRun& r : runs) s += (r.plain ? "P" : "A") + std::to_string(r.count / 6) + " ";
  return s;
}

TEST(UiRunOrder, PlainBoxesGoAheadOfAtlasOnesOnlyWhereTheyDoNotOverlap) {
  struct Case {
    const char* what;
    std::vector<Box> boxes;  // one graphic each, in drawing order
    double leastPlain;
    std::vector<int> order;
    const char* runs;
    double atlasArea;
  };
  const Case cases[] = {
      {"a bar below a text goes ahead of it",
       {{0, 0, 100, 20, false}, {0, 30, 100, 40, true}},
       0,
       {1, 0},
       "P1 A1 ",
       2000},
      {"a fill over a ring stays between the ring and its icon",
       {{0, 0, 50, 50, false}, {10, 10, 40, 40, true}, {20, 20, 30, 30, false}},
       0,
       {0, 1, 2},
       "A1 P1 A1 ",
       2600},
      {"boxes that only touch share no pixel",
       {{0, 0, 10, 10, false}, {10, 0, 20, 10, true}, {0, 10, 10, 20, true}},
       0,
       {1, 2, 0},
       "P2 A1 ",
       100},
      {"plain boxes apart from the atlas ones between them join in one run",
       {{0, 0, 10, 10, true},
        {20, 0, 30, 10, false},
        {40, 0, 50, 10, true},
        {60, 0, 70, 10, false}},
       0,
       {0, 2, 1, 3},
       "P2 A2 ",
       200},
      {"a plain box over a plain one over an atlas one stays after both",
       {{0, 0, 10, 10, false}, {0, 0, 10, 10, true}, {5, 5, 15, 15, true}, {30, 0, 40, 9, true}},
       0,
       {3, 0, 1, 2},
       "P1 A1 P2 ",
       100},
      {"an atlas box over a plain one stays after it, one apart goes ahead",
       {{0, 0, 10, 10, true}, {5, 5, 15, 15, false}, {50, 50, 60, 60, false}},
       0,
       {0, 1, 2},
       "P1 A2 ",
       200},
      {"plain boxes too small for a program of their own are drawn with the atlas's",
       {{0, 0, 100, 20, false}, {0, 30, 100, 40, true}, {0, 0, 10, 10, true}},
       2500,
       {1, 0, 2},
       "A3 ",
       3100},
      {"a big plain box keeps its own program",
       {{0, 0, 100, 20, false}, {0, 30, 100, 80, true}},
       2500,
       {1, 0},
       "P1 A1 ",
       2000},
  };
  for (const Case& c : cases) {
    std::vector<UiVertex> v;
    std::vector<size_t> ends;
    for (size_t i = 0; i < c.boxes.size(); ++i) {
      AddQuad(v, c.boxes[i], static_cast<int>(i));
      ends.push_back(v.size());
    }
    UiRunOrder order;
    order.leastPlainRun = c.leastPlain;
    std::vector<UiRun> runs;
    const double atlasArea = order.Order(v, ends, kWhite, runs);
    EXPECT_EQ(Drawn(v), c.order) << c.what;
    EXPECT_EQ(Runs(runs), c.runs) << c.what;
    EXPECT_DOUBLE_EQ(atlasArea, c.atlasArea) << c.what;
  }
}

// Random layouts of graphics of one to three boxes, each of either kind: the ordered list holds
// every triangle once, any two whose bounds overlap keep their order, every plain run is plain
// throughout, and there are never more runs than kind changes in the list as given.
TEST(UiRunOrder, RandomLayoutsKeepEveryOverlappingPairInOrder) {
  std::mt19937 random(20261226);
  std::uniform_real_distribution<float> at(0.0f, 300.0f), size(1.0f, 120.0f);
  for (int trial = 0; trial < 300; ++trial) {
    std::vector<UiVertex> v;
    std::vector<size_t> ends;
    std::vector<Box> boxes;
    while (boxes.size() < 40) {
      const int parts = 1 + static_cast<int>(random() % 3);
      for (int p = 0; p < parts; ++p) {
        const float x = at(random), y = at(random);
        const Box b{x, y, x + size(random), y + size(random), random() % 2 == 0};
        AddQuad(v, b, static_cast<int>(boxes.size()));
        boxes.push_back(b);
      }
      ends.push_back(v.size());
    }
    int kindChanges = 1;
    for (size_t i = 1; i < boxes.size(); ++i) kindChanges += boxes[i].plain != boxes[i - 1].plain;

    UiRunOrder order;
    order.leastPlainRun = trial % 2 == 0 ? 0.0 : 5000.0;
    std::vector<UiRun> runs;
    order.Order(v, ends, kWhite, runs);
    ASSERT_EQ(v.size(), boxes.size() * 6);
    const std::vector<int> drawn = Drawn(v);
    std::vector<int> position(boxes.size(), -1);
    for (size_t i = 0; i < drawn.size(); ++i) {
      ASSERT_EQ(position[static_cast<size_t>(drawn[i])], -1) << "drawn twice";
      position[static_cast<size_t>(drawn[i])] = static_cast<int>(i);
      for (size_t k = 0; k < 6; ++k)
        ASSERT_EQ(static_cast<int>(v[i * 6 + k].color.r), drawn[i]) << "a box torn apart";
    }
    for (size_t a = 0; a < boxes.size(); ++a)
      for (size_t b = a + 1; b < boxes.size(); ++b) {
        const Box &p = boxes[a], &q = boxes[b];
        if (p.x0 < q.x1 && q.x0 < p.x1 && p.y0 < q.y1 && q.y0 < p.y1) {
          EXPECT_LT(position[a], position[b]) << "trial " << trial << ": " << a << " and " << b;
        }
      }
    size_t next = 0;
    for (const UiRun& r : runs) {
      EXPECT_EQ(r.first, next);
      next += r.count;
      for (size_t i = r.first; r.plain && i < r.first + r.count; ++i)
        EXPECT_EQ(v[i].uv, kWhite) << "an atlas triangle in a plain run";
    }
    EXPECT_EQ(next, v.size());
    EXPECT_LE(static_cast<int>(runs.size()), kindChanges);
  }
}

}  // namespace
