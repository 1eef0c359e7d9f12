// The game's three scenes in build order ("Splash", "MainMenu", "GamePlay") and the shared
// statics the state document shows. Called once at start, after content has been checked.
#pragma once

namespace eng {
class Engine;
}
struct Content;

void RegisterBuildList(eng::Engine& engine, const Content& content);
