// The objects that outlive scene loads: the sound manager with the clip registry on its object,
// and the experience controller. Each keeps the first copy, so every scene may build them: the
// first scene the game starts in creates them and later copies remove themselves.
#pragma once

struct Content;

void BuildPersistentObjects(const Content& content);
// The built-in player bot ("AutoPlayer"), kept across loads; the first call creates it.
void BuildAutoPlayer();
