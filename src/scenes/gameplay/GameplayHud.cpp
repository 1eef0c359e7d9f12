#include "scenes/gameplay/GameplayHud.h"

#include "scenes/Content.h"

void BuildGameplayHud(const Content&) {}
