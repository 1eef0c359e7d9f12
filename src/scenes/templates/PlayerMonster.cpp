#include "scenes/templates/PlayerMonster.h"

#include <memory>
#include <string_view>

#include "combat/PlayerInputState.h"
#include "combat/ThirdPersonController.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "scenes/AnimationContent.h"
#include "scenes/Content.h"
#include "scenes/gameplay/WorldContent.h"
#include "scenes/templates/ModelKit.h"
#include "scenes/templates/PlayerCombat.h"

namespace {

using eng::GameObject;
using glm::vec3;
using glm::vec4;

}  // namespace

GameObject& BuildPlayerMonster(const Content& content) {
  const WorldContent& w = content.world;
  auto& player = GameObject::Create("Player");
  player.SetTag("Player");
  player.SetLayer(w.playerLayer);

  auto& model = model::Pivot("Model", player, vec3(0.0f));
  const vec4 skin = w.bodyColor, belly = w.bellyColor;
  model::Paint(model::Pivot("Body", model, vec3(0, 1.35f, -0.05f), vec3(18, 0, 0)),
               eng::Meshes::Capsule(0.55f, 1.7f), skin);
  model::Paint(model::Pivot("Belly", model, vec3(0, 1.25f, 0.22f)), eng::Meshes::Sphere(0.42f),
               belly);
  auto& head = model::Pivot("Head", model, vec3(0, 2.2f, 0.35f));
  model::Paint(head, eng::Meshes::Sphere(0.38f), skin);
  model::Paint(model::Pivot("Snout", head, vec3(0, -0.08f, 0.32f)),
               eng::Meshes::Box(vec3(0.4f, 0.26f, 0.42f)), skin);
  for (float side : {-1.0f, 1.0f})
    model::Paint(model::Pivot(side < 0 ? "EyeL" : "EyeR", head, vec3(0.16f * side, 0.1f, 0.3f)),
                 eng::Meshes::Sphere(0.06f, 8), vec4(0.95f, 0.85f, 0.2f, 1.0f));
  model::Limb("ArmL", model, vec3(-0.5f, 1.75f, 0.25f), 0.13f, 0.7f, skin);
  model::Limb("ArmR", model, vec3(0.5f, 1.75f, 0.25f), 0.13f, 0.7f, skin);
  model::Limb("LegL", model, vec3(-0.32f, 0.95f, -0.05f), 0.2f, 0.95f, skin);
  model::Limb("LegR", model, vec3(0.32f, 0.95f, -0.05f), 0.2f, 0.95f, skin);
  auto& tail = model::Pivot("Tail", model, vec3(0, 0.95f, -0.5f));
  model::Paint(model::Pivot("Mesh", tail, vec3(0, -0.15f, -0.7f), vec3(-100, 0, 0)),
               eng::Meshes::Cone(0.28f, 1.5f), skin);

  auto& target = model::Pivot("CameraTarget", player, vec3(0, w.cameraTargetHeight, 0));
  model::Pivot("Foots", player, vec3(0, 0.05f, 0.8f));

  auto& body = player.AddComponent<eng::CharacterController>();
  body.radius = w.controllerRadius;
  body.height = w.controllerHeight;
  body.center = vec3(0, w.controllerCenterY, 0);
  body.skinWidth = w.controllerSkinWidth;
  body.stepOffset = w.controllerStepOffset;
  body.slopeLimit = w.controllerSlopeLimit;

  player.AddComponent<PlayerInputState>().cursorLocked = w.cursorLocked;
  auto& animator = player.AddComponent<eng::Animator>();
  animator.SetController(content.anim.Controller(anim_content::kPlayer));

  auto& move = player.AddComponent<ThirdPersonController>();
  move.SprintSpeed = w.SprintSpeed;
  move.RotationSmoothTime = w.RotationSmoothTime;
  move.SpeedChangeRate = w.SpeedChangeRate;
  move.JumpHeight = w.JumpHeight;
  move.Gravity = w.Gravity;
  move.JumpTimeout = w.JumpTimeout;
  move.FallTimeout = w.FallTimeout;
  move.GroundedOffset = w.GroundedOffset;
  move.GroundedRadius = w.GroundedRadius;
  move.TopClamp = w.TopClamp;
  move.BottomClamp = w.BottomClamp;
  move.GroundLayers = eng::LayerMask::Of({w.groundLayer, w.sceneryLayer});
  move.CameraTarget = &target;

  BuildPlayerCombat(player, content);

  player.transform().SetPosition(w.playerPosition);
  player.transform().SetEulerAngles(vec3(0, w.playerYaw, 0));
  return player;
}
