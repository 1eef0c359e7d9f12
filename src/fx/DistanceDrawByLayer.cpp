/*
 * Hands the main camera its per-layer draw distances every frame, built from two shared statics.
 */
#include "fx/DistanceDrawByLayer.h"

#include <array>

#include "platform/render/Camera.h"

float DistanceDrawByLayer::ForQuality(int quality) {
  if (quality == 0) return 100.0f;
  if (quality == 2) return 300.0f;
  return 150.0f;
}

void DistanceDrawByLayer::Update() {
  eng::Camera* camera = eng::Camera::main();
  if (!camera) return;
  // Value-initialised, so the 30 layers not set below hold 0.
  std::array<float, 32> distances{};
  distances[kRoomPropsLayer] = roomPropsLayer;
  distances[kAiLayer] = aiLayer;
  camera->layerCullDistances = distances;
}

ENG_NO_OPS(DistanceDrawByLayer)
