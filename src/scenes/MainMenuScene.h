// Builds the "MainMenu" scene from content.
#pragma once

namespace eng {
class SceneBuild;
}
struct Content;

void BuildMainMenu(eng::SceneBuild& build, const Content& content);
