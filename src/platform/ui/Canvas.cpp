/*
 * Keeps the list of enabled canvases and converts between screen pixels and canvas units. OnEnable
 * and OnDisable maintain the list in enabling order. The screen conversions look up the root
 * canvas by walking the parents, so a sub-canvas gets its root's factor and area.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/input/Screen.h"
#include "platform/ui/RectTransform.h"

namespace eng {
namespace {

std::vector<Ref<Canvas>>& Registry() {
  static std::vector<Ref<Canvas>> registry = [] {
    std::vector<Ref<Canvas>> v;
    v.reserve(64);
    return v;
  }();
  return registry;
}

}  // namespace

void Canvas::OnEnable() {
  auto& r = Registry();
  // Drops refs that no longer resolve, so stale entries do not pile up.
  std::erase_if(r, [](const Ref<Canvas>& c) { return !c; });
  r.push_back(Ref<Canvas>(this));
}

void Canvas::OnDisable() {
  std::erase(Registry(), Ref<Canvas>(this));
}

const std::vector<Ref<Canvas>>& Canvas::Enabled() {
  return Registry();
}

bool Canvas::isRootCanvas() const {
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    if (p->GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  // Keeps overwriting `root` up to the top, so the outermost canvas wins, not the nearest.
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    if (Canvas* c = p->GetComponent<Canvas>()) root = c;
  return root;
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  if (root->renderMode == CanvasRenderMode::WorldSpace) return 1.0f;
  const glm::vec2 ref = root->referenceResolution;
  // Negated so that NaN, like zero or less, falls back to 1 before the divisions below.
  if (!(ref.x > 0.0f) || !(ref.y > 0.0f)) return 1.0f;
  const glm::vec2 area = root->ScreenAreaSize();
  if (root->screenMatchMode == ScreenMatchMode::Expand)
    return std::min(area.x / ref.x, area.y / ref.y);
  // Blending logarithms makes halving and doubling cancel out: an area of 960x1080 for a 1920x1080
  // reference gives -1 and 0, so a match of 0.5 yields 2^-0.5, about 0.71.
  const float logW = std::log2(area.x / ref.x);
  const float logH = std::log2(area.y / ref.y);
  const float match = std::clamp(root->matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(logW + (logH - logW) * match);
}

glm::vec2 Canvas::CanvasSize() const {
  if (renderMode == CanvasRenderMode::WorldSpace) {
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    return rt ? rt->sizeDelta : glm::vec2(100.0f);
  }
  return ScreenAreaSize() / scaleFactor();
}

glm::vec2 Canvas::ScreenAreaSize() const {
  const Canvas* root = rootCanvas();
  const int inset = root->fitAboveInset ? Screen::bottomInset() : 0;
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height() - inset)};
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 px) const {
  const float sf = scaleFactor();
  return {px.x / sf, (ScreenAreaSize().y - px.y) / sf};
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 c) const {
  const float sf = scaleFactor();
  return {c.x * sf, ScreenAreaSize().y - c.y * sf};
}

ENG_NO_OPS(Canvas)

}  // namespace eng
