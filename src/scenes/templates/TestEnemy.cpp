/*
 * Builds the test enemy as a tree of game objects and wires it to a player. BuildTestEnemy makes
 * the root, a painted model, the collider, animator and NPC AI, then a world-space health bar
 * driven by the AI's damage and death events. RegisterTestEnemyTemplate hands that builder to the
 * engine under the template's name. A built copy has no target until WireTestEnemy gives it one,
 * along with the gate and the route from its hits to the player's health.
 */
#include "scenes/templates/TestEnemy.h"

#include <memory>
#include <string_view>

#include "combat/PlayerHealthControl.h"
#include "combat/attacks.h"
#include "fx/lookAtCam.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ai/NpcAi.h"
#include "platform/anim/Animator.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/AnimationContent.h"
#include "scenes/Content.h"
#include "scenes/templates/ModelKit.h"

namespace {

using eng::GameObject;
using glm::vec3;
using glm::vec4;

constexpr int kEnemyLayer = 3;  // the AI layer of the draw distances

// Makes one layer of the bar, stretched over the bar's whole rectangle. It is a Filled image so
// the caller can shorten it with SetFillAmount, and it takes no raycasts, so the bar does not
// catch touches.
eng::Image& BarImage(GameObject& bar, std::string_view name, vec4 color) {
  auto& o = GameObject::Create(name, &bar);
  o.SetLayer(kEnemyLayer);
  auto& rt = o.AddComponent<eng::RectTransform>();
  rt.Stretch();
  auto& image = o.AddComponent<eng::Image>();
  image.color = color;
  image.type = eng::ImageType::Filled;
  image.raycastTarget = false;
  return image;
}

}  // namespace

// Fixed numbers here give the shape, while colour, health, speed, radii and attacks come from
// content.combat, so balancing is done there.
GameObject& BuildTestEnemy(const Content& content) {
  const CombatContent& c = content.combat;
  auto& root = GameObject::Create(kTestEnemyTemplate);
  root.SetTag("EnemyAi");
  root.SetLayer(kEnemyLayer);

  auto& model = model::Pivot("Model", root, vec3(0.0f));
  const vec4 skin = c.enemyColor;
  // Limbs and tail use the skin at half brightness with full alpha: a skin red of 0.8 gives 0.4.
  const vec4 dark(skin.r * 0.5f, skin.g * 0.5f, skin.b * 0.5f, 1.0f);
  model::Paint(model::Pivot("Body", model, vec3(0, 1.2f, 0)), eng::Meshes::Sphere(0.75f, 14), skin);
  auto& head = model::Pivot("Head", model, vec3(0, 1.95f, 0.35f));
  model::Paint(head, eng::Meshes::Sphere(0.42f, 12), skin);
  // One pass per side mirrors the parts across x: side -1 puts the horn at x -0.28 with a roll of
  // +25, side 1 at 0.28 with -25. Positions are relative to the head, so the parts follow it.
  for (float side : {-1.0f, 1.0f}) {
    model::Paint(model::Pivot(side < 0 ? "HornL" : "HornR", head, vec3(0.28f * side, 0.3f, 0),
                              vec3(0, 0, -25 * side)),
                 eng::Meshes::Cone(0.1f, 0.45f, 8), vec4(0.92f, 0.88f, 0.78f, 1));
    model::Paint(model::Pivot(side < 0 ? "EyeL" : "EyeR", head, vec3(0.16f * side, 0.08f, 0.36f)),
                 eng::Meshes::Sphere(0.07f, 8), vec4(1.0f, 0.9f, 0.2f, 1));
  }
  model::Limb("ArmL", model, vec3(-0.72f, 1.5f, 0.1f), 0.16f, 0.8f, dark);
  model::Limb("ArmR", model, vec3(0.72f, 1.5f, 0.1f), 0.16f, 0.8f, dark);
  model::Limb("LegL", model, vec3(-0.35f, 0.7f, 0), 0.2f, 0.7f, dark);
  model::Limb("LegR", model, vec3(0.35f, 0.7f, 0), 0.2f, 0.7f, dark);
  auto& tail = model::Pivot("Tail", model, vec3(0, 0.8f, -0.6f));
  model::Paint(model::Pivot("Mesh", tail, vec3(0, -0.1f, -0.45f), vec3(-100, 0, 0)),
               eng::Meshes::Cone(0.2f, 1.0f), dark);

  auto& body = root.AddComponent<eng::CharacterController>();
  body.radius = 0.8f;
  body.height = 2.4f;
  // The centre is half the height, so the collider runs from 1.2 - 1.2 = 0 to 2.4 and its base
  // sits at the root's origin.
  body.center = vec3(0, 1.2f, 0);
  root.AddComponent<eng::Animator>().SetController(
      content.anim.Controller(anim_content::kTestEnemy));

  auto& ai = root.AddComponent<eng::NpcAi>();
  ai.startingHealth = c.enemyHealth;
  ai.moveSpeed = c.enemyMoveSpeed;
  ai.detectionRadius = c.enemyDetectionRadius;
  ai.loseRadius = c.enemyLoseRadius;
  ai.hitReactionTime = c.enemyHitReactionTime;
  ai.hitState = "Hit";
  ai.deathState = "Death";
  ai.attacks = c.enemyAttacks;

  // The bar floats over the head and turns to face the camera, whichever way the enemy looks.
  auto& bar = model::Pivot("HealthBar", root, vec3(0, 3.0f, 0), vec3(0, 180, 0));
  bar.AddComponent<eng::Canvas>().renderMode = eng::CanvasRenderMode::WorldSpace;
  bar.AddComponent<lookAtCam>();
  bar.AddComponent<eng::RectTransform>().sizeDelta = glm::vec2(1.8f, 0.22f);
  BarImage(bar, "Back", vec4(0.08f, 0.08f, 0.08f, 0.85f));
  eng::Image& fill = BarImage(bar, "Fill", vec4(0.9f, 0.15f, 0.12f, 1.0f));
  // The listeners below keep handles by value, not references to this function's locals, and check
  // them on each call, so an event that comes after a part is gone does nothing.
  const eng::Ref<eng::NpcAi> self(&ai);
  const eng::Ref<eng::Image> fillRef(&fill);
  const eng::Ref<GameObject> barRef(&bar);
  ai.onDamage.AddListener([self, fillRef] {
    eng::NpcAi* a = self.Get();
    eng::Image* f = fillRef.Get();
    if (a && f) f->SetFillAmount(a->health() / a->startingHealth);
  });
  ai.onDeath.AddListener([barRef] {
    if (GameObject* b = barRef.Get()) b->SetActive(false);
  });
  // Runs last, when the model and bar are both in place; a child added after this call would need
  // its layer set separately.
  model::SetLayerDeep(root, kEnemyLayer);
  return root;
}

// The lambda holds content by reference, so content must outlive every use of the template.
void RegisterTestEnemyTemplate(eng::Engine& engine, const Content& content) {
  engine.RegisterTemplate(kTestEnemyTemplate,
                          [&content]() -> GameObject& { return BuildTestEnemy(content); });
}

// Does nothing when the enemy has no NpcAi. Each call adds another hit listener, so wire a copy
// once, or a hit would be passed on twice.
void WireTestEnemy(GameObject& enemy, GameObject& player) {
  auto* ai = enemy.GetComponent<eng::NpcAi>();
  if (!ai) return;
  ai->target = &player;
  // The combat controller is looked up at each call, so one that appears or is replaced later is
  // still found. With no controller the gate stays closed, just as when isAlive is false.
  ai->gate = [] {
    attacks* a = attacks::instance();
    return a && a->isAlive;
  };
  // A player without PlayerHealthControl leaves this handle empty; the enemy still targets the
  // player, but its hits are dropped.
  const eng::Ref<PlayerHealthControl> health(player.GetComponent<PlayerHealthControl>());
  ai->onTargetHit.AddListener([health](int damage) {
    if (PlayerHealthControl* h = health.Get()) h->DamagePlayer(damage);
  });
}
