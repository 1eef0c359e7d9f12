// Builds part of the "GamePlay" scene: the pause settings panel and the on-screen control layout
// editor.
#pragma once

struct Content;

void BuildGameplayMenus(const Content& content);
