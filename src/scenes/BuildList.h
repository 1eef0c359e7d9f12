// The game's three scenes in build order ("Splash", "MainMenu", "GamePlay"), after the game's
// hooks and statics are wired (WireGame). Called once at start, after content has been checked.
// With `autoplay` every scene also holds the built-in player ("AutoPlayer", kept across loads).
#pragma once

namespace eng {
class Engine;
}
struct Content;

void RegisterBuildList(eng::Engine& engine, const Content& content, bool autoplay = false);
