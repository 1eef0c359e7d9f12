/*
 * Runs one attack cue at a time. WindUp saves the look of the glowing renderers and shows the
 * marker, Update animates them until shortly after the hit, and Cancel hides the marker and puts
 * the saved look back. All of them go by current_: below 0 there is nothing to animate or undo,
 * otherwise it indexes cues, so that list must not shrink while a cue runs.
 */
#include "enemies/AttackTelegraph.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/ext/scalar_constants.hpp>
#include <nlohmann/json.hpp>

#include "platform/EngineEvents.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ai/NpcAi.h"

void AttackTelegraph::Start() {
  size_t most = 0;
  for (const Cue& cue : cues) most = std::max(most, cue.glow.size());
  saved_.reserve(most);
}

void AttackTelegraph::WindUp(size_t attack, double hitAt) {
  // Must come before the saving below, or a cue still running would have its glow colours saved as
  // the built ones. It also ends the old cue when the new attack has none.
  Cancel();
  if (attack >= cues.size()) return;
  current_ = static_cast<int>(attack);
  start_ = eng::Time::time();
  hitAt_ = hitAt;
  const Cue& cue = cues[attack];
  saved_.clear();
  for (const auto& r : cue.glow) {
    const eng::MeshRenderer* m = r.Get();
    // A renderer that is gone still gets an entry, so saved_[i] keeps matching cue.glow[i].
    saved_.push_back(m ? Saved{m->color, m->material} : Saved{});
  }
  Show(true);
  if (eng::EngineEvents::HasListeners()) {
    const eng::NpcAi* owner = ai.Get();
    eng::EngineEvents::Record("telegraph",
                              {{"path", owner ? owner->gameObject().Path() : gameObject().Path()},
                               {"attack", cue.attack},
                               {"hit_at", hitAt}});
  }
}

void AttackTelegraph::Cancel() {
  if (current_ < 0) return;
  // Show and Restore both find the cue through current_, so it is cleared last.
  Show(false);
  Restore();
  current_ = -1;
}

void AttackTelegraph::OnDisable() {
  Cancel();
}

void AttackTelegraph::Update() {
  if (current_ < 0) return;
  const eng::NpcAi* owner = ai.Get();
  const double now = eng::Time::time();
  // A missing AI ends the cue too. With a hit at 10.0 and a linger of 0.15, a cue that is not cut
  // short ends at 10.15.
  if (!owner || owner->state() != eng::AiState::Attack || now >= hitAt_ + linger) {
    Cancel();
    return;
  }
  // The floor of one millisecond keeps the division valid when the hit time is not after the
  // start.
  const double span = std::max(hitAt_ - start_, 1e-3);
  const float progress = static_cast<float>(std::clamp((now - start_) / span, 0.0, 1.0));
  const Cue& cue = cues[static_cast<size_t>(current_)];
  if (eng::GameObject* fill = cue.fill.Get())
    fill->transform().localScale =
        glm::vec3(std::max(progress, 0.02f), 1.0f, std::max(progress, 0.02f));
  // The pulse quickens as the blow comes, and the parts stay lit once it lands.
  const float phase = static_cast<float>(now - start_) * pulsesPerSecond * (0.5f + progress);
  const float pulse =
      progress >= 1.0f ? 1.0f : 0.55f + 0.45f * std::sin(phase * glm::two_pi<float>());
  for (size_t i = 0; i < cue.glow.size() && i < saved_.size(); ++i)
    if (eng::MeshRenderer* m = cue.glow[i].Get()) {
      m->material = eng::MaterialKind::Emissive;
      // Mixes from the saved colour, not the current one, so the tint does not build up from frame
      // to frame. Halfway through, at a full pulse, the glow's share is 0.45 + 0.55 * 0.5 = 0.725;
      // after the hit it is 1. The part's own alpha is then put back.
      m->color = glm::mix(saved_[i].color, glowColor, 0.45f + 0.55f * pulse * progress);
      m->color.a = saved_[i].color.a;
    }
}

void AttackTelegraph::Show(bool shown) {
  if (current_ < 0) return;
  const Cue& cue = cues[static_cast<size_t>(current_)];
  eng::SetActive(cue.marker, shown);
  if (eng::GameObject* fill = cue.fill.Get())
    fill->transform().localScale = glm::vec3(0.02f, 1, 0.02f);
}

void AttackTelegraph::Restore() {
  if (current_ < 0) return;
  const Cue& cue = cues[static_cast<size_t>(current_)];
  for (size_t i = 0; i < cue.glow.size() && i < saved_.size(); ++i)
    if (eng::MeshRenderer* m = cue.glow[i].Get()) {
      m->color = saved_[i].color;
      m->material = saved_[i].material;
    }
  saved_.clear();
}

void AttackTelegraph::Describe(nlohmann::json& entry) const {
  eng::Behaviour::Describe(entry);
  if (current_ < 0) {
    entry["telegraph"] = {{"attack", nullptr}};
    return;
  }
  entry["telegraph"] = {{"attack", cues[static_cast<size_t>(current_)].attack}, {"hit_at", hitAt_}};
}

const eng::OpTable& AttackTelegraph::Ops() const {
  static const eng::OpTable table{
      eng::Op<&AttackTelegraph::Cancel>("Cancel"),
  };
  return table;
}
