// Sparks, smoke and fire: an emitter whose playing state the game polls and toggles. Headless
// runs keep only the playing state on game time; the GL backend simulates and draws particles.
#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/render/EnabledList.h"

namespace eng {

class ParticleSystem final : public Behaviour {
  ENG_COMPONENT(ParticleSystem)
 public:
  struct ColorRange {
    glm::vec4 start{1.0f};
    glm::vec4 end{1.0f, 1.0f, 1.0f, 0.0f};
  };
  struct Particle {
    glm::vec3 position;  // world
    glm::vec3 velocity;  // world units per second
    float age;           // seconds
    float lifetime;      // seconds
  };

  void OnEnable() override;   // plays when playOnAwake
  void Update() override;     // ends a non-looping system after duration + lifetime
  void OnDisable() override;  // stops and clears

  // ---- named operations
  // Starts emitting from the beginning of `duration`; a playing system just keeps playing.
  void Play();
  // Stops emitting; particles already out live on (drawn by the GL backend) until they fade.
  void Stop();
  void Clear();

  bool isPlaying() const { return playing_; }
  static const std::vector<Ref<ParticleSystem>>& Enabled();

  // Advances the particles by `dt` seconds: emits while playing, ages, moves and retires them.
  // Only the GL backend calls this (in its render phase); headless runs never do.
  void Simulate(float dt);
  const std::vector<Particle>& particles() const { return particles_; }
  glm::vec4 ColorAt(const Particle& p) const;

  float emissionRate = 10.0f;  // particles per second
  float lifetime = 1.0f;       // seconds each particle lives
  float startSpeed = 5.0f;     // world units per second, along the emission cone
  float startSize = 1.0f;      // world units, quad side
  ColorRange colorOverLife;    // RGBA 0..1 at birth and at death, blended linearly
  float duration = 5.0f;       // seconds of emission per cycle
  bool loop = true;
  bool playOnAwake = true;
  float coneAngle = 25.0f;       // degrees around the transform's forward
  float gravityModifier = 0.0f;  // multiples of 9.81 units/s^2, downwards
  int maxParticles = 1000;       // emission pauses while this many are alive

 private:
  friend class EnabledList<ParticleSystem>;
  size_t enabledSlot_ = 0;  // where Enabled() holds this one while it is enabled
  bool playing_ = false;
  float elapsed_ = 0.0f;    // game seconds since Play, for the headless end
  float simTime_ = 0.0f;    // seconds of emission in the current cycle, renderer side
  float emitCarry_ = 0.0f;  // fractional particle owed by the emission rate
  std::vector<Particle> particles_;
};

}  // namespace eng
