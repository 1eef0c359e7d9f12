// Builds the kept-across-loads message popups ("Fail", "Success") on a canvas above every scene.
#pragma once

// Builds them once per process: the popup component takes over from an older copy, so a copy
// per scene load would pile up objects that are never shown.
class AudioClipsSource;

// `clips` gives the popups their sounds; the registry's Instance() is not set yet while the
// first scene is being built.
void BuildMessagePopups(const AudioClipsSource& clips);
