/*
 * Answers Ops with one default-built table that all groups share.
 */
#include "platform/ui/CanvasGroup.h"

namespace eng {

const OpTable& CanvasGroup::Ops() const {
  static const OpTable table;
  return table;
}

}  // namespace eng
