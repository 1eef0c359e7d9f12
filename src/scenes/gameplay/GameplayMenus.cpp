#include "scenes/gameplay/GameplayMenus.h"

#include "scenes/Content.h"

void BuildGameplayMenus(const Content&) {}
