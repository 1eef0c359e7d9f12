/*
 * Keeps an image's fill amount within 0..1 and reports it in the state document.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace eng {

void Image::SetFillAmount(float amount) {
  // Caught first, as NaN fails both comparisons in std::clamp and would come out unchanged.
  if (std::isnan(amount)) {
    Log::Warning("Object '" + gameObject().Path() + "': Image fill amount NaN set to 0");
    amount = 0.0f;
  }
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::Describe(nlohmann::json& entry) const {
  Graphic::Describe(entry);
  entry["fill"] = fillAmount_;
}

ENG_NO_OPS(Image)

}  // namespace eng
