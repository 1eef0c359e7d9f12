// The animator controllers the scenes build from data/anim, checked at start: each must exist
// with the parameters the game's code sets on it, so a running game never sets an unknown one.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ContentProblems.h"
#include "platform/anim/AnimationLibrary.h"

namespace anim_content {

inline constexpr std::string_view kPlayer = "PlayerMonster";
inline constexpr std::string_view kJumpCooldown = "JumpCooldown";
inline constexpr std::string_view kFireCooldown = "FireCooldown";
inline constexpr std::string_view kJumpReady = "JumpButtonReady";
inline constexpr std::string_view kFireReady = "FireButtonReady";
inline constexpr std::string_view kTestEnemy = "TestEnemy";

// Loads every file of `dir`; each file's problems name that file, and every controller,
// parameter or state the game needs and does not find is a problem of `problems` (which names
// the folder's files, "anim/*.json").
eng::AnimationLibrary Load(const std::filesystem::path& dir, eng::ContentProblems& problems);

}  // namespace anim_content
