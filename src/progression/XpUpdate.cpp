#include "progression/XpUpdate.h"

// The panel is shown by activating its object; it has no operations of its own.
const eng::OpTable& XpUpdate::Ops() const {
  static const eng::OpTable t;
  return t;
}
