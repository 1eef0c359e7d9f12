// Which tween an effect slot of ItweeEffectGenerator starts on its target. The numbers are the
// ones scene settings use.
#pragma once

enum class MotionEffect { None = 0, MoveTo = 1, RotateTo = 2, ScaleTo = 3 };
