/*
 * Passes an animation event on to the live combat controller; without one it does nothing.
 */
#include "combat/intereact.h"

#include "combat/attacks.h"

void intereact::jumpInteract() {
  if (attacks* a = attacks::instance()) a->allowToplayJumpAni = true;
}

const eng::OpTable& intereact::Ops() const {
  static const eng::OpTable table{
      eng::Op<&intereact::jumpInteract>("jumpInteract"),
  };
  return table;
}
