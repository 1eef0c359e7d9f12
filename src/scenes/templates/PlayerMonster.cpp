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
#include "scenes/templates/PlayerCombat.h"

namespace {

using eng::GameObject;
using glm::vec3;
using glm::vec4;

GameObject& Part(std::string_view name, GameObject& parent, vec3 at, vec3 euler = vec3(0.0f)) {
  auto& o = GameObject::Create(name, &parent);
  o.transform().localPosition = at;
  o.transform().SetLocalEulerAngles(euler);
  return o;
}

void Draw(GameObject& o, std::shared_ptr<const eng::Mesh> mesh, vec4 color) {
  auto& r = o.AddComponent<eng::MeshRenderer>();
  r.mesh = std::move(mesh);
  r.color = color;
}

// A limb hangs from a pivot at its joint, so swinging the pivot swings the whole limb.
GameObject& Limb(std::string_view name, GameObject& model, vec3 joint, float radius, float length,
                 vec4 color) {
  auto& pivot = Part(name, model, joint);
  auto& mesh = Part("Mesh", pivot, vec3(0.0f, -length * 0.5f, 0.0f));
  Draw(mesh, eng::Meshes::Capsule(radius, length), color);
  return pivot;
}

}  // namespace

GameObject& BuildPlayerMonster(const Content& content) {
  const WorldContent& w = content.world;
  auto& player = GameObject::Create("Player");
  player.SetTag("Player");
  player.SetLayer(w.playerLayer);

  auto& model = Part("Model", player, vec3(0.0f));
  const vec4 skin = w.bodyColor, belly = w.bellyColor;
  Draw(Part("Body", model, vec3(0, 1.35f, -0.05f), vec3(18, 0, 0)),
       eng::Meshes::Capsule(0.55f, 1.7f), skin);
  Draw(Part("Belly", model, vec3(0, 1.25f, 0.22f)), eng::Meshes::Sphere(0.42f), belly);
  auto& head = Part("Head", model, vec3(0, 2.2f, 0.35f));
  Draw(head, eng::Meshes::Sphere(0.38f), skin);
  Draw(Part("Snout", head, vec3(0, -0.08f, 0.32f)), eng::Meshes::Box(vec3(0.4f, 0.26f, 0.42f)),
       skin);
  for (float side : {-1.0f, 1.0f})
    Draw(Part(side < 0 ? "EyeL" : "EyeR", head, vec3(0.16f * side, 0.1f, 0.3f)),
         eng::Meshes::Sphere(0.06f, 8), vec4(0.95f, 0.85f, 0.2f, 1.0f));
  Limb("ArmL", model, vec3(-0.5f, 1.75f, 0.25f), 0.13f, 0.7f, skin);
  Limb("ArmR", model, vec3(0.5f, 1.75f, 0.25f), 0.13f, 0.7f, skin);
  Limb("LegL", model, vec3(-0.32f, 0.95f, -0.05f), 0.2f, 0.95f, skin);
  Limb("LegR", model, vec3(0.32f, 0.95f, -0.05f), 0.2f, 0.95f, skin);
  auto& tail = Part("Tail", model, vec3(0, 0.95f, -0.5f));
  Draw(Part("Mesh", tail, vec3(0, -0.15f, -0.7f), vec3(-100, 0, 0)), eng::Meshes::Cone(0.28f, 1.5f),
       skin);

  auto& target = Part("CameraTarget", player, vec3(0, w.cameraTargetHeight, 0));
  Part("Foots", player, vec3(0, 0.05f, 0.8f));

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
