// The heads-up display's bar for the big monster being fought: its name as level selection
// shows it, its health, and the level's kills against its target ("1 / 2"). It follows the AI's
// damage and death notifications, and takes over from that monster's world-space bar.
#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng
class WorldBarView;

class TargetBar : public eng::Behaviour {
  ENG_COMPONENT(TargetBar)
 public:
  // Binds the monsters' notifications and shows the first current one.
  void Start() override;
  // Follows the monster the fight camera frames (or the nearest live one) when it changes.
  void LateUpdate() override;
  // The state document: "target_bar" with the monster's path, name, health fill and kills text.
  void Describe(nlohmann::json& entry) const override;

  // Notification targets, bound to each monster's AI: `monster` was hit, or died.
  void OnMonsterDamaged(eng::GameObject& monster);
  void OnMonsterDied(eng::GameObject& monster);

  eng::GameObject* current() const { return current_.Get(); }

  std::vector<eng::Ref<eng::GameObject>> monsters;  // the level's big monsters (with their AI)
  eng::Ref<eng::GameObject> bar;                    // shown while there is a monster to show
  eng::Ref<eng::Text> nameText;
  eng::Ref<eng::Image> healthFill;  // horizontal fill, the health left of its starting health
  eng::Ref<eng::Text> killsText;    // "1 / 2"

 private:
  eng::GameObject* Choose() const;
  void Show(eng::GameObject* monster);
  void ShowHealth(const eng::GameObject& monster, float health);
  void ShowKills();
  void HideWorldBar(eng::GameObject* monster, bool hide);

  eng::Ref<eng::GameObject> current_;
  bool bound_ = false;
};
