// Registers the templates of pooled effects (the jump attack's "Cracks") with the engine, so
// the pooler can make its copies by the names content gives.
#pragma once

#include <array>

namespace eng {
class Engine;
}

void RegisterFxTemplates(eng::Engine& engine);

// The names RegisterFxTemplates registers; pool definitions may only name these.
inline constexpr std::array<const char*, 1> kFxTemplateNames{"Cracks"};
