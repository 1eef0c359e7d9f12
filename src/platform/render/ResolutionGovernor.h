// Picks the fraction of the window's resolution the 3D scene is drawn at: as high as the
// quality level allows while frames keep to their budget, lower when they run over. Steps
// down fast and up slowly, and waits longer before trying a step up that failed before, so
// the scale settles instead of swinging between two sizes.
#pragma once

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
  float scale() const { return scale_; }
  float ceiling() const { return ceiling_; }

  float budget = 1.0f / 60.0f;  // seconds a frame may take
  bool enabled = true;          // off: the scale stays at the ceiling

 private:
  void Step(float scale);

  float ceiling_ = kMaxScale;
  float scale_ = kMaxScale;
  float average_ = 0.0f;  // seconds, smoothed over the last dozen frames or so
  int settle_ = 0;        // frames still to skip after a change of size
  int samples_ = 0;       // frames in the average since then
  int within_ = 0;        // frames in a row within budget
  int upHold_ = 0;        // frames within budget needed for a step up
  int sinceUp_ = -1;      // frames since the last step up; -1 when none is under watch
};

}  // namespace eng
