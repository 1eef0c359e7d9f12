// The enabled mesh renderers as the renderer walks them: in the order they were enabled, with
// disabled and destroyed ones gone (or null), however many come and go, and an engine that went
// away without disabling its renderers leaves nothing behind for the next one.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace {

std::vector<eng::MeshRenderer*> Live() {
  std::vector<eng::MeshRenderer*> out;
  for (const auto& r : eng::MeshRenderer::Enabled())
    if (eng::MeshRenderer* m = r.Get()) out.push_back(m);
  return out;
}

TEST(EnabledList, KeepsEnableOrderThroughManyDisables) {
  eng::Engine engine;
  std::vector<eng::MeshRenderer*> all;
  for (int i = 0; i < 100; ++i)
    all.push_back(&eng::GameObject::Create("R").AddComponent<eng::MeshRenderer>());
  ASSERT_EQ(Live(), all);
  // Every other one off, then the first of the rest: the others keep their order.
  std::vector<eng::MeshRenderer*> want;
  for (size_t i = 0; i < all.size(); ++i)
    if (i % 2 == 0) all[i]->SetEnabled(false);
  for (size_t i = 1; i < all.size(); i += 2) want.push_back(all[i]);
  EXPECT_EQ(Live(), want);
  all[0]->SetEnabled(true);  // back on: now the last
  want.push_back(all[0]);
  EXPECT_EQ(Live(), want);
  EXPECT_LE(eng::MeshRenderer::Enabled().size(), 2 * want.size() + 16) << "holes are squeezed out";
  // Off and on again many times over: the list does not grow with the churn.
  for (int round = 0; round < 50; ++round)
    for (size_t i = 1; i < all.size(); i += 2) {
      all[i]->SetEnabled(false);
      all[i]->SetEnabled(true);
    }
  EXPECT_EQ(Live().size(), want.size());
  EXPECT_LE(eng::MeshRenderer::Enabled().size(), 2 * want.size() + 16);
}

TEST(EnabledList, AGoneEngineLeavesNothingBehind) {
  {
    eng::Engine engine;
    for (int i = 0; i < 40; ++i) eng::GameObject::Create("R").AddComponent<eng::MeshRenderer>();
  }
  eng::Engine engine;
  auto& kept = eng::GameObject::Create("Kept").AddComponent<eng::MeshRenderer>();
  EXPECT_EQ(Live(), std::vector<eng::MeshRenderer*>{&kept});
  kept.SetEnabled(false);
  EXPECT_TRUE(Live().empty());
}

}  // namespace
