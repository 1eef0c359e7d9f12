/*
 * Passes a named animation event on to the attacks controller; without a live controller, nothing
 * happens.
 */
#include "combat/FireCoolBtn.h"

#include "combat/attacks.h"

void FireCoolBtn::allowToplayAnimation() {
  if (attacks* a = attacks::instance()) a->allowToplayFireAni = true;
}

const eng::OpTable& FireCoolBtn::Ops() const {
  static const eng::OpTable table{
      eng::Op<&FireCoolBtn::allowToplayAnimation>("allowToplayAnimation"),
  };
  return table;
}
