#include "progression/levelComplete.h"

// The panel is shown by activating its object; it has no operations of its own.
const eng::OpTable& levelComplete::Ops() const {
  static const eng::OpTable t;
  return t;
}
