#include "platform/controls/OnScreenButton.h"

namespace eng {

ENG_NO_OPS(OnScreenButton)

}  // namespace eng
