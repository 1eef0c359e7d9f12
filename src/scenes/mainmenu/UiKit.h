// The UI kit moved to scenes/ui, beside the other screens that use it; kept so that builders
// written against the old place still compile.
#pragma once

#include "scenes/ui/UiKit.h"
