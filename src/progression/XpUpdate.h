// The experience panel shown between plays: levels up 3 s after it appears and then reveals
// the new experience, health, speed and power one per second (4 s to 7 s).
#pragma once

#include "progression/XpPanel.h"

class XpUpdate : public XpPanel {
  ENG_COMPONENT(XpUpdate)

 public:
  XpUpdate() : XpPanel(0.0f) {}
};
