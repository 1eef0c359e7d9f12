// Marks the stored quality level on the main menu's settings panel each time the panel is
// shown; the main menu's own handlers change the settings.
#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"

class Setting : public eng::Behaviour {
  ENG_COMPONENT(Setting)

 public:
  void OnEnable() override;

  std::vector<eng::Ref<eng::Image>> btns;  // highlight images by quality: 0 low, 1 med, 2 high
};
