/*
 * Keeps one big monster on display and switches when a better pick appears. Start subscribes to
 * the monsters' AI events and shows a first pick; LateUpdate then picks again each frame and calls
 * Show only if the result differs from current_. Between switches, the event handlers move the
 * health fill, ignoring hits on monsters other than current_, and a death also refreshes the kill
 * count.
 */
#include "play/TargetBar.h"

#include <algorithm>
#include <limits>
#include <string>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "combat/FightCamera.h"
#include "combat/FightTarget.h"
#include "combat/attacks.h"
#include "fx/WorldBarView.h"
#include "platform/GameObject.h"
#include "platform/ai/NpcAi.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/GameplayManager.h"

namespace {

// A monster without a FightTarget counts as not live, so the distance search in Choose passes over
// it.
bool Live(const eng::GameObject& m) {
  const FightTarget* f = FightTarget::Of(m);
  return m.activeInHierarchy() && f && f->IsLive();
}

}  // namespace

void TargetBar::Start() {
  // Guards against binding twice, which would run each handler twice per hit.
  if (!bound_) {
    bound_ = true;
    for (const eng::Ref<eng::GameObject>& ref : monsters) {
      eng::GameObject* m = ref.Get();
      auto* ai = m ? m->GetComponent<eng::NpcAi>() : nullptr;
      if (!ai) continue;
      // The listeners hold references rather than raw pointers, so an event that arrives after the
      // bar or the monster is gone finds null and does nothing.
      const eng::Ref<TargetBar> self(this);
      const eng::Ref<eng::GameObject> monster(m);
      ai->onDamage.AddListener([self, monster] {
        if (TargetBar* b = self.Get(); b && monster) b->OnMonsterDamaged(*monster.Get());
      });
      ai->onDeath.AddListener([self, monster] {
        if (TargetBar* b = self.Get(); b && monster) b->OnMonsterDied(*monster.Get());
      });
    }
  }
  Show(Choose());
}

// The camera's subject wins without a Live test, so a dead monster stays on the bar for as long as
// the camera frames it.
eng::GameObject* TargetBar::Choose() const {
  // The one the camera frames, when it is one of the level's big monsters.
  const attacks* combat = attacks::instance();
  const eng::GameObject* player = combat ? combat->Palyer.Get() : nullptr;
  if (player)
    if (const auto* camera = player->GetComponent<FightCamera>())
      if (eng::GameObject* s = camera->subject())
        for (const eng::Ref<eng::GameObject>& m : monsters)
          if (m.Get() == s) return s;
  // Else the nearest live one; with none alive, the one shown stays (its empty bar).
  eng::GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const eng::Ref<eng::GameObject>& ref : monsters) {
    eng::GameObject* m = ref.Get();
    if (!m || !Live(*m)) continue;
    // With no player each distance is 0, and the strict comparison below then keeps the first live
    // monster in list order. Ties go to the earlier entry in the same way.
    const float d =
        player ? glm::length(m->transform().position() - player->transform().position()) : 0.0f;
    if (d < bestDistance) bestDistance = d, best = m;
  }
  // Once the dead monster is deactivated this fails too, and the null result makes Show hide the
  // bar.
  if (!best && current_ && current_->activeInHierarchy()) return current_.Get();
  return best;
}

void TargetBar::LateUpdate() {
  eng::GameObject* pick = Choose();
  if (pick != current_.Get()) Show(pick);
}

void TargetBar::Show(eng::GameObject* monster) {
  // Has to run before current_ is overwritten, or the previous monster's world-space bar would
  // stay hidden.
  HideWorldBar(current_.Get(), false);
  current_ = monster;
  eng::SetActive(bar, monster != nullptr);
  if (!monster) return;
  HideWorldBar(monster, true);
  const FightTarget* f = FightTarget::Of(*monster);
  if (eng::Text* t = nameText.Get()) t->SetText(f ? f->displayName : monster->name());
  const auto* ai = monster->GetComponent<eng::NpcAi>();
  // A newly picked monster may not have raised an event yet, so its health is read from its own AI
  // instead of the published value.
  ShowHealth(*monster, ai ? ai->health() : 0.0f);
  ShowKills();
}

void TargetBar::ShowHealth(const eng::GameObject& monster, float health) {
  const auto* ai = monster.GetComponent<eng::NpcAi>();
  const float full = ai ? ai->startingHealth : 0.0f;
  // Health 30 of a starting 120 fills 0.25, and anything above the starting health stops at 1. A
  // missing AI or a starting health of 0 gives an empty bar instead of a division by zero.
  if (eng::Image* fill = healthFill.Get())
    fill->SetFillAmount(full > 0.0f ? std::clamp(health / full, 0.0f, 1.0f) : 0.0f);
}

void TargetBar::ShowKills() {
  eng::Text* t = killsText.Get();
  const GameplayManager* level = GameplayManager::instance();
  if (!t || !level) return;
  // The count is not capped at the target, so it can read higher when several deaths land
  // together.
  t->SetText(std::to_string(GameplayManager::WinCondition) + " / " +
             std::to_string(level->CurrentLevel().EnimesAmount));
}

void TargetBar::OnMonsterDamaged(eng::GameObject& monster) {
  // Read inside the notification, the published health is this monster's own.
  if (&monster == current_.Get()) ShowHealth(monster, eng::NpcAi::publishedHealth);
}

void TargetBar::OnMonsterDied(eng::GameObject& monster) {
  // The death notification also reaches the enemy script that counts the kill; which of the two
  // runs first is the scene's order, so the count shown is the counter's after this death.
  if (&monster == current_.Get()) ShowHealth(monster, 0.0f);
  ShowKills();
}

void TargetBar::HideWorldBar(eng::GameObject* monster, bool hide) {
  if (!monster) return;
  // Only the view's hidden flag changes, not the object's active state; a monster without this
  // child or its view is left alone.
  if (eng::GameObject* hp = monster->FindChild("HPbar"))
    if (auto* view = hp->GetComponent<WorldBarView>()) view->hidden = hide;
}

void TargetBar::Describe(nlohmann::json& entry) const {
  eng::Behaviour::Describe(entry);
  const eng::GameObject* m = current_.Get();
  const eng::Text* name = nameText.Get();
  const eng::Text* kills = killsText.Get();
  const eng::Image* fill = healthFill.Get();
  // Reports what the widgets hold, not the AI's own numbers; an unset widget reads as an empty
  // string or 0.
  entry["target_bar"] = {{"monster", m ? nlohmann::json(m->Path()) : nlohmann::json(nullptr)},
                         {"name", name ? name->source() : ""},
                         {"health", fill ? fill->fillAmount() : 0.0f},
                         {"kills", kills ? kills->source() : ""}};
}

ENG_NO_OPS(TargetBar)
