// The fight's part of the heads-up display: the green and red health bars, the hurt vignette,
// the cooldown overlays and ready looks of the jump and fire buttons, the revive offer and the
// level-over panel; it hands them to the player's combat controller and binds the health.
#pragma once

struct Content;

// Builds after BuildGameplayHud (it decorates that HUD's attack buttons) and the player.
void BuildCombatHud(const Content& content);
