#include "platform/render/ResolutionGovernor.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr float kSmoothing = 0.1f;  // weight of the newest frame in the average
constexpr float kOver = 1.15f;      // of the budget: running over, step down
constexpr float kWithin = 1.05f;    // of the budget: keeping to it, a step up may follow
constexpr float kDownStep = 0.1f;
constexpr float kUpStep = 0.05f;
constexpr int kSettle = 12;         // frames skipped after a change of size: not yet typical
constexpr int kSamples = 8;         // frames in the average before it decides anything
constexpr int kFirstHold = 120;     // frames within budget before a step up (2 s at 60)
constexpr int kLongestHold = 3600;  // the longest wait after failed steps up (60 s at 60)
constexpr int kFailedWithin = 300;  // frames: a step down this soon after a step up failed it
constexpr int kProbeAfter = 30;     // reported frames after a new ceiling: past a scene's start
constexpr int kReprobe = 7200;      // reported frames between probes while drawn whole (2 min)
constexpr int kDriftAfter = 300;    // frames after a probe before a moved cost starts another
constexpr float kDrift = 1.5f;      // the cost moved by this factor either way from the probe's

}  // namespace

void ResolutionGovernor::Step(float scale) {
  scale_ = scale;
  settle_ = kSettle;
  average_ = 0.0f;
  samples_ = 0;
  within_ = 0;
}

void ResolutionGovernor::SetCeiling(float ceiling) {
  ceiling = std::clamp(ceiling, kMinScale, kMaxScale);
  if (ceiling == ceiling_ && upHold_ != 0) return;
  ceiling_ = ceiling;
  Step(ceiling);
  upHold_ = kFirstHold;
  sinceUp_ = -1;
  ForgetProbe();
}

void ResolutionGovernor::ForgetProbe() {
  probe_.Stop();
  full_ = false;
  probedCost_ = 0.0f;
  costAverage_ = 0.0f;
  sinceProbe_ = 0;
}

void ResolutionGovernor::ReportRenderCost(float seconds) {
  if (!enabled || ceiling_ >= kMaxScale) return;
  if (probe_.running()) {
    probe_.Add(seconds);
    if (probe_.running()) {
      scale_ = probe_.scale();
      return;
    }
    full_ = probe_.verdict() == ScaleProbe::Verdict::Full;
    probedCost_ = probe_.pickedCost();
    costAverage_ = 0.0f;
    sinceProbe_ = 0;
    Step(full_ ? kMaxScale : probe_.scaledScale());
    return;
  }
  ++sinceProbe_;
  if (seconds > 0.0f && std::isfinite(seconds))
    costAverage_ =
        costAverage_ == 0.0f ? seconds : costAverage_ + (seconds - costAverage_) * kSmoothing;
  const bool moved = probedCost_ > 0.0f && costAverage_ > 0.0f &&
                     (costAverage_ > probedCost_ * kDrift || costAverage_ * kDrift < probedCost_);
  // Drawn whole, a probe now and then checks that scaling still does not pay. Where the scaled
  // size won (a GPU) only a moved cost asks again: each probe's full-size frames are heavy ones
  // there, and a phone would drop frames every couple of minutes for an answer it already has.
  const bool due = probedCost_ == 0.0f ? sinceProbe_ >= kProbeAfter
                                       : (full_ && sinceProbe_ >= kReprobe) ||
                                             (sinceProbe_ >= kDriftAfter && moved);
  if (!due) return;
  // Against the size the scene is drawn at now, or the ceiling while it is drawn whole.
  probe_.Start(full_ ? ceiling_ : scale_);
  scale_ = probe_.scale();
}

float ResolutionGovernor::Update(float frameSeconds) {
  if (upHold_ == 0) upHold_ = kFirstHold;
  if (!enabled) {
    ForgetProbe();
    scale_ = ceiling_;
    return scale_;
  }
  // A probe picks the sizes it compares; drawn whole, lower scales would only cost more.
  if (probe_.running() || full_) return scale_;
  if (!(frameSeconds > 0.0f) || !std::isfinite(frameSeconds)) return scale_;
  if (sinceUp_ >= 0 && sinceUp_ < kFailedWithin) ++sinceUp_;
  if (settle_ > 0) {
    --settle_;
    return scale_;
  }
  average_ = average_ == 0.0f ? frameSeconds : average_ + (frameSeconds - average_) * kSmoothing;
  if (samples_ < kSamples && ++samples_ < kSamples) return scale_;
  if (average_ > budget * kOver && scale_ > kMinScale) {
    // A step up that ran over soon after: wait twice as long before the next try.
    if (sinceUp_ >= 0 && sinceUp_ < kFailedWithin) upHold_ = std::min(upHold_ * 2, kLongestHold);
    sinceUp_ = -1;
    Step(std::max(kMinScale, scale_ - kDownStep));
  } else if (average_ <= budget * kWithin) {
    if (scale_ < ceiling_ && ++within_ >= upHold_) {
      Step(std::min(ceiling_, scale_ + kUpStep));
      sinceUp_ = 0;
    }
  } else {
    within_ = 0;  // between the marks: neither step, and the wait for a step up starts again
  }
  return scale_;
}

}  // namespace eng
