/*
 * Each late update sets the bar's scale from its depth, then combines a distance fade with an
 * eased fade for overlap with keepClear into one alpha. The order matters, because the overlap
 * test uses the size after scaling. Without a canvas group, rectangle or main camera, the last
 * scale and alpha stay.
 */
#include "fx/WorldBarView.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

void WorldBarView::Awake() {
  auto* group = gameObject().GetComponent<eng::CanvasGroup>();
  if (!group) group = &gameObject().AddComponent<eng::CanvasGroup>();
  group_ = group;
  rect_ = gameObject().GetComponent<eng::RectTransform>();
}

void WorldBarView::LateUpdate() {
  eng::CanvasGroup* group = group_.Get();
  const eng::RectTransform* rect = rect_.Get();
  const eng::Camera* camera = eng::Camera::main();
  if (!group || !rect || !camera) return;
  const float h = static_cast<float>(eng::Screen::height());
  if (h <= 0.0f) return;

  // The scale first: the bar's size on screen is then what the checks below see.
  eng::Transform& t = transform();
  const glm::vec3 centre = t.position();
  const float depth = camera->ViewportPoint(centre).z;
  // The clamp keeps the half angle between 0.5 and 89.5 degrees, so the tangent is finite and
  // never a zero divisor.
  const float tanHalf =
      std::tan(glm::radians(std::clamp(camera->fieldOfView, 1.0f, 179.0f)) * 0.5f);
  const float width = rect->sizeDelta.x, height = rect->sizeDelta.y;
  float scale = 1.0f;
  if (depth > 0.0f && width > 0.0f) {
    // Screen heights the bar spans at scale 1.
    const float onScreen = width / (2.0f * depth * tanHalf);
    // A bar 1 m wide under a 60 degree view spans about 0.29 screen heights at depth 3, so it is
    // scaled by about 0.55; at depth 6 it spans 0.14 and keeps scale 1.
    if (onScreen > maxScreenWidth) scale = maxScreenWidth / onScreen;
  }
  t.localScale = glm::vec3(scale);

  const float distance = glm::length(centre - camera->transform().position());
  // With the limits at 3 and 7, a bar 5 m away gets 0.5. Limits that are equal or reversed turn
  // this fade off, which also avoids dividing by zero.
  const float near = fadeFar > fadeNear
                         ? std::clamp((distance - fadeNear) / (fadeFar - fadeNear), 0.0f, 1.0f)
                         : 1.0f;

  bool covers = false;
  if (depth > 0.0f) {
    const glm::vec3 at = camera->ViewportPoint(centre);
    const float w = static_cast<float>(eng::Screen::width());
    // Both half sizes are fractions of the screen height, so the width is multiplied by h too, not
    // by w.
    const float halfW = 0.5f * width * scale / (2.0f * depth * tanHalf) * h;
    const float halfH = 0.5f * height * scale / (2.0f * depth * tanHalf) * h;
    const float x = at.x * w, y = at.y * h;
    for (const eng::Ref<eng::RectTransform>& ref : keepClear) {
      const eng::RectTransform* r = ref.Get();
      if (!r || !r->gameObject().activeInHierarchy()) continue;
      const eng::Rect px = r->ScreenRect();
      if (x + halfW > px.min.x && x - halfW < px.max.x && y + halfH > px.min.y &&
          y - halfH < px.max.y) {
        covers = true;
        break;
      }
    }
  }
  const float step = fadeSpeed * eng::Time::deltaTime();
  const float want = covers ? 0.0f : 1.0f;
  // Only the overlap part is eased, and it goes on easing while hidden is set; hidden and distance
  // act at once.
  clearAlpha_ += std::clamp(want - clearAlpha_, -step, step);
  alpha_ = hidden ? 0.0f : near * clearAlpha_;
  group->alpha = alpha_;
}

void WorldBarView::Describe(nlohmann::json& entry) const {
  eng::Behaviour::Describe(entry);
  entry["world_bar"] = {{"alpha", alpha_}, {"scale", transform().localScale.x}};
}

ENG_NO_OPS(WorldBarView)
