#include "play/Spwaningobject.h"

#include <algorithm>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"

eng::Ref<Spwaningobject> Spwaningobject::instance_;

Spwaningobject* Spwaningobject::instance() {
  return instance_.Get();
}

void Spwaningobject::Awake() {
  instance_ = this;
}

void Spwaningobject::OnDestroy() {
  if (instance_.Get() == this) instance_ = nullptr;
}

void Spwaningobject::Start() {
  const int wanted = std::max(ObjectsToSpawnAtSatart, 0);
  const int points = static_cast<int>(Spwan.RandomPostions.size());
  // Content guarantees a point per enemy; a scene built by hand that has fewer gets fewer
  // enemies rather than a read past the list.
  if (wanted > points)
    eng::Log::Warning("Spwaningobject '" + gameObject().Path() + "': " + std::to_string(wanted) +
                      " small enemies but only " + std::to_string(points) + " spawn points");
  const int count = std::min(wanted, points);
  Pool.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    eng::GameObject* point = Spwan.RandomPostions[static_cast<size_t>(i)].Get();
    position = point ? point->transform().position() : glm::vec3(0.0f);
    Instaiateobject();
  }
}

void Spwaningobject::Instaiateobject() {
  if (Spwan.SmallEnimey.empty()) {
    eng::Log::Warning("Spwaningobject '" + gameObject().Path() + "': no small-enemy templates");
    return;
  }
  const int kind = eng::Random::Range(0, static_cast<int>(Spwan.SmallEnimey.size()));
  eng::GameObject* enemy = eng::Engine::Get().Instantiate(
      Spwan.SmallEnimey[static_cast<size_t>(kind)], position, glm::quat(1, 0, 0, 0));
  if (enemy) Pool.emplace_back(enemy);
}

eng::GameObject* Spwaningobject::RespwanObj() {
  for (const auto& entry : Pool) {
    // A destroyed entry reads as absent and one being destroyed this frame is skipped too:
    // handing either out would respawn an enemy that is gone.
    eng::GameObject* enemy = entry.Get();
    if (enemy && !enemy->destroyPending() && !enemy->activeInHierarchy()) return enemy;
  }
  return nullptr;
}

void Spwaningobject::Describe(nlohmann::json& entry) const {
  eng::Behaviour::Describe(entry);
  nlohmann::json pool = nlohmann::json::array();
  for (const auto& enemy : Pool) {
    eng::GameObject* o = enemy.Get();
    // A destroyed entry stays in the list; a null path lets a report see the hole.
    pool.push_back({{"path", o ? nlohmann::json(o->Path()) : nlohmann::json(nullptr)},
                    {"active", o && o->activeInHierarchy()}});
  }
  entry["pool"] = std::move(pool);
}

const eng::OpTable& Spwaningobject::Ops() const {
  static const eng::OpTable table{
      eng::Op<&Spwaningobject::RespwanObj>("RespwanObj"),
      eng::Op<&Spwaningobject::Instaiateobject>("Instaiateobject"),
  };
  return table;
}
