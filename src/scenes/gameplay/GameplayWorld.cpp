#include "scenes/gameplay/GameplayWorld.h"

#include "scenes/Content.h"

void BuildGameplayWorld(const Content&) {}
