/*
 * Works out an enemy's head position, head spread and fitness to fight afresh on each call, so the
 * answers follow moving heads and skip references that no longer resolve.
 */
#include "combat/FightTarget.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/GameObject.h"
#include "platform/ai/NpcAi.h"

FightTarget* FightTarget::Of(const eng::GameObject& o) {
  return o.GetComponent<FightTarget>();
}

glm::vec3 FightTarget::HeadPoint() const {
  glm::vec3 sum(0.0f);
  int count = 0;
  for (const eng::Ref<eng::GameObject>& head : heads)
    if (const eng::GameObject* h = head.Get()) {
      sum += h->transform().position();
      ++count;
    }
  // Heads at heights 3 and 5 average to 4; the count test also keeps the division off zero.
  if (count > 0) return sum / static_cast<float>(count);
  return transform().position() + glm::vec3(0.0f, height, 0.0f);
}

float FightTarget::HeadSpread() const {
  const glm::vec3 centre = HeadPoint();
  float spread = 0.0f;
  for (const eng::Ref<eng::GameObject>& head : heads)
    if (const eng::GameObject* h = head.Get())
      spread = std::max(spread, glm::length(h->transform().position() - centre));
  // Two heads 4 m apart give 2 + headRadius; with no heads the result is headRadius alone.
  return spread + headRadius;
}

eng::NpcAi* FightTarget::ai() const {
  return gameObject().GetComponent<eng::NpcAi>();
}

bool FightTarget::IsLive() const {
  const eng::NpcAi* a = ai();
  return a && a->isActiveAndEnabled() && !a->isDead() && !gameObject().destroyPending();
}

ENG_NO_OPS(FightTarget)
