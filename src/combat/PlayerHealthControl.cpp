#include "combat/PlayerHealthControl.h"

#include <string>

#include "combat/DodgeRoll.h"
#include "platform/EngineEvents.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "progression/XpController.h"

float PlayerHealthControl::RowHealth() const {
  if (XpController* xp = XpController::instance()) return xp->CurrentRow().Health;
  eng::Log::Warning("Object '" + gameObject().Path() +
                    "': PlayerHealthControl: no XpController; health stays " +
                    eng::Log::Number(StartingHealth));
  return StartingHealth;
}

void PlayerHealthControl::OnEnable() {
  if (eng::Image* red = redPH.Get()) red->SetFillAmount(1);
  if (eng::Image* green = greenPH.Get()) green->SetFillAmount(1);
  deathhappens = true;
  deathCause_.clear();
  nextHitCause = {};
  CurrentHealth = StartingHealth = RowHealth();
}

void PlayerHealthControl::DamagePlayer(int DamageAmount) {
  if (const DodgeRoll* roll = gameObject().GetComponent<DodgeRoll>();
      roll && roll->invulnerable()) {
    eng::EngineEvents::Custom("dodge", "evaded", "damage", DamageAmount);
    return;
  }
  PlayerDamage = static_cast<float>(DamageAmount);
  CurrentHealth -= PlayerDamage;
  const std::string_view cause = nextHitCause;
  nextHitCause = {};
  // The death receivers read the cause, so it is in place before the notifications run.
  if (CurrentHealth <= 0 && deathhappens) deathCause_.assign(cause);
  // The bound receivers (hurt effect, bars) run now, before the death test.
  DamageEvent.Invoke();
  if (CurrentHealth <= 0 && deathhappens) PlayerDeath();
}

void PlayerHealthControl::PlayerDeath() {
  deathhappens = false;
  DeathEvent.Invoke();
}

void PlayerHealthControl::UpdatePH() {
  const float full = RowHealth();
  // A row health of 0 would be refused by the content check; guard the division anyway.
  if (eng::Image* green = greenPH.Get()) green->SetFillAmount(full > 0 ? CurrentHealth / full : 0);
  StartCoroutine(DamgeBar());
}

eng::Routine PlayerHealthControl::DamgeBar() {
  co_await eng::WaitSeconds{1.0f};
  // Handles, re-read after every wait: the bars may go with the scene while this waits.
  for (;;) {
    eng::Image* red = redPH.Get();
    eng::Image* green = greenPH.Get();
    if (!red || !green || red->fillAmount() < green->fillAmount()) co_return;
    // An empty green bar can never be passed by a fill clamped at 0; stop instead of polling
    // for the rest of the life.
    if (red->fillAmount() <= 0.0f) co_return;
    co_await eng::WaitSeconds{0.02f};
    if ((red = redPH.Get())) red->SetFillAmount(red->fillAmount() - 0.01f);
  }
}

const eng::OpTable& PlayerHealthControl::Ops() const {
  static const eng::OpTable table{
      eng::Op<&PlayerHealthControl::DamagePlayer>("DamagePlayer"),
      eng::Op<&PlayerHealthControl::PlayerDeath>("PlayerDeath"),
      eng::Op<&PlayerHealthControl::UpdatePH>("UpdatePH"),
  };
  return table;
}
