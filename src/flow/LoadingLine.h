// The splash's "Loading..." line: shown only while the splash really waits for the next scene,
// never while the consent question waits for the player (the question stays up after the
// answer, until the next scene replaces it).
#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class LoadingLine : public eng::Behaviour {
  ENG_COMPONENT(LoadingLine)

 public:
  void Update() override;

  eng::Ref<eng::GameObject> line;          // the text object shown and hidden
  eng::Ref<eng::GameObject> consentPopup;  // while it is shown unanswered, nothing loads
  std::string consentKey;                  // the stored answer's key: present once answered
};
