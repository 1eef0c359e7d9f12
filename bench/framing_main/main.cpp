// How well the fight camera frames the big monsters: `bench/framing [SECONDS]` plays each of the
// four monsters' first levels with the built-in player, headless, at 1280x720 and 2340x1080 (the
// screens lay out at that size as in a window), and prints for each the share of frames, among
// those where the monster lives within 40 m of the player, in which every one of its heads and
// the player's body lie whole inside the view (the state document's `screen` "on").
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "combat/FightTarget.h"
#include "core/Constants.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/input/Screen.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "play/GameplayManager.h"
#include "scenes/BuildList.h"
#include "scenes/Persistent.h"
#include "support/HeadlessModules.h"

namespace {

constexpr float kDt = 1.0f / 60;
constexpr float kNear = 40.0f;  // m: frames with the monster farther away are not counted

// The largest renderer drawn under `o` when the fight starts, the part that stands for it on
// screen (its effects, a flame or a beam, start hidden; a telegraph's glow may later change a
// part's material, so the pick is made once).
const eng::MeshRenderer* Largest(const eng::GameObject& o) {
  std::vector<eng::MeshRenderer*> all;
  o.GetComponentsInChildren(all);
  const eng::MeshRenderer* best = nullptr;
  float radius = -1.0f;
  for (const eng::MeshRenderer* r : all)
    if (r->mesh && r->isActiveAndEnabled() && r->WorldSphere().w > radius)
      radius = r->WorldSphere().w, best = r;
  return best;
}

bool OnScreen(const eng::Camera& camera, const eng::MeshRenderer* r) {
  if (!r) return false;
  const glm::vec4 s = r->WorldSphere();
  return camera.SphereInView(glm::vec3(s), s.w);
}

struct Tally {
  long counted = 0, both = 0, heads = 0, player = 0;
};

Tally Fight(const Content& content, int level, int width, int height, float seconds) {
  eng::MemoryPrefStore store;
  eng::PlayerPrefs::Install(&store);
  eng::PlayerPrefs::SetInt("isConsentYes", 1);
  // A player strong enough for the level, so the fight lasts as long as a fair one does.
  eng::PlayerPrefs::SetInt("Playerlvl", level);
  eng::Screen::SetSize(width, height);
  Tally t;
  {
    eng::Engine engine;
    bench_support::AddHeadlessModules(engine, content);
    RegisterBuildList(engine, content, true);
    Constants::selectedLevel = level;
    engine.LoadSceneNow(static_cast<int>(Constants::Scene::Gameplay));
    const int frames = static_cast<int>(seconds / kDt);
    std::map<const eng::GameObject*, eng::Ref<eng::MeshRenderer>> parts;
    const auto part = [&parts](const eng::GameObject& o) {
      auto it = parts.find(&o);
      if (it == parts.end())
        it = parts
                 .emplace(&o,
                          eng::Ref<eng::MeshRenderer>(const_cast<eng::MeshRenderer*>(Largest(o))))
                 .first;
      return it->second.Get();
    };
    for (int i = 0; i < frames; ++i) {
      engine.Frame(kDt);
      GameplayManager* manager = GameplayManager::instance();
      const eng::Camera* camera = eng::Camera::main();
      eng::GameObject* player = engine.Find("GamePlay/Player");
      if (!manager || !camera || !player || manager->CurrentLevelIndex() != level) break;
      for (const eng::Ref<eng::GameObject>& m : manager->Enimes) {
        const eng::GameObject* monster = m.Get();
        const FightTarget* f = monster ? FightTarget::Of(*monster) : nullptr;
        if (!f || !monster->activeInHierarchy() || !f->IsLive()) continue;
        const glm::vec3 d = monster->transform().position() - player->transform().position();
        if (glm::length(glm::vec2(d.x, d.z)) > kNear) continue;
        bool heads = !f->heads.empty();
        for (const eng::Ref<eng::GameObject>& head : f->heads)
          heads = heads && head && OnScreen(*camera, part(*head));
        const eng::GameObject* body = player->FindChild("Model");
        const bool seen = body && OnScreen(*camera, part(*body));
        ++t.counted;
        t.heads += heads;
        t.player += seen;
        t.both += heads && seen;
      }
    }
  }
  eng::PlayerPrefs::Install(nullptr);
  return t;
}

double Percent(long part, long whole) {
  return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
  const float seconds = argc > 1 ? static_cast<float>(std::atof(argv[1])) : 90.0f;
  if (!(seconds > 0.0f)) return std::fprintf(stderr, "usage: framing [SECONDS > 0]\n"), 2;
  eng::Log::SetStderrEnabled(false);
  auto content = bench_support::LoadShippedContent();
  if (!content) return 2;
  const struct { int w, h; } sizes[] = {{1280, 720}, {2340, 1080}};
  int status = 0;
  for (int level = 0; level < 4 && level < static_cast<int>(content->levels.size()); ++level)
    for (const auto& s : sizes) {
      const Tally t = Fight(*content, level, s.w, s.h, seconds);
      const double both = Percent(t.both, t.counted);
      std::printf(
          "framing level=%d monster=%s size=%dx%d frames=%ld both=%.1f%% heads=%.1f%% "
          "player=%.1f%%\n",
          level, content->levels[static_cast<size_t>(level)].ui.enemyName.c_str(), s.w, s.h,
          t.counted, both, Percent(t.heads, t.counted), Percent(t.player, t.counted));
      if (t.counted == 0 || both < 95.0) status = 1;
    }
  return status;
}
