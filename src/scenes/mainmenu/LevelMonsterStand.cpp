#include "scenes/mainmenu/LevelMonsterStand.h"

#include <string>

#include "flow/MonsterStand.h"
#include "platform/Engine.h"
#include "platform/Transform.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Content.h"
#include "scenes/templates/EnemyTemplates.h"
#include "scenes/templates/ModelKit.h"

namespace {

using glm::vec3;
using glm::vec4;

constexpr float kPlinthRadius = 4.2f;   // m: a big monster's feet stay on it as it turns
constexpr float kPlinthHeight = 0.5f;   // m
constexpr float kMonsterHeight = 9.5f;  // m: the tallest of them, horns and bars aside
// m between two monsters' centres: turning in step, the longest (the hydra, tail to snouts)
// never reaches the other.
constexpr float kMonsterSpacing = 10.5f;
constexpr float kMonsterLength = 12.0f;  // m: the circle the longest sweeps as it turns
constexpr vec4 kStone{0.34f, 0.33f, 0.36f, 1.0f};
constexpr vec4 kTrim{0.93f, 0.55f, 0.13f, 1.0f};  // the buttons' orange

void Plinth(eng::GameObject& spot) {
  // Its top on the spot's origin (under the monster's feet), an orange rim round its upper edge.
  auto& plinth = model::Pivot("Plinth", spot, vec3(0));
  model::Tube("Base", plinth, vec3(kPlinthRadius, kPlinthHeight, 0), kStone,
              vec3(0, -kPlinthHeight * 0.5f, 0));
  model::Tube("Rim", plinth, vec3(kPlinthRadius + 0.12f, 0.12f, 0), kTrim, vec3(0, -0.08f, 0));
  model::Tube("Foot", plinth, vec3(kPlinthRadius + 0.35f, 0.2f, 0), model::Shade(kStone, 0.7f),
              vec3(0, -kPlinthHeight + 0.1f, 0));
}

// The level's big monsters side by side, each on its own plinth under `spots` (MonsterStand
// turns each spot); their height and width in metres.
glm::vec2 BuildMonsters(const Content& content, int level, eng::GameObject& spots) {
  if (level < 0 || static_cast<size_t>(level) >= content.levels.size()) return glm::vec2(0.0f);
  const std::vector<int>& picks = content.levels[static_cast<size_t>(level)].EnemyPrefeabNum;
  const auto& monsters = content.arena.bigMonsters;
  const float count = static_cast<float>(picks.size());
  int built = 0;
  for (size_t i = 0; i < picks.size(); ++i) {
    if (picks[i] < 0 || static_cast<size_t>(picks[i]) >= monsters.size()) continue;
    const float x = (static_cast<float>(i) - (count - 1.0f) * 0.5f) * kMonsterSpacing;
    auto& spot = model::Pivot("Spot" + std::to_string(i), spots, vec3(x, 0, 0));
    if (!BuildEnemyModel(content, monsters[static_cast<size_t>(picks[i])].kind, spot)) {
      eng::Engine::Get().Destroy(spot);
      continue;
    }
    Plinth(spot);
    ++built;
  }
  if (built == 0) return glm::vec2(0.0f);
  // Each turn sweeps a circle as wide as its monster is long, tails included.
  const float width = (count - 1.0f) * kMonsterSpacing + kMonsterLength;
  return {kMonsterHeight + kPlinthHeight, width};
}

}  // namespace

void BuildLevelMonsterStand(eng::GameObject& panel, const Content& content) {
  auto& stand = eng::GameObject::Create("MonsterStand");
  auto& turntable = model::Pivot("Spots", stand, vec3(0));
  auto& ms = panel.AddComponent<MonsterStand>();
  ms.stand = &stand;
  ms.turntable = &turntable;
  if (eng::GameObject* w = panel.FindChild("EnemyInfo/Window"))
    ms.window = w->GetComponent<eng::RectTransform>();
  const char* pieces[] = {"Backdrop/Top", "Backdrop/Bottom", "Backdrop/Left", "Backdrop/Right"};
  for (size_t i = 0; i < ms.backdrop.size(); ++i)
    if (eng::GameObject* p = panel.FindChild(pieces[i]))
      ms.backdrop[i] = p->GetComponent<eng::RectTransform>();
  // The content belongs to the app and outlives every scene.
  ms.build = [&content](int level, eng::GameObject& t) { return BuildMonsters(content, level, t); };
  if (eng::Transform* canvas = panel.transform().parent())
    for (const char* under : {"Menu", "Backdrop"})
      if (eng::GameObject* o = canvas->gameObject().FindChild(under)) ms.hides.emplace_back(o);
  stand.SetActive(false);
}
