/*
 * Hands every instance the same default-built operation table, made once.
 */
#include "platform/ui/BackAction.h"

namespace eng {

const OpTable& BackAction::Ops() const {
  static const OpTable table;
  return table;
}

}  // namespace eng
