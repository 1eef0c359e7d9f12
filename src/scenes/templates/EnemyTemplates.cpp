/*
 * Turns the enemy tuning data into engine objects, either as spawnable templates or as a bare
 * display model. A family builder calls EnemyRoot first, hangs its parts under the result and ends
 * with FinishEnemy, which needs the finished tree. RegisterEnemyTemplates stores closures that run
 * a builder at a later call, while BuildEnemyModel runs one at once with `modelOnly` set. Both
 * pick the builder by its position in kEnemyKindNames.
 */
#include "scenes/templates/EnemyTemplates.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ai/NpcAi.h"
#include "platform/anim/Animator.h"
#include "platform/physics/CharacterController.h"
#include "scenes/Content.h"
#include "scenes/templates/AttackCues.h"
#include "scenes/templates/EnemyModels.h"
#include "scenes/templates/ModelKit.h"

eng::GameObject& EnemyRoot(const EnemyBuild& b, std::string_view name, eng::GameObject* parent,
                           std::string_view tag, float radius, float height, float barHeight,
                           float barWidth) {
  auto& root = eng::GameObject::Create(name, parent);
  // Both paths add an Animator, because FinishEnemy fetches one without checking for null when the
  // root is also the animated object.
  if (b.modelOnly) {
    root.AddComponent<eng::Animator>();
    return root;
  }
  root.SetTag(tag);
  auto& body = root.AddComponent<eng::CharacterController>();
  body.radius = radius;
  body.height = height;
  // The capsule is centred on its middle, so half the height puts its bottom on y = 0: a height of
  // 5.5 gives a centre at 2.75.
  body.center = glm::vec3(0, height * 0.5f, 0);
  // Steps up to 30% of the height, at most 1 m: a height of 2 gives 0.6, while 5.5 would give 1.65
  // and is cut to 1.
  body.stepOffset = std::min(0.3f * height, 1.0f);
  root.AddComponent<eng::Animator>();
  model::HealthBar(root, barHeight, barWidth, glm::vec4(0.85f, 0.12f, 0.1f, 1.0f));
  return root;
}

namespace {

void ConfigureAi(eng::NpcAi& ai, const EnemyKind& k) {
  ai.startingHealth = k.startingHealth;
  ai.detectionRadius = k.detectionRadius;
  ai.detectionAngle = k.detectionAngle;
  ai.loseRadius = k.loseRadius;
  ai.moveSpeed = k.moveSpeed;
  ai.turnSpeed = k.turnSpeed;
  ai.separation = k.separation;
  ai.hitReactionTime = k.hitReactionTime;
  ai.hitState = k.hitState;
  ai.deathState = k.deathState;
  ai.speedParameter = "Speed";
  // Emptied first, so configuring the same AI again replaces its attacks instead of doubling them.
  ai.attacks.clear();
  // The values are matched by position, so their order must follow the AI's attack struct. `title`
  // and `glow` are not passed on here.
  for (const EnemyAttack& a : k.attacks)
    ai.attacks.push_back(
        {a.state, a.range, a.cooldown, a.damage, a.hitTime, a.length, a.hitRange, a.hitAngle});
}

}  // namespace

// `animated` must already carry an Animator. It may be `root` itself or, for a body with a
// separate ragdoll, another object.
void FinishEnemy(eng::GameObject& root, eng::GameObject& animated, const EnemyBuild& b) {
  animated.GetComponent<eng::Animator>()->SetController(b.controller);
  if (b.modelOnly) {
    model::SetLayerDeep(root, b.layer);
    return;
  }
  // The AI sits with the animator: the clips' "AiHit" key frames reach it by name there.
  auto& ai = animated.AddComponent<eng::NpcAi>();
  // The tuning goes in before AddAttackCues receives the AI, so the cues are set up against the
  // final attack list.
  ConfigureAi(ai, b.kind);
  AddAttackCues(animated, ai, b.kind);
  // Only a root that is not the animated object is searched for a "Ragdoll" child.
  if (&root != &animated) ai.ragdoll = root.FindChild("Ragdoll");
  // Comes last, so that whatever was added to the tree above also gets the layer.
  model::SetLayerDeep(root, b.layer);
}

void RegisterEnemyTemplates(eng::Engine& engine, const Content& content) {
  using Builder = eng::GameObject& (*)(const EnemyBuild&);
  // Must stay in the order of kEnemyKindNames: the assert below compares only the counts, so
  // swapped entries would compile and build the wrong monster.
  static constexpr Builder kBuilders[] = {BuildHydra,      BuildDragon,   BuildCockrich,
                                          BuildMecVarkaan, BuildSmallRex, BuildSpikeRex,
                                          BuildRagdollRex};
  static_assert(std::size(kBuilders) == EnemyContent::kEnemyKindNames.size());
  for (size_t i = 0; i < std::size(kBuilders); ++i) {
    const EnemyKind* kind = content.enemies.Find(EnemyContent::kEnemyKindNames[i]);
    // Checked content lists every kind; a test fixture with fewer simply has fewer templates.
    if (!kind) continue;
    // The template outlives this call: it keeps its own copy of the tuning and the controller.
    engine.RegisterTemplate(
        kind->name,
        [kind = *kind, controller = content.anim.Controller(kind->controller),
         layer = content.enemies.layer, build = kBuilders[i]]() -> eng::GameObject& {
          // EnemyBuild holds `kind` by reference; here it refers to the closure's own copy, which
          // lives as long as the closure does.
          return build(EnemyBuild{kind, controller, layer});
        });
  }
}

eng::GameObject* BuildEnemyModel(const Content& content, std::string_view kindName,
                                 eng::GameObject& parent) {
  static constexpr eng::GameObject& (*kBigBuilders[])(const EnemyBuild&) = {
      BuildHydra, BuildDragon, BuildCockrich, BuildMecVarkaan};
  static_assert(std::size(kBigBuilders) == EnemyContent::kBigKinds);
  const EnemyKind* kind = content.enemies.Find(kindName);
  // An unknown name leaves `kind` null and skips the loop. "SmallRex" may be found, but matches
  // none of the four big names, so it also ends in null.
  for (size_t i = 0; kind && i < std::size(kBigBuilders); ++i) {
    if (kindName != EnemyContent::kEnemyKindNames[i]) continue;
    EnemyBuild b{*kind, content.anim.Controller(kind->controller), content.enemies.layer};
    b.modelOnly = true;
    eng::GameObject& model = kBigBuilders[i](b);
    model.transform().SetParent(&parent.transform(), false);
    return &model;
  }
  return nullptr;
}
