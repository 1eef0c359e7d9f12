// The fight's part of the heads-up display: the green and red health bars, the hurt vignette,
// the cooldown overlays and ready looks of the jump and fire buttons, the revive offer and the
// level-over panel; it hands them to the player's combat controller and binds the health.
#pragma once

#include <glm/vec4.hpp>

struct Content;
class PlayerHealthControl;
namespace eng {
class Text;
}

// Each death writes into `text` what landed the last hit ("Killed by the Dragon's fire"), or a
// plain line when nothing is known, before the revive offer or the level-over panel shows it.
void ShowDeathCause(PlayerHealthControl& health, eng::Text& text);
inline constexpr glm::vec4 kDeathCauseColor{1.0f, 0.55f, 0.42f, 1.0f};

// Builds after BuildGameplayHud (it decorates that HUD's attack buttons) and the player.
void BuildCombatHud(const Content& content);
