// Keeps the main camera's draw distances for the AI layer (3) and the scenery-props layer (10),
// so far props and monsters cost nothing on a slow phone. The distances are process-wide statics.
#pragma once

#include "platform/Behaviour.h"

class DistanceDrawByLayer : public eng::Behaviour {
  ENG_COMPONENT(DistanceDrawByLayer)

 public:
  // Gives the main camera a fresh table each frame, so a change of the statics shows next frame.
  void Update() override;

  // The scenery distance a quality level gives: 0 gives 100, 2 gives 300, anything else 150.
  static float ForQuality(int quality);

  static constexpr int kAiLayer = 3;
  static constexpr int kRoomPropsLayer = 10;
  static inline float aiLayer = 50.0f;          // world units
  static inline float roomPropsLayer = 150.0f;  // world units; set by the quality handlers
};
