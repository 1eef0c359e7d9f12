// The player monster's health in a level: hits from the enemies lower it and fire the damage
// notification, the first hit that empties it fires the death notification once per life, and
// the green bar drops at once while the red one follows after a pause.
#pragma once

#include <string>
#include <string_view>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/ui/UIEvent.h"

namespace eng {
class Image;
}

class PlayerHealthControl : public eng::Behaviour {
  ENG_COMPONENT(PlayerHealthControl)

 public:
  // A new life: full bars and the level row's health.
  void OnEnable() override;

  // A hit while the dodge roll is invulnerable misses: nothing changes and nothing fires.
  void DamagePlayer(int DamageAmount);
  void PlayerDeath();
  void UpdatePH();

  float currentHealth() const { return CurrentHealth; }
  // What dealt the hit that emptied the health in this life ("the Dragon's fire"); empty while
  // alive or when that hit came with no cause.
  const std::string& deathCause() const { return deathCause_; }

  // Set by whoever delivers the next hit, just before DamagePlayer, which takes it over, so a
  // later hit without one (a script, a test) never inherits it. Only read inside that call:
  // the text it views needs to outlive no more than the call.
  std::string_view nextHitCause;

  eng::UIEvent<> DamageEvent;  // every hit; bound to attacks.damgedeffect and UpdatePH
  eng::UIEvent<> DeathEvent;   // once per life; bound to attacks.PlayerDeath
  float StartingHealth = 0.0f;
  eng::Ref<eng::Image> redPH;    // damage trail bar
  eng::Ref<eng::Image> greenPH;  // current health bar

 private:
  // Holds the red bar for a second, then drains it towards the green one.
  eng::Routine DamgeBar();
  // The level row's health; a new life and the green bar's scale.
  float RowHealth() const;

  float CurrentHealth = 0.0f;
  bool deathhappens = true;
  float PlayerDamage = 0.0f;
  std::string deathCause_;
};
