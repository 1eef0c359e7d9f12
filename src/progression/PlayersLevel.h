// One row of the player-level table: what stored player level i needs to advance and what it
// gives the monster there. Rows come from data/player_levels.json, checked at start.
#pragma once

#include <cstddef>

struct PlayersLevel {
  static constexpr size_t kHealthReferenceRow = 9;  // its Health fills the health bar

  float TargetXpToNewLevel = 0;  // experience subtracted on leaving this level; > 0
  float Health = 0;              // player health; row 9's value is a full health bar
  float speed = 0;               // movement speed, m/s
  float PunchPower = 0;          // damage per punch
  float JumpPower = 0;           // damage per jump attack
  float LaserPower = 0;          // damage per beam hit
  float FirePower = 0;           // damage per fire-breath tick; not part of the shown power
};
