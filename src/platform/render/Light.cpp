/*
 * Keeps the enabled lights in the order they were enabled, so main() returns the earliest still
 * alive; disabling and enabling a light again moves it to the back.
 */
#include "platform/render/Light.h"

#include <algorithm>

namespace eng {
namespace {

std::vector<Ref<Light>>& Registry() {
  static std::vector<Ref<Light>> registry;
  return registry;
}

}  // namespace

void Light::OnEnable() {
  auto& r = Registry();
  std::erase_if(r, [](const Ref<Light>& l) { return !l; });
  r.push_back(Ref<Light>(this));
}

void Light::OnDisable() {
  std::erase(Registry(), Ref<Light>(this));
}

Light* Light::main() {
  for (const Ref<Light>& l : Registry())
    if (Light* light = l.Get()) return light;
  return nullptr;
}

ENG_NO_OPS(Light)

}  // namespace eng
