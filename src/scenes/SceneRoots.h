// Look-ups among the roots of the scene being built. Scene builders must not use the engine's
// Find, FindByName or FindWithTag: while a scene reloads, those still see the old copy, whose
// objects are destroyed right after the build, taking whatever was hung on them along.
#pragma once

#include <string_view>

namespace eng {
class GameObject;
}

namespace scene_roots {

// The first root of `anyObjectOfTheScene`'s scene with that name, or tag; null when none.
eng::GameObject* Named(const eng::GameObject& anyObjectOfTheScene, std::string_view name);
eng::GameObject* Tagged(const eng::GameObject& anyObjectOfTheScene, std::string_view tag);

}  // namespace scene_roots
