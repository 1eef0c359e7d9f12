#include "platform/render/MeshRenderer.h"

#include <algorithm>

namespace eng {
namespace {

std::vector<Ref<MeshRenderer>>& Registry() {
  static std::vector<Ref<MeshRenderer>> registry;
  return registry;
}

}  // namespace

void MeshRenderer::OnEnable() {
  auto& r = Registry();
  // Engines in tests come and go without disabling everything; drop what they left behind.
  std::erase_if(r, [](const Ref<MeshRenderer>& m) { return !m; });
  r.push_back(Ref<MeshRenderer>(this));
}

void MeshRenderer::OnDisable() {
  std::erase(Registry(), Ref<MeshRenderer>(this));
}

const std::vector<Ref<MeshRenderer>>& MeshRenderer::Enabled() {
  return Registry();
}

ENG_NO_OPS(MeshRenderer)

}  // namespace eng
