#include "scenes/templates/PlayerMonster.h"

#include <memory>
#include <string_view>

#include "combat/PlayerInputState.h"
#include "combat/ThirdPersonController.h"
#include "platform/GameObject.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "scenes/gameplay/WorldContent.h"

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

using Keys = std::initializer_list<std::pair<float, vec3>>;

void Track(eng::AnimationClip& clip, std::string_view path, eng::TrackProperty property,
           Keys keys) {
  auto& t = clip.AddTrack(path, property, eng::KeyInterpolation::Smooth);
  for (const auto& [time, value] : keys) t.keys.push_back({time, vec4(value, 0.0f)});
}

void Swing(eng::AnimationClip& clip, std::string_view path, float length, float degrees,
           float phase) {
  const float a = degrees * phase;
  Track(clip, path, eng::TrackProperty::EulerRotation,
        {{0.0f, vec3(a, 0, 0)}, {length * 0.5f, vec3(-a, 0, 0)}, {length, vec3(a, 0, 0)}});
}

std::shared_ptr<const eng::AnimationClip> Gait(std::string_view name, float length, float legs,
                                               float arms, float bob) {
  auto clip = std::make_shared<eng::AnimationClip>(name, length, true);
  Swing(*clip, "Model/LegL", length, legs, 1.0f);
  Swing(*clip, "Model/LegR", length, legs, -1.0f);
  Swing(*clip, "Model/ArmL", length, arms, -1.0f);
  Swing(*clip, "Model/ArmR", length, arms, 1.0f);
  Track(*clip, "Model/Tail", eng::TrackProperty::EulerRotation,
        {{0.0f, vec3(0, 12, 0)}, {length * 0.5f, vec3(0, -12, 0)}, {length, vec3(0, 12, 0)}});
  Track(*clip, "Model", eng::TrackProperty::Position,
        {{0.0f, vec3(0, 0, 0)},
         {length * 0.25f, vec3(0, bob, 0)},
         {length * 0.5f, vec3(0, 0, 0)},
         {length * 0.75f, vec3(0, bob, 0)},
         {length, vec3(0, 0, 0)}});
  return clip;
}

std::shared_ptr<const eng::AnimationClip> Pose(std::string_view name, float length, bool loop,
                                               float legs, float arms) {
  auto clip = std::make_shared<eng::AnimationClip>(name, length, loop);
  for (const char* leg : {"Model/LegL", "Model/LegR"})
    Track(*clip, leg, eng::TrackProperty::EulerRotation,
          {{0.0f, vec3(0)}, {length, vec3(legs, 0, 0)}});
  for (const char* arm : {"Model/ArmL", "Model/ArmR"})
    Track(*clip, arm, eng::TrackProperty::EulerRotation,
          {{0.0f, vec3(0)}, {length, vec3(arms, 0, 0)}});
  Track(*clip, "Model", eng::TrackProperty::Position, {{0.0f, vec3(0)}, {length, vec3(0)}});
  return clip;
}

std::shared_ptr<const eng::AnimatorController> Controller(const WorldContent& w) {
  using eng::AnimatorParameterType;
  using eng::ConditionMode;
  auto c = std::make_shared<eng::AnimatorController>();
  c->name = "PlayerMonster";
  const int speed = eng::Animator::StringToHash("Speed");
  const int grounded = eng::Animator::StringToHash("Grounded");
  const int jump = eng::Animator::StringToHash("Jump");
  const int freeFall = eng::Animator::StringToHash("FreeFall");
  c->AddParameter("Speed", AnimatorParameterType::Float);
  c->parameter(c->AddParameter("Grounded", AnimatorParameterType::Bool)).defaultBool = true;
  c->AddParameter("Jump", AnimatorParameterType::Bool);
  c->AddParameter("FreeFall", AnimatorParameterType::Bool);
  c->parameter(c->AddParameter("MotionSpeed", AnimatorParameterType::Float)).defaultFloat = 1.0f;

  auto idleClip = std::make_shared<eng::AnimationClip>("Idle", 2.0f, true);
  Track(*idleClip, "Model", eng::TrackProperty::Position,
        {{0.0f, vec3(0)}, {1.0f, vec3(0, 0.03f, 0)}, {2.0f, vec3(0)}});
  Swing(*idleClip, "Model/Tail", 2.0f, 6.0f, 1.0f);
  const int idle = c->AddState("Idle", idleClip);
  const int walk = c->AddState("Walk", Gait("Walk", 1.0f, 28.0f, 16.0f, 0.05f));
  const int run = c->AddState("Run", Gait("Run", 0.6f, 45.0f, 35.0f, 0.1f));
  const int jumpState =
      c->AddState("Jump", Pose("Jump", 0.25f, false, -35.0f, -70.0f), 1.0f, false);
  const int fall = c->AddState("Fall", Pose("Fall", 0.3f, false, 12.0f, -100.0f), 1.0f, false);

  const float walkAt = w.walkThreshold, runAt = w.runThreshold;
  c->AddTransition(idle, walk, 0.15f).conditions = {{speed, ConditionMode::Greater, walkAt}};
  c->AddTransition(walk, idle, 0.2f).conditions = {{speed, ConditionMode::Less, walkAt}};
  c->AddTransition(walk, run, 0.15f).conditions = {{speed, ConditionMode::Greater, runAt}};
  c->AddTransition(run, walk, 0.2f).conditions = {{speed, ConditionMode::Less, runAt}};
  for (int ground : {idle, walk, run}) {
    c->AddTransition(ground, jumpState, 0.1f).conditions = {{jump, ConditionMode::If, 0}};
    c->AddTransition(ground, fall, 0.2f).conditions = {{freeFall, ConditionMode::If, 0}};
  }
  c->AddTransition(jumpState, fall, 0.2f).conditions = {{freeFall, ConditionMode::If, 0}};
  c->AddTransition(jumpState, idle, 0.15f).conditions = {{grounded, ConditionMode::If, 0},
                                                         {jump, ConditionMode::IfNot, 0}};
  c->AddTransition(fall, idle, 0.15f).conditions = {{grounded, ConditionMode::If, 0}};
  return c;
}

}  // namespace

GameObject& BuildPlayerMonster(const WorldContent& w) {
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
  animator.SetController(Controller(w));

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

  player.transform().SetPosition(w.playerPosition);
  player.transform().SetEulerAngles(vec3(0, w.playerYaw, 0));
  return player;
}
