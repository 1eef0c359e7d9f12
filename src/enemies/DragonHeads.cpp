/*
 * Supplies an empty operation table, so no operation is registered here.
 */
#include "enemies/DragonHeads.h"

const eng::OpTable& DragonHeads::Ops() const {
  static const eng::OpTable table;
  return table;
}
