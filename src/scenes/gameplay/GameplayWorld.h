// Builds part of the "GamePlay" scene: the level's ground, scenery, obstacles, the player monster
// and the camera rig.
#pragma once

struct Content;

void BuildGameplayWorld(const Content& content);
