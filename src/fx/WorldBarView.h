// Keeps a world-space health bar readable and out of the way: it never grows past a fixed size
// on the screen however near the camera comes, fades out close to the camera, and hides while
// it would lie over the heads-up display or the touch controls.
#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {
class CanvasGroup;
class RectTransform;
}  // namespace eng

// Put it on the bar's world canvas object (with its RectTransform). It owns the object's
// local scale and a CanvasGroup's alpha there; others hide the bar through `hidden`.
class WorldBarView final : public eng::Behaviour {
  ENG_COMPONENT(WorldBarView)
 public:
  void Awake() override;
  void LateUpdate() override;
  // The state document: "world_bar" with the alpha and scale it is drawn at.
  void Describe(nlohmann::json& entry) const override;

  // Screen elements no bar may cover (the HUD's bars, the touch controls); the scene that
  // builds them sets the list. Entries that are gone or hidden are skipped.
  static inline std::vector<eng::Ref<eng::RectTransform>> keepClear;

  bool hidden = false;           // drawn at alpha 0 (the HUD shows this enemy's health)
  float maxScreenWidth = 0.16f;  // screen heights, the widest the bar is drawn
  float fadeNear = 3.0f;         // m from the camera: invisible this close...
  float fadeFar = 7.0f;          // m: ...and whole from here on
  float fadeSpeed = 6.0f;        // alpha per second while it hides or shows behind the HUD

  float alpha() const { return alpha_; }

 private:
  eng::Ref<eng::CanvasGroup> group_;
  eng::Ref<eng::RectTransform> rect_;
  float clearAlpha_ = 1.0f;  // eased: 0 while over the HUD
  float alpha_ = 1.0f;
};
