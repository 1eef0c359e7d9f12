// Orders the screen UI's triangles for drawing: each graphic's plain triangles (no atlas lookup)
// go ahead of atlas triangles they do not overlap, then the list is cut into runs of one program.
// Blending makes order matter only where triangles overlap, so the picture is the same.
#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace eng {

struct UiVertex {
  glm::vec3 position;
  glm::vec2 uv;
  glm::vec4 color;
};

// Consecutive triangles of one vertex list that take the same program.
struct UiRun {
  size_t first = 0, count = 0;  // vertices
  bool plain = false;           // none of them samples the atlas: plain colour
};

class UiRunOrder {
 public:
  // Reorders `vertices` (triangles, in drawing order; `ends` are where each graphic's vertices
  // end, ascending, the last the list's size) and cuts them into `runs`. A triangle is plain
  // when all three corners sample `whiteUv`. Returns the area drawn with the atlas program, in
  // the list's units squared.
  double Order(std::vector<UiVertex>& vertices, const std::vector<size_t>& ends, glm::vec2 whiteUv,
               std::vector<UiRun>& runs);

  // The least area of plain triangles drawn with a program of their own: under a software
  // rasteriser a change of program costs the driver's main thread about as much as its worker
  // threads spend looking the atlas up for some 100k pixels, and the main thread is the one
  // the frame waits for. Smaller plain batches are drawn with the atlas program (the white
  // block gives the same colour). Pixels.
  double leastPlainRun = 100000.0;
  // Off, the list keeps its order and is only cut into runs (to measure what moving saves).
  bool hoist = true;

 private:
  // Consecutive triangles of one graphic and one kind, with their bounds.
  struct Piece {
    size_t first, count;
    bool plain;
    glm::vec2 min, max;
    double area;
    int batch;
    int nextInBatch;  // the batch's next piece drawn before this one, or -1
  };
  // Batches alternate plain (even) and atlas (odd); a piece goes to the first batch of its
  // kind after every batch holding a piece it overlaps that is drawn before it.
  struct Batch {
    glm::vec2 min, max;
    int last;  // the batch's latest piece, or -1
    size_t vertices;
    double area;
  };

  std::vector<Piece> pieces_;
  std::vector<Batch> batches_;
  std::vector<size_t> starts_;
  std::vector<UiVertex> ordered_;
};

}  // namespace eng
