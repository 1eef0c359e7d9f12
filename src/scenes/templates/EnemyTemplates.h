// Registers the enemies' templates ("hydra", "Dragon", "Cockrich", "MecVarkaan", "SmallRex",
// "SpikeRex", "RagdollRex") with the engine: procedural models with their animators, colliders,
// health bars and attack effects. The game's scripts and the AI are attached by the level.
#pragma once

#include <string_view>

struct Content;
namespace eng {
class Engine;
class GameObject;
}  // namespace eng

void RegisterEnemyTemplates(eng::Engine& engine, const Content& content);
// A big monster's model alone under `parent`, idling, standing on its origin (for the menus:
// no collider, bar or AI). Null, and nothing built, for a kind that is not a big monster.
eng::GameObject* BuildEnemyModel(const Content& content, std::string_view kind,
                                 eng::GameObject& parent);

// Paths of the parts the level binds, relative to the template's root. Every effect object
// starts inactive; HPbar is a world-space canvas whose child HP is the horizontally filled image.
namespace enemy_parts {
inline constexpr std::string_view kHpBar = "HPbar";
inline constexpr std::string_view kHp = "HPbar/HP";
inline constexpr std::string_view kHydraFlame[3] = {"Model/Neck1/Upper/Head/Flame1",
                                                    "Model/Neck2/Upper/Head/Flame2",
                                                    "Model/Neck3/Upper/Head/Flame3"};
inline constexpr std::string_view kDragonFlame[5] = {
    "Model/Neck/Upper/Head/flame1", "Model/Neck/Upper/Head/flame2", "Model/Neck/Upper/Head/flame3",
    "Model/Neck/Upper/Head/flame4", "Model/Neck/Upper/Head/flame5"};
inline constexpr std::string_view kCockrichWind = "Model/windEffect";
inline constexpr std::string_view kMecPunch = "Model/Torso/ArmR/Forearm/Puncheffect";
inline constexpr std::string_view kMecJump = "Model/Jumpeffect";
inline constexpr std::string_view kMecLaser = "Model/Torso/Head/laserEffect";
// Small enemies: the burning particles; on RagdollRex all of these sit under "Body".
inline constexpr std::string_view kRexFire = "fire";
inline constexpr std::string_view kRagdollBody = "Body";
inline constexpr std::string_view kRagdoll = "Ragdoll";
}  // namespace enemy_parts
