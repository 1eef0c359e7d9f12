// A small stand-in enemy for the fight until the level's own monsters arrive: a horned brute
// tagged "EnemyAi" with an NPC AI, two attacks and a health bar that floats over it.
#pragma once

#include <glm/vec3.hpp>

struct Content;
namespace eng {
class Engine;
class GameObject;
}  // namespace eng

inline constexpr const char* kTestEnemyTemplate = "TestEnemy";

// Builds one in the scene being built (the copy's root, at the origin, facing +z).
eng::GameObject& BuildTestEnemy(const Content& content);
// Registers the template "TestEnemy" (the copy's root, at the origin).
void RegisterTestEnemyTemplate(eng::Engine& engine, const Content& content);
// Points a copy at the player: it hunts `player`, its hits go to the player's health as whole
// numbers, and it holds still while the combat controller's isAlive is false.
void WireTestEnemy(eng::GameObject& enemy, eng::GameObject& player);
