// What every enemy script does to the scene: switch an effect object, set a health bar from the
// AI component's published health, store experience, vibrate. Missing objects are skipped, so a
// monster without one of its effects still fights.
#pragma once

#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace eng {
class Image;
}

namespace enemy_fx {

// The difficulty's factor on the enemies' health in the level being played: a full bar is
// the divisor times this. Set when the level builds its enemies; 1 plays them as they are.
inline float healthScale = 1.0f;

// Fill of `bar` := NpcAi::publishedHealth / (divisor x healthScale); a negative health shows
// as empty.
void HealthBar(const eng::Ref<eng::Image>& bar, float divisor);
void SetFill(const eng::Ref<eng::Image>& bar, float fill);
// Reads PlayerXp, adds, writes it back.
void AddXp(float xp);
void Vibrate();

}  // namespace enemy_fx
