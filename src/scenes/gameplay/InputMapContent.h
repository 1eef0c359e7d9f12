// The keys and pad buttons of the player's actions (data/input.json), read and checked at start.
// The gameplay HUD hands the map to the desktop controls and wires each action to the player.
#pragma once

#include <array>
#include <filesystem>
#include <string_view>

#include "platform/ContentProblems.h"
#include "platform/input/InputMap.h"

namespace input_content {

inline constexpr std::string_view kJump = "jump";
inline constexpr std::string_view kSprint = "sprint";
inline constexpr std::string_view kPunch = "punch";
inline constexpr std::string_view kJumpAttack = "jump_attack";
inline constexpr std::string_view kBeam = "beam";
inline constexpr std::string_view kFire = "fire";
inline constexpr std::string_view kDodge = "dodge";
inline constexpr std::string_view kLock = "lock";  // locks on to an enemy or lets it go
inline constexpr std::string_view kFreePointer = "free_pointer";      // gives the locked pointer up
inline constexpr std::string_view kTouchControls = "touch_controls";  // hides or shows them

// Every action the game wires, in the order their events run within a frame. The file names
// each one (an empty list leaves it without keys) and no other.
inline constexpr std::array kActions = {kJump, kSprint,      kPunch,         kJumpAttack, kBeam,
                                        kFire, kFreePointer, kTouchControls, kDodge,      kLock};

// Reads the map; each problem goes to `problems` as "file: JSON pointer: what is wrong".
eng::InputMap Load(const std::filesystem::path& file, eng::ContentProblems& problems);

}  // namespace input_content
