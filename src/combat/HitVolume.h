// What the four attack hit volumes share: the tag tests on the object that entered and the
// damage call on its enemy AI, with the player named as the source.
#pragma once

#include <string_view>

namespace eng {
class GameObject;
class NpcAi;
}  // namespace eng

namespace hit_volume {

inline constexpr std::string_view kBigEnemyTag = "EnemyAi";
inline constexpr std::string_view kSmallEnemyTag = "SmallAI";
inline constexpr int kRagdollForce = 100;

// Deals `amount` to the AI on `enemy`; false (nothing done) when it carries none.
bool Damage(eng::GameObject& enemy, float amount);

}  // namespace hit_volume
