// The hooks by which lower subsystems call up into higher ones, and the statics the state
// document shows, set once at start before the first scene is built, so no hook depends on
// which object happens to wake first. Called by RegisterBuildList; tests that build a part of
// the game without the build list call it themselves.
#pragma once

#include <string_view>

void WireGame();
// The language of the run, once the store holds the scenario's values: `runOverride` (the
// command line's), else the stored choice, else the device's.
void StartLanguage(std::string_view runOverride);
