// Builds what makes the gameplay scene a level: the arena's walls, start groups and spawn
// points, the big monsters and the small-enemy spawner, the gameplay manager with the level
// table, the in-game menu with its panels, and the guard against falling out of the world.
// Runs after the world, HUD, combat HUD and menus are built.
#pragma once

struct Content;

void BuildGameplayLevel(const Content& content);
