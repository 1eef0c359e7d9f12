#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <glm/gtc/constants.hpp>

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace eng {
namespace {

EnabledList<ParticleSystem>& Registry() {
  static EnabledList<ParticleSystem> registry;
  return registry;
}

// Particles are looks only; drawing them from eng::Random would make a windowed run's game
// randomness depend on the frame rate, so they have a generator of their own.
std::minstd_rand& Looks() {
  static std::minstd_rand rng{12345u};
  return rng;
}

// minstd_rand yields [1, 2^31 - 2]; its top 24 bits map to [0, 1) by our own rule, as eng::Random
// does, so the looks replay alike on every standard library.
float Unit() {
  return static_cast<float>((Looks()() - 1u) >> 7) * 0x1p-24f;
}

}  // namespace

void ParticleSystem::OnEnable() {
  Registry().Add(*this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  Registry().Remove(*this);
  Stop();
  Clear();
}

void ParticleSystem::Update() {
  if (!playing_) return;
  elapsed_ += Time::deltaTime();
  if (!loop && elapsed_ >= duration + lifetime) playing_ = false;
}

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  elapsed_ = 0.0f;
  simTime_ = 0.0f;
  emitCarry_ = 0.0f;
}

void ParticleSystem::Stop() {
  playing_ = false;
}

void ParticleSystem::Clear() {
  particles_.clear();
}

const std::vector<Ref<ParticleSystem>>& ParticleSystem::Enabled() {
  return Registry().items();
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  const glm::vec3 gravity{0.0f, -9.81f * gravityModifier, 0.0f};
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  const bool emitting = playing_ && (loop || simTime_ < duration);
  simTime_ += dt;
  if (loop && duration > 0.0f) simTime_ = std::fmod(simTime_, duration);
  if (!emitting || emissionRate <= 0.0f) return;

  emitCarry_ += emissionRate * dt;
  const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
  const int count = std::min(static_cast<int>(emitCarry_), room);
  emitCarry_ -= static_cast<float>(static_cast<int>(emitCarry_));
  if (count == 0) return;

  const Transform& t = transform();
  const glm::vec3 origin = t.position();
  const glm::quat rotation = t.rotation();
  const float maxAngle = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
  for (int i = 0; i < count; ++i) {
    const float theta = maxAngle * std::sqrt(Unit());
    const float phi = glm::two_pi<float>() * Unit();
    const glm::vec3 local{std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi),
                          std::cos(theta)};
    // Spread births over the frame so a low frame rate does not emit in visible clumps.
    const float born = dt * Unit();
    const glm::vec3 velocity = rotation * local * startSpeed;
    particles_.push_back({origin + velocity * born, velocity, born, std::max(lifetime, 1e-3f)});
  }
}

glm::vec4 ParticleSystem::ColorAt(const Particle& p) const {
  const float k = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return colorOverLife.start + (colorOverLife.end - colorOverLife.start) * k;
}

const OpTable& ParticleSystem::Ops() const {
  static const OpTable table{
      Op<&ParticleSystem::Play>("Play"),
      Op<&ParticleSystem::Stop>("Stop"),
      Op<&ParticleSystem::Clear>("Clear"),
  };
  return table;
}

}  // namespace eng
