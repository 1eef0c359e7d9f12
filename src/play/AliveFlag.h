// The player's alive flag, isAlive of the combat controller's instance, as level play reads and
// writes it. Without a combat controller (no gameplay scene) the player reads as not alive and
// a write goes nowhere.
#pragma once

namespace alive_flag {

bool Get();
void Set(bool alive);

}  // namespace alive_flag
