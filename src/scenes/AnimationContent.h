// The names of the animator controllers (data/anim) the scenes build with and the game's code
// drives; the content check makes sure each exists with what the code sets on it.
#pragma once

#include <string_view>

namespace anim_content {

inline constexpr std::string_view kPlayer = "PlayerMonster";
inline constexpr std::string_view kJumpCooldown = "JumpCooldown";
inline constexpr std::string_view kFireCooldown = "FireCooldown";
inline constexpr std::string_view kJumpReady = "JumpButtonReady";
inline constexpr std::string_view kFireReady = "FireButtonReady";
inline constexpr std::string_view kTestEnemy = "TestEnemy";

}  // namespace anim_content
