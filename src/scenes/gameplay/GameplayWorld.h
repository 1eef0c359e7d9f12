// Builds part of the "GamePlay" scene: the level's ground, scenery, obstacles, the player monster
// and the camera rig.
#pragma once

struct Content;
namespace eng {
class GameObject;
}

void BuildGameplayWorld(const Content& content);
// The arena alone: sun, ambient light and fog, "Enviornment" with its ground and scenery. The
// main menu shows it behind its buttons.
void BuildArenaScenery(const Content& content);
// "Main Camera" (tag "MainCamera") with the arena's lens and sky; who moves it is the caller's.
eng::GameObject& BuildArenaCamera(const Content& content);
