/*
 * Fetches the controller's parts anew on each enable and resets its cooldown displays and ready
 * flags.
 */
#include "fx/enable.h"

void enable::OnEnable() {
  if (!combatController) return;
  const std::optional<CombatController> a = combatController();
  if (!a) return;
  // Each part is checked separately, so a missing one does not stop the others being reset.
  if (a->btnfireCool) a->btnfireCool->SetFillAmount(0);
  if (a->btnJumpCool) a->btnJumpCool->SetFillAmount(0);
  if (a->FireColl) a->FireColl->SetTrigger("play");
  if (a->JumpColl) a->JumpColl->SetTrigger("play");
  if (a->JumpBtnAni) a->JumpBtnAni->SetBool("isActive", false);
  if (a->fireBtnAni) a->fireBtnAni->SetBool("btnActive", false);
  if (a->allowToplayFireAni) *a->allowToplayFireAni = false;
  if (a->allowToplayJumpAni) *a->allowToplayJumpAni = false;
}

ENG_NO_OPS(enable)
