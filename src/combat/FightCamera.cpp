#include "combat/FightCamera.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "combat/FightTarget.h"
#include "combat/PlayerInputState.h"
#include "combat/TargetLock.h"
#include "combat/ThirdPersonController.h"
#include "core/Constants.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/controls/CameraRig.h"
#include "platform/controls/Smoothing.h"

namespace {

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

bool Live(const eng::GameObject& o) {
  const FightTarget* f = FightTarget::Of(o);
  return f && o.activeInHierarchy() && f->IsLive();
}

}  // namespace

void FightCamera::Start() {
  controller_ = gameObject().GetComponent<ThirdPersonController>();
  input_ = gameObject().GetComponent<PlayerInputState>();
  // A player who has not looked about yet has nothing to keep: the view turns to the monster
  // from the first frame.
  idle_ = steerDelay;
}

eng::GameObject* FightCamera::Choose() {
  if (eng::GameObject* locked = TargetLock::Current()) return locked;
  const glm::vec3 at = transform().position();
  // The one already framed stays while it lives and is near: no flicking between two monsters
  // at about the same distance.
  if (eng::GameObject* s = subject_.Get();
      s && Live(*s) && FightTarget::Of(*s)->big &&
      FlatDistance(s->transform().position(), at) <= releaseRange)
    return s;
  eng::GameObject* best = nullptr;
  float bestDistance = frameRange;
  const auto consider = [&](eng::GameObject* o) {
    if (!o || !Live(*o) || !FightTarget::Of(*o)->big) return;
    const float d = FlatDistance(o->transform().position(), at);
    if (d <= bestDistance) bestDistance = d, best = o;
  };
  if (bigMonsters.empty()) {
    for (eng::GameObject* o : eng::Engine::Get().FindWithTag("EnemyAi")) consider(o);
  } else {
    for (const eng::Ref<eng::GameObject>& m : bigMonsters) consider(m.Get());
  }
  return best;
}

void FightCamera::Steer(const eng::GameObject& subject, bool locked, float dt) {
  ThirdPersonController* controller = controller_.Get();
  if (!controller || dt <= 0.0f) return;
  const glm::vec3 d = subject.transform().position() - transform().position();
  if (d.x * d.x + d.z * d.z < 1e-4f) return;
  const float want = glm::degrees(std::atan2(d.x, d.z));
  const float yaw = controller->cameraYaw();
  float turn = eng::Smoothing::DeltaAngle(yaw, want);
  // The yaw stops at its clamps: where the short way crosses one, go the long way round.
  if (yaw + turn > controller->RightClamp || yaw + turn < controller->LeftClamp)
    turn = turn > 0.0f ? turn - 360.0f : turn + 360.0f;
  // Far off (behind, at a level's start) it comes round as fast as a lock brings it.
  const float rate = locked || std::fabs(turn) > farTurn ? lockedSteerRate : steerRate;
  float step = turn * std::min(1.0f, rate * dt);
  const float most = steerMaxSpeed * dt;
  step = std::fabs(step) > most ? std::copysign(most, step) : step;
  controller->TurnCamera(step, 0.0f);
}

void FightCamera::LateUpdate() {
  eng::CameraRig* camera = rig.Get();
  if (!camera) return;
  camera->distanceScale = distanceScales[static_cast<size_t>(Constants::CameraDistance())];

  // Looking about counts only while a subject is framed: what the player did before one came
  // into range is no choice to keep.
  const bool hadSubject = static_cast<bool>(subject_);
  eng::GameObject* subject = Choose();
  subject_ = subject;
  const glm::vec3 at = transform().position();
  camera->keepOuts.clear();
  const auto keepOut = [&](eng::GameObject* o) {
    const FightTarget* f = o ? FightTarget::Of(*o) : nullptr;
    if (!f || !f->big || !o->activeInHierarchy() ||
        FlatDistance(o->transform().position(), at) > keepOutRange)
      return;
    camera->keepOuts.push_back({o->transform().position(), f->radius, f->height});
  };
  if (bigMonsters.empty()) {
    for (eng::GameObject* o : eng::Engine::Get().FindWithTag("EnemyAi")) keepOut(o);
  } else {
    for (const eng::Ref<eng::GameObject>& m : bigMonsters) keepOut(m.Get());
  }

  const float dt = eng::Time::deltaTime();
  const PlayerInputState* input = input_.Get();
  const bool looking =
      input && glm::dot(input->look, input->look) >= ThirdPersonController::kLookThreshold;
  idle_ = looking && hadSubject ? 0.0f : idle_ + dt;
  if (!subject) {
    camera->ClearFrame();
    return;
  }
  const FightTarget* f = FightTarget::Of(*subject);
  if (!f) {
    camera->ClearFrame();
    return;
  }
  camera->Frame(f->HeadPoint(), f->HeadSpread(), f->big ? f->height : 0.0f);
  const bool locked = subject == TargetLock::Current();
  if (!looking && idle_ >= (locked ? 0.0f : steerDelay)) Steer(*subject, locked, dt);
}

void FightCamera::Describe(nlohmann::json& entry) const {
  eng::Behaviour::Describe(entry);
  const eng::GameObject* s = subject_.Get();
  entry["fight_camera"] = {{"subject", s ? nlohmann::json(s->Path()) : nlohmann::json(nullptr)}};
}

ENG_NO_OPS(FightCamera)
