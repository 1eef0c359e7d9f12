// The experience panel of the level-won screen: like XpUpdate, but it holds one more second
// after the level-up, so the statistics appear from 5 s to 8 s.
#pragma once

#include "progression/XpPanel.h"

class levelComplete : public XpPanel {
  ENG_COMPONENT(levelComplete)

 public:
  levelComplete() : XpPanel(1.0f) {}
};
