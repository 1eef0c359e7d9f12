/*
 * Assembles the player from content values: the root first, then the model and anchor children,
 * the collider, input, animator and movement, and the combat on top. The combat step finds the
 * model parts and "Foots" by name, so it has to follow them.
 */
#include "scenes/templates/PlayerMonster.h"

#include <memory>
#include <string_view>

#include "combat/PlayerInputState.h"
#include "combat/ThirdPersonController.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/LayerMask.h"
#include "scenes/AnimationContent.h"
#include "scenes/Content.h"
#include "scenes/gameplay/WorldContent.h"
#include "scenes/templates/ModelKit.h"
#include "scenes/templates/PlayerCombat.h"
#include "scenes/templates/PlayerModel.h"

namespace {

using eng::GameObject;
using glm::vec3;

}  // namespace

GameObject& BuildPlayerMonster(const Content& content) {
  const WorldContent& w = content.world;
  auto& player = GameObject::Create("Player");
  player.SetTag("Player");
  // The same layer is left out of the beam ray's mask in BuildPlayerCombat.
  player.SetLayer(w.playerLayer);

  BuildPlayerModel(player, w);

  auto& target = model::Pivot("CameraTarget", player, vec3(0, w.cameraTargetHeight, 0));
  // BuildPlayerCombat looks this child up by name and keeps the pointer.
  model::Pivot("Foots", player, vec3(0, 0.05f, 0.8f));

  auto& body = player.AddComponent<eng::CharacterController>();
  body.radius = w.controllerRadius;
  body.height = w.controllerHeight;
  // The capsule reaches half its height either side of this centre: height 3 with centre 1.5 puts
  // its bottom at the root's origin.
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
  // Only these two layers count as ground.
  move.GroundLayers = eng::LayerMask::Of({w.groundLayer, w.sceneryLayer});
  move.CameraTarget = &target;

  BuildPlayerCombat(player, content);

  // Children are placed relative to the root, so moving and turning it last carries the whole
  // monster along.
  player.transform().SetPosition(w.playerPosition);
  player.transform().SetEulerAngles(vec3(0, w.playerYaw, 0));
  return player;
}
