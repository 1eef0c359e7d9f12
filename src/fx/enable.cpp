#include "fx/enable.h"

#include "combat/attacks.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"

void enable::OnEnable() {
  attacks* a = attacks::instance();
  if (!a) return;
  if (eng::Image* i = a->btnfireCool.Get()) i->SetFillAmount(0);
  if (eng::Image* i = a->btnJumpCool.Get()) i->SetFillAmount(0);
  if (eng::Animator* anim = a->FireColl.Get()) anim->SetTrigger("play");
  if (eng::Animator* anim = a->JumpColl.Get()) anim->SetTrigger("play");
  if (eng::Animator* anim = a->JumpBtnAni.Get()) anim->SetBool("isActive", false);
  if (eng::Animator* anim = a->fireBtnAni.Get()) anim->SetBool("btnActive", false);
  a->allowToplayFireAni = false;
  a->allowToplayJumpAni = false;
}

ENG_NO_OPS(enable)
