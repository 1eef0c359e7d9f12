#include "play/AliveFlag.h"

#include "combat/attacks.h"
#include "play/GameplayManager.h"

namespace alive_flag {

bool Get() {
  attacks* a = attacks::instance();
  return a && a->isAlive;
}

void Set(bool alive) {
  attacks* a = attacks::instance();
  if (!a) return;
  // From the kill that reaches the target the player stays frozen until the scene goes: no
  // resume, focus change or menu in between may hand the fight back.
  if (alive && LevelWon()) return;
  a->isAlive = alive;
}

bool LevelWon() {
  const GameplayManager* gm = GameplayManager::instance();
  return gm && (gm->winPending() || gm->levelComplete());
}

}  // namespace alive_flag
