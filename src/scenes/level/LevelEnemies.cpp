#include "scenes/level/LevelEnemies.h"

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "combat/FightTarget.h"
#include "combat/PlayerHealthControl.h"
#include "core/Constants.h"
#include "enemies/BigMonster.h"
#include "enemies/Cockrich.h"
#include "enemies/Dragon.h"
#include "enemies/EnemyFx.h"
#include "enemies/MecVarkaan.h"
#include "enemies/Rex.h"
#include "enemies/RexRagdollControl.h"
#include "enemies/hydra.h"
#include "platform/Engine.h"
#include "platform/EngineEvents.h"
#include "platform/Log.h"
#include "platform/ai/NpcAi.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "play/AliveFlag.h"
#include "scenes/Content.h"
#include "scenes/templates/EnemyModels.h"
#include "scenes/templates/EnemyTemplates.h"

namespace {

using eng::GameObject;
using eng::Ref;

constexpr std::string_view kSmallTemplatePrefix = "Arena.";

// The template's AI, tuned from its kind; a template without one gets one here.
eng::NpcAi& AiOf(GameObject& animated) {
  if (auto* ai = animated.GetComponent<eng::NpcAi>()) return *ai;
  return animated.AddComponent<eng::NpcAi>();
}

// The stored difficulty's factors on health and damage (Normal's are 1: the content as it is).
// The health bars are told too, so a bar still starts full.
CombatContent::Factors Difficulty(const Content& content) {
  const CombatContent::Factors f =
      content.combat.difficulty[static_cast<size_t>(Constants::Difficulty())];
  enemy_fx::healthScale = f.health;
  return f;
}

// The kind's tuning with the level's scales on speed and damage and the difficulty's factors.
void Tune(eng::NpcAi& ai, const EnemyKind& k, float speedScale, float damageScale,
          const CombatContent::Factors& difficulty) {
  ai.startingHealth = k.startingHealth * difficulty.health;
  damageScale *= difficulty.damage;
  ai.moveSpeed = k.moveSpeed * speedScale;
  ai.turnSpeed = k.turnSpeed;
  ai.detectionRadius = k.detectionRadius;
  ai.detectionAngle = k.detectionAngle;
  ai.loseRadius = k.loseRadius;
  ai.separation = k.separation;
  ai.hitReactionTime = k.hitReactionTime;
  ai.hitState = k.hitState;
  ai.deathState = k.deathState;
  ai.attacks.clear();
  for (const EnemyAttack& a : k.attacks)
    ai.attacks.push_back(eng::AiAttack{a.state, a.range, a.cooldown, a.damage * damageScale,
                                       a.hitTime, a.length, a.hitRange, a.hitAngle});
}

// The fight's wiring every enemy shares: whom it hunts, when it may hurt, where its hits land
// and what the death text says landed them. Each hit on the player is a "player_hit" event.
void Aim(eng::NpcAi& ai, GameObject& player, const EnemyKind& kind) {
  ai.target = &player;
  ai.gate = [] { return alive_flag::Get(); };
  const Ref<PlayerHealthControl> health(player.GetComponent<PlayerHealthControl>());
  std::vector<std::string> causes;
  for (size_t i = 0; i < kind.attacks.size(); ++i) causes.push_back(kind.DeathCause(i));
  ai.onTargetHit.AddListener(
      [health, self = Ref<eng::NpcAi>(&ai), causes = std::move(causes)](int damage) {
        PlayerHealthControl* h = health.Get();
        const eng::NpcAi* from = self.Get();
        if (!h || !from) return;
        const size_t attack = from->attackIndex();
        if (eng::EngineEvents::HasListeners() && attack < from->attacks.size())
          eng::EngineEvents::Record("player_hit", {{"path", from->gameObject().Path()},
                                                   {"attack", from->attacks[attack].state},
                                                   {"damage", damage}});
        if (attack < causes.size()) h->nextHitCause = causes[attack];
        h->DamagePlayer(damage);
      });
}

template <class S>
auto Call(S& script, void (S::*op)()) {
  return [ref = Ref<S>(&script), op] {
    if (S* s = ref.Get()) (s->*op)();
  };
}

GameObject* Part(GameObject& root, std::string_view path) {
  GameObject* part = root.FindChild(path);
  if (!part)
    eng::Log::Warning("GamePlay: '" + root.name() + "' has no part '" + std::string(path) + "'");
  return part;
}

eng::Image* Bar(GameObject& root, std::string_view barPath) {
  GameObject* bar = Part(root, barPath);
  if (!bar) return nullptr;
  GameObject* fill = bar->FindChild("HP");
  return fill ? fill->GetComponent<eng::Image>() : nullptr;
}

template <class S>
S& BigScript(GameObject& root, eng::NpcAi& ai, float xp) {
  auto& s = root.AddComponent<S>();
  BigMonster& m = s;
  m.HP = Bar(root, enemy_parts::kHpBar);
  m.SELF = &root;
  m.XpGivesOnDeath = xp;
  ai.onDamage.AddListener(Call(m, &BigMonster::OnDam));
  ai.onDeath.AddListener(Call(m, &BigMonster::XpGive));
  ai.onDeath.AddListener(Call(m, &BigMonster::dieSound));
  ai.onAttack.AddListener(Call(m, &BigMonster::enemyattacksound));
  return s;
}

void Script(GameObject& root, const std::string& kind, eng::NpcAi& ai, float xp) {
  if (kind == "hydra") {
    auto& s = BigScript<hydra>(root, ai, xp);
    s.Flame1 = Part(root, enemy_parts::kHydraFlame[0]);
    s.Flame2 = Part(root, enemy_parts::kHydraFlame[1]);
    s.Flame3 = Part(root, enemy_parts::kHydraFlame[2]);
  } else if (kind == "Dragon") {
    auto& s = BigScript<Dragon>(root, ai, xp);
    Ref<GameObject>* flames[] = {&s.flame1, &s.flame2, &s.flame3, &s.flame4, &s.flame5};
    for (size_t i = 0; i < 5; ++i) *flames[i] = Part(root, enemy_parts::kDragonFlame[i]);
  } else if (kind == "Cockrich") {
    auto& s = BigScript<Cockrich>(root, ai, xp);
    s.windEffect = Part(root, enemy_parts::kCockrichWind);
  } else {
    auto& s = BigScript<MecVarkaan>(root, ai, xp);
    s.Puncheffect = Part(root, enemy_parts::kMecPunch);
    s.Jumpeffect = Part(root, enemy_parts::kMecJump);
    s.laserEffect = Part(root, enemy_parts::kMecLaser);
  }
}

void CollectHeads(GameObject& o, std::vector<Ref<GameObject>>& out) {
  for (eng::Transform* child : o.transform().children()) {
    GameObject& c = child->gameObject();
    if (c.name() == "Head")
      out.emplace_back(&c);
    else
      CollectHeads(c, out);
  }
}

// What the camera, the lock and the HUD read of an enemy: its name, its size and its heads.
void MarkFightTarget(GameObject& body, const std::string& name, bool big) {
  auto& t = body.AddComponent<FightTarget>();
  t.displayName = name;
  t.big = big;
  if (const auto* capsule = body.GetComponent<eng::CharacterController>()) {
    t.radius = capsule->radius;
    t.height = capsule->height;
  }
  if (const GameObject* bar = body.FindChild(enemy_parts::kHpBar))
    t.height = bar->transform().localPosition.y;
  t.headRadius = big ? 1.5f : 0.4f;  // a skull and its snout, horns or beak
  CollectHeads(body, t.heads);
}

using ModelBuilder = GameObject& (*)(const EnemyBuild&);

ModelBuilder BuilderOf(std::string_view kind) {
  if (kind == "hydra") return BuildHydra;
  if (kind == "Dragon") return BuildDragon;
  if (kind == "Cockrich") return BuildCockrich;
  if (kind == "MecVarkaan") return BuildMecVarkaan;
  if (kind == "SpikeRex") return BuildSpikeRex;
  if (kind == "RagdollRex") return BuildRagdollRex;
  return BuildSmallRex;
}

// A small enemy: Rex on a plain one; RexRagdollControl on the animated body of a ragdoll one,
// whose pooled root holds the body and the ragdoll.
GameObject& SmallEnemy(const EnemyKind& k, const EnemyBuild& build, const Ref<GameObject>& player,
                       const CombatContent::Factors& difficulty) {
  GameObject& root = BuilderOf(k.name)(build);
  GameObject* ragdoll = root.FindChild(enemy_parts::kRagdoll);
  GameObject& body = ragdoll ? *root.FindChild(enemy_parts::kRagdollBody) : root;
  auto& ai = AiOf(body);
  Tune(ai, k, 1.0f, 1.0f, difficulty);
  MarkFightTarget(body, k.name, false);
  if (GameObject* p = player.Get()) Aim(ai, *p, k);
  if (ragdoll) {
    auto& s = body.AddComponent<RexRagdollControl>();
    s.HP = Bar(body, enemy_parts::kHpBar);
    s.HPbar = body.FindChild(enemy_parts::kHpBar);
    s.Ragdoll = ragdoll;
    // A ragdoll enemy's experience and hit sound come from a Rex beside the ragdoll control:
    // only its Death is the ragdoll's (binding both Deaths would respawn twice).
    auto& rex = body.AddComponent<Rex>();
    rex.HPbar = s.HPbar;
    rex.HP = s.HP;
    rex.XpGivesOnDeath = k.XpGivesOnDeath;
    if (GameObject* fire = body.FindChild(enemy_parts::kRexFire))
      rex.fire = fire->GetComponent<eng::ParticleSystem>();
    ai.onDamage.AddListener(Call(rex, &Rex::OnDam));
    ai.onDeath.AddListener(Call(rex, &Rex::XpGive));
    ai.onDeath.AddListener(Call(s, &RexRagdollControl::Death));
    ai.onDeath.AddListener(Call(s, &RexRagdollControl::dieSound));
    ai.onAttack.AddListener(Call(rex, &Rex::smallenemyattacksound));
  } else {
    auto& rex = body.AddComponent<Rex>();
    rex.HP = Bar(body, enemy_parts::kHpBar);
    rex.HPbar = body.FindChild(enemy_parts::kHpBar);
    rex.XpGivesOnDeath = k.XpGivesOnDeath;
    if (GameObject* fire = body.FindChild(enemy_parts::kRexFire))
      rex.fire = fire->GetComponent<eng::ParticleSystem>();
    ai.onDamage.AddListener(Call(rex, &Rex::OnDam));
    ai.onDeath.AddListener(Call(rex, &Rex::XpGive));
    ai.onDeath.AddListener(Call(rex, &Rex::Death));
    ai.onDeath.AddListener(Call(rex, &Rex::dieSound));
    ai.onAttack.AddListener(Call(rex, &Rex::smallenemyattacksound));
  }
  return root;
}

}  // namespace

std::vector<Ref<GameObject>> BuildBigMonsters(const Content& content, GameObject& parent,
                                              GameObject& player) {
  std::vector<Ref<GameObject>> out;
  const CombatContent::Factors difficulty = Difficulty(content);
  for (const ArenaContent::Monster& m : content.arena.bigMonsters) {
    const EnemyKind* kind = content.enemies.Find(m.kind);
    if (!kind) continue;  // checked content has every kind
    const EnemyBuild build{*kind, content.anim.Controller(kind->controller), content.enemies.layer};
    GameObject& root = BuilderOf(m.kind)(build);
    root.SetName(m.name);
    root.transform().SetParent(&parent.transform(), false);
    auto& ai = AiOf(root);
    Tune(ai, *kind, m.speedScale, m.damageScale, difficulty);
    Aim(ai, player, *kind);
    Script(root, m.kind, ai, kind->XpGivesOnDeath);
    MarkFightTarget(root, m.kind, true);
    root.SetActive(false);
    out.emplace_back(&root);
  }
  return out;
}

std::vector<std::string> RegisterSmallEnemyTemplates(const Content& content, GameObject& player) {
  std::vector<std::string> names;
  eng::Engine& engine = eng::Engine::Get();
  const Ref<GameObject> target(&player);
  // Taken when the level is built: a difficulty changed in the pause panel waits for the next.
  const CombatContent::Factors difficulty = Difficulty(content);
  for (const std::string& name : content.arena.smallKinds) {
    const EnemyKind* kind = content.enemies.Find(name);
    if (!kind) continue;
    const std::string templateName = std::string(kSmallTemplatePrefix) + name;
    // The template keeps its own copies: it outlives this call and is replaced by the next load.
    engine.RegisterTemplate(
        templateName,
        [k = *kind, controller = content.anim.Controller(kind->controller),
         layer = content.enemies.layer, target, difficulty]() -> GameObject& {
          return SmallEnemy(k, EnemyBuild{k, controller, layer}, target, difficulty);
        });
    names.push_back(templateName);
  }
  return names;
}
