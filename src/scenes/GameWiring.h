// The hooks by which lower subsystems call up into higher ones, and the statics the state
// document shows, set once at start before the first scene is built, so no hook depends on
// which object happens to wake first. Called by RegisterBuildList; tests that build a part of
// the game without the build list call it themselves.
#pragma once

void WireGame();
