/*
 * Sorts frame costs by the parity of the turn, then compares medians. Start rewinds the counters,
 * Add advances them one frame per call, and the call completing the last turn sets the verdict.
 */
#include "platform/render/ScaleProbe.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

float Median(float* v, int n) {
  if (n == 0) return 0.0f;
  // Reorders v; an even n gives the upper middle value.
  std::nth_element(v, v + n / 2, v + n);
  return v[n / 2];
}

}  // namespace

void ScaleProbe::Start(float scaled) {
  scaled_ = scaled;
  turn_ = 0;
  frame_ = 0;
  counted_[0] = counted_[1] = 0;
  verdict_ = Verdict::Unknown;
  pickedCost_ = 0.0f;
}

void ScaleProbe::Add(float seconds) {
  if (!running()) return;
  const int size = turn_ % 2;
  // Skipped frames still advance the turn, so each size stores at most 3 * 7 = 21 costs, the
  // array's length.
  if (frame_ >= kSettle && seconds > 0.0f && std::isfinite(seconds))
    costs_[size][static_cast<size_t>(counted_[size]++)] = seconds;
  if (++frame_ < kBlock) return;
  frame_ = 0;
  if (++turn_ < kTurns) return;
  const float scaled = Median(costs_[0].data(), counted_[0]);
  const float full = Median(costs_[1].data(), counted_[1]);
  // Without a figure for either size nothing is known: the scaled size, the one asked for, holds.
  const bool fullWins = scaled > 0.0f && full > 0.0f && full < scaled * kMargin;
  verdict_ = fullWins ? Verdict::Full : Verdict::Scaled;
  pickedCost_ = fullWins ? full : scaled;
}

}  // namespace eng
