/*
 * Finds an enemy kind by exact, case-sensitive name with a linear scan.
 */
#include "scenes/templates/EnemyContent.h"

// The result points into `kinds`, so changing that vector can invalidate it.
const EnemyKind* EnemyContent::Find(std::string_view name) const {
  for (const EnemyKind& k : kinds)
    if (k.name == name) return &k;
  return nullptr;
}
