// The wind-up cues of an enemy's attacks: per attack a ground marker covering the zone its blow
// reaches (a sector of its hit range and angle, a disc for an all-round blow) and the parts that
// glow, bound to the AI's wind-up and death.
#pragma once

struct EnemyKind;
namespace eng {
class GameObject;
class NpcAi;
}  // namespace eng

// Adds an AttackTelegraph beside `ai` (on `animated`, the object the AI moves) with one cue per
// attack of `kind`. Glow parts the model lacks are skipped with a warning.
void AddAttackCues(eng::GameObject& animated, eng::NpcAi& ai, const EnemyKind& kind);
