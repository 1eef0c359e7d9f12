// Easing curves for tweens: progress 0..1 in, eased progress out (0 at 0, 1 at 1; some curves
// overshoot in between). OutQuad is the tween service's default: it leaves at full speed and
// slows to a stop, so a bar, a panel or a prop that nobody gave a curve still answers at once
// and settles softly instead of halting dead, and it never overshoots its end.
#pragma once

namespace eng {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  // Overshoots the end, swings back below it and settles on it, like a weight on a spring.
  Spring,
  // A jolt towards the end value that shakes out and comes back to the start: it ends at 0,
  // not 1, so a punched move leaves its object where it was. Not in kAllEases for that reason.
  Punch,
};

// Every curve that runs from 0 to 1.
inline constexpr Ease kAllEases[] = {
    Ease::Linear,       Ease::InQuad,     Ease::OutQuad,   Ease::InOutQuad,  Ease::InCubic,
    Ease::OutCubic,     Ease::InOutCubic, Ease::InSine,    Ease::OutSine,    Ease::InOutSine,
    Ease::InBack,       Ease::OutBack,    Ease::InOutBack, Ease::InBounce,   Ease::OutBounce,
    Ease::InOutBounce,  Ease::InQuart,    Ease::OutQuart,  Ease::InOutQuart, Ease::InQuint,
    Ease::OutQuint,     Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,    Ease::InOutExpo,
    Ease::InCirc,       Ease::OutCirc,    Ease::InOutCirc, Ease::InElastic,  Ease::OutElastic,
    Ease::InOutElastic, Ease::Spring,
};

// t outside 0..1 is clamped; the endpoints are exact whatever the curve's rounding (0 and 1,
// or 0 and 0 for Punch).
float Evaluate(Ease ease, float t);

}  // namespace eng
