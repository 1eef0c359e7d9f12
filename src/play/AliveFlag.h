// The player's alive flag, isAlive of the combat controller's instance, as level play reads and
// writes it. Without a combat controller (no gameplay scene) the player reads as not alive and
// a write goes nowhere. A won level keeps it false.
#pragma once

namespace alive_flag {

bool Get();
// Setting true does nothing once the level is won (LevelWon).
void Set(bool alive);
// The level's target has been reached: the win panel is on its way or shown.
bool LevelWon();

}  // namespace alive_flag
