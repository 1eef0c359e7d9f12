// The player's actions that data/input.json binds to keys and pad buttons, by the names the file
// and the gameplay HUD use: the HUD hands the map to the desktop controls and wires each action.
#pragma once

#include <array>
#include <string_view>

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

}  // namespace input_content
