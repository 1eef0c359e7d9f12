// Builds the "GamePlay" scene from content.
#pragma once

namespace eng {
class SceneBuild;
}
struct Content;

void BuildGamePlay(eng::SceneBuild& build, const Content& content);
