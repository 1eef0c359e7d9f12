// The scenario step that hurts an enemy as a hit volume would, {"hit": {"path": P, "amount": A}},
// and what the state document shows of each enemy's AI (state, health, dead).
#pragma once

#include <nlohmann/json.hpp>

#include "app/StepRegistry.h"

namespace eng {
class GameObject;
}

ExtraStep HitStep();
// Adds "ai": {"state", "health", "dead"} to the entry of an object with an NpcAi.
void DescribeAi(eng::GameObject& object, nlohmann::json& entry);
// Publishes "NpcAi.publishedHealth" in the state document's statics.
void RegisterAiStatics();
