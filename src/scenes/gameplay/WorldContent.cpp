#include "scenes/gameplay/WorldContent.h"

#include <cmath>

float WorldContent::TerrainHeight(float x, float z) const {
  float h = 0.0f;
  for (const Hill& hill : hills) {
    const float dx = x - hill.x, dz = z - hill.z;
    // A Gaussian bump reaches ~1% of its height at its radius; smooth, so the controller never
    // meets a crease.
    h += hill.height * std::exp(-4.6f * (dx * dx + dz * dz) / (hill.radius * hill.radius));
  }
  return h;
}
