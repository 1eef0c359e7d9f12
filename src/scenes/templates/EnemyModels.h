// The builders of the enemies' models, one per family file, and the root they share: the
// object the AI moves, with its character collider, animator and health bar.
#pragma once

#include <memory>
#include <string_view>

#include "platform/anim/AnimatorController.h"
#include "scenes/templates/EnemyContent.h"

namespace eng {
class GameObject;
}

struct EnemyBuild {
  const EnemyKind& kind;
  std::shared_ptr<const eng::AnimatorController> controller;
  int layer = 3;
  // A display copy (level selection's stand): the model and its idling animator alone, no
  // tag, collider, health bar, AI or attack cues. The big monsters only: the small ones'
  // builders add to the collider.
  bool modelOnly = false;
};

// The object that enters hit volumes and runs the animator: `radius` and `height` size its
// capsule (standing on y = 0), the bar floats at `barHeight`. Tagged `tag`. A model-only build
// gets the animator alone.
eng::GameObject& EnemyRoot(const EnemyBuild& b, std::string_view name, eng::GameObject* parent,
                           std::string_view tag, float radius, float height, float barHeight,
                           float barWidth);
// Hands the animator its controller, adds the AI (not to a model-only build) and puts the tree
// on the enemies' layer.
void FinishEnemy(eng::GameObject& root, eng::GameObject& animated, const EnemyBuild& b);

eng::GameObject& BuildHydra(const EnemyBuild& b);
eng::GameObject& BuildDragon(const EnemyBuild& b);
eng::GameObject& BuildCockrich(const EnemyBuild& b);
eng::GameObject& BuildMecVarkaan(const EnemyBuild& b);
eng::GameObject& BuildSmallRex(const EnemyBuild& b);
eng::GameObject& BuildSpikeRex(const EnemyBuild& b);
eng::GameObject& BuildRagdollRex(const EnemyBuild& b);
