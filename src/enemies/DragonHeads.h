// The dragon's companion component: holds its heads and their colours for the scene and the
// effect browser. No behaviour of the game acts on these fields.
#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class DragonHeads : public eng::Behaviour {
  ENG_COMPONENT(DragonHeads)

 public:
  void Start() override {}
  void Update() override {}

  std::vector<eng::Ref<eng::GameObject>> Heads;
  std::vector<glm::vec4> NeckMaterial;  // colours of the necks, one per head
  glm::vec4 HeadMateria{1.0f};          // colour of the heads
};
