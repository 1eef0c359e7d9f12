// A coloured rectangle, optionally a named sprite, optionally filled part-way (health and
// experience bars, cooldown rings). The fill amount is what bars and tweens animate.
#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace eng {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image final : public Graphic {
  ENG_COMPONENT(Image)
 public:
  // The state document: "fill", beside the graphic's colour.
  void Describe(nlohmann::json& entry) const override;

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1; NaN gives 0 with a warning naming the object.
  void SetFillAmount(float amount);

  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;  // used when type is Filled
  int fillOrigin = 0;  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top;
                       // Radial360: 0 bottom, 1 right, 2 top, 3 left (clockwise)
  std::string sprite;  // name of the sprite to draw; empty draws a plain rectangle

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace eng
