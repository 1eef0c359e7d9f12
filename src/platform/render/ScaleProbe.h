// Finds out whether drawing the 3D scene below the window's size saves anything on this device:
// a phone's GPU saves the fill, while a software rasteriser pays more for stretching the scene
// onto the window (and for the extra pass) than the smaller scene saves. Frames at the scaled
// size and at full size take turns in short blocks, so both see the same load on the machine,
// and full size wins only by a clear margin.
#pragma once

#include <array>

namespace eng {

class ScaleProbe {
 public:
  enum class Verdict { Unknown, Scaled, Full };

  static constexpr int kBlock = 10;        // frames in a turn at one size
  static constexpr int kSettle = 3;        // first frames of a turn not counted: a new target
  static constexpr int kTurns = 6;         // turns in one probe, taking sizes in turn
  static constexpr float kMargin = 0.95f;  // full size must cost under this share of scaled

  // Starts a probe of the scene at `scaled` against full size (1); the verdict so far is
  // forgotten.
  void Start(float scaled);
  bool running() const { return turn_ < kTurns; }
  // The scale the next frame is to be drawn at while running.
  float scale() const { return turn_ % 2 == 0 ? scaled_ : 1.0f; }
  float scaledScale() const { return scaled_; }  // the scaled size under test
  // The render cost, in seconds, of a frame drawn at scale() while running. Ends the probe
  // after its last turn with a verdict. Broken times are left out.
  void Add(float seconds);
  // Ends a running probe without a verdict.
  void Stop() { turn_ = kTurns; }

  Verdict verdict() const { return verdict_; }
  // The median cost of the size the verdict picked, seconds (0 before one).
  float pickedCost() const { return pickedCost_; }

 private:
  float scaled_ = 1.0f;
  int turn_ = kTurns;  // not running
  int frame_ = 0;      // in the current turn
  // Counted frames' costs at the scaled size [0] and at full size [1]; fixed, so a probe does
  // not allocate in the frame loop.
  std::array<float, kTurns / 2 * (kBlock - kSettle)> costs_[2]{};
  int counted_[2] = {0, 0};
  Verdict verdict_ = Verdict::Unknown;
  float pickedCost_ = 0.0f;
};

}  // namespace eng
