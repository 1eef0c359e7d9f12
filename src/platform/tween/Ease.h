// Easing curves for tweens: progress 0..1 in, eased progress out (0 at 0, 1 at 1; some curves
// overshoot in between). OutQuad is the tween service's default, as in the tween library the
// game was designed with.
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
};

inline constexpr Ease kAllEases[] = {
    Ease::Linear,    Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,
    Ease::InCubic,   Ease::OutCubic,  Ease::InOutCubic, Ease::InSine,
    Ease::OutSine,   Ease::InOutSine, Ease::InBack,     Ease::OutBack,
    Ease::InOutBack, Ease::InBounce,  Ease::OutBounce,  Ease::InOutBounce,
};

// t outside 0..1 is clamped; the endpoints are exact whatever the curve's rounding.
float Evaluate(Ease ease, float t);

}  // namespace eng
