// The spawn reaction of a pooled effect: it switches its object off 5 seconds after each spawn.
// The copy stays in the pool's rotation either way; switching off only hides it.
#pragma once

#include "fx/IpoolFace.h"
#include "platform/Behaviour.h"

class effectsReuse : public eng::Behaviour, public IpoolFace {
  ENG_COMPONENT(effectsReuse)

 public:
  // Earlier pending switch-offs are not cancelled: a copy spawned twice within 5 seconds goes
  // off 5 seconds after the first spawn.
  void OnObjSpawn() override;
  // Switches the own object off.
  void Destroyafter();

  static constexpr float kShowSeconds = 5.0f;
};
