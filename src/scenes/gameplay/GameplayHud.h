// Builds part of the "GamePlay" scene: the play canvas: on-screen stick, look zone, jump, sprint
// and attack buttons.
#pragma once

struct Content;

void BuildGameplayHud(const Content& content);
