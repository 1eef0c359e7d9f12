// The respawn step the small enemies share: ask the spawner for its earliest-created hidden
// enemy, move it to a random spawn point and bring it back whole, bar included.
#pragma once

namespace eng {
class GameObject;
}

namespace small_enemy {

// The spawner's next hidden enemy, or null (no spawner, or every pooled enemy is shown).
eng::GameObject* NextHidden();
// Moves `enemy` to a random spawn point (rotation kept), gives it a full, shown bar, puts a
// ragdoll enemy's body back in place of its ragdoll, and shows it.
void BringBack(eng::GameObject& enemy);

}  // namespace small_enemy
