// Builds the "Splash" scene from content.
#pragma once

namespace eng {
class SceneBuild;
}
struct Content;

void BuildSplash(eng::SceneBuild& build, const Content& content);
