#include "play/AliveFlag.h"

#include "combat/attacks.h"

namespace alive_flag {

bool Get() {
  attacks* a = attacks::instance();
  return a && a->isAlive;
}

void Set(bool alive) {
  if (attacks* a = attacks::instance()) a->isAlive = alive;
}

}  // namespace alive_flag
