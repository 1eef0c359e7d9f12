// Picks the fraction of the window's resolution the 3D scene is drawn at: as high as the
// quality level allows while frames keep to their budget, lower when they run over. Steps
// down fast and up slowly, and waits longer before trying a step up that failed before, so
// the scale settles instead of swinging between two sizes. Where a probe finds the scene
// cheaper drawn whole than scaled (a software rasteriser), it is drawn whole.
#pragma once

#include "platform/render/ScaleProbe.h"

namespace eng {

class ResolutionGovernor {
 public:
  static constexpr float kMinScale = 0.5f;
  static constexpr float kMaxScale = 1.0f;

  // Feeds the time between the last two frames; returns the scale for the next frame.
  float Update(float frameSeconds);
  // The highest scale allowed (the quality level's), clamped to [kMinScale, kMaxScale]. A new
  // ceiling starts the scale at it.
  void SetCeiling(float ceiling);
  // The renderer's own cost of the frame just drawn at scale(), seconds, from the start of its
  // drawing to the frame shown. While the ceiling is below full size this starts and feeds the
  // probe (ScaleProbe) of whether scaling saves anything here: a little after each new ceiling,
  // when the cost has moved far from what the probe saw and, while drawn whole, every couple of
  // minutes.
  void ReportRenderCost(float seconds);
  float scale() const { return scale_; }
  float ceiling() const { return ceiling_; }
  // The last probe found full size cheaper than the scaled scene: it is drawn whole, and not
  // lowered when frames run over budget, as lower scales only cost more here.
  bool fullSizeCheaper() const { return full_; }
  bool probing() const { return probe_.running(); }

  float budget = 1.0f / 60.0f;  // seconds a frame may take
  bool enabled = true;          // off: the scale stays at the ceiling

 private:
  void Step(float scale);
  void ForgetProbe();

  float ceiling_ = kMaxScale;
  float scale_ = kMaxScale;
  float average_ = 0.0f;  // seconds, smoothed over the last dozen frames or so
  int settle_ = 0;        // frames still to skip after a change of size
  int samples_ = 0;       // frames in the average since then
  int within_ = 0;        // frames in a row within budget
  int upHold_ = 0;        // frames within budget needed for a step up
  int sinceUp_ = -1;      // frames since the last step up; -1 when none is under watch

  ScaleProbe probe_;
  bool full_ = false;
  float probedCost_ = 0.0f;   // seconds a frame cost at the size the last probe picked; 0 none
  float costAverage_ = 0.0f;  // seconds, smoothed, since that probe
  int sinceProbe_ = 0;        // reported frames since the last probe or new ceiling
};

}  // namespace eng
