// The objects that outlive scene loads: the sound manager with the clip registry on its object,
// and the experience controller. Each keeps the first copy, so every scene may build them: the
// first scene the game starts in creates them and later copies remove themselves.
#pragma once

struct Content;

void BuildPersistentObjects(const Content& content);
// With autoplay on, the persistent set also holds the built-in player bot ("AutoPlayer").
void SetAutoplay(bool on);
