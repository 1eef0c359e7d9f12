// The warning an enemy gives before its blow lands: from the AI's wind-up to the hit frame the
// attacking parts glow and a ground marker shows the zone the blow covers, its fill growing
// towards the edge as the hit comes. Writes a "telegraph" trace event per wind-up.
#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/render/MeshRenderer.h"

namespace eng {
class GameObject;
class NpcAi;
}  // namespace eng

class AttackTelegraph : public eng::Behaviour {
  ENG_COMPONENT(AttackTelegraph)

 public:
  // Makes room to save the largest cue's parts, so the first wind-up mid-fight allocates nothing.
  void Start() override;
  // Puts every part and marker back as built: a pooled enemy may be hidden mid-cue.
  void OnDisable() override;
  // Grows the marker's fill, pulses the glow, and ends the cue shortly after the hit frame or
  // as soon as the AI leaves the attack (death, a launch that took it out of the fight).
  void Update() override;
  // The state document: "telegraph" with the attack being announced (or null) and its hit_at.
  void Describe(nlohmann::json& entry) const override;

  // Bound to the AI's wind-up notification: `attack` indexes `cues`, `hitAt` is the game time
  // of the hit frame.
  void WindUp(size_t attack, double hitAt);
  // Ends a running cue at once (bound to the AI's death).
  void Cancel();

  bool showing() const { return current_ >= 0; }

  // What one attack shows; built by the scene from the attack's zone and glowing parts.
  struct Cue {
    std::string attack;                             // the attack's name in the trace
    eng::Ref<eng::GameObject> marker;               // the zone on the ground, hidden between cues
    eng::Ref<eng::GameObject> fill;                 // child of marker, scaled 0..1 with the wind-up
    std::vector<eng::Ref<eng::MeshRenderer>> glow;  // the attacking parts' renderers
  };

  eng::Ref<eng::NpcAi> ai;  // whose attacks these are; its object's path names the trace event
  std::vector<Cue> cues;    // one per attack of the AI, in its order
  glm::vec4 glowColor{1.0f, 0.12f, 0.04f, 1.0f};  // the parts' colour at the height of a pulse
  float pulsesPerSecond = 6.0f;                   // glow flicker as the blow comes
  float linger = 0.15f;                           // seconds the cue stays after the hit frame

 private:
  struct Saved {
    glm::vec4 color{1.0f};
    eng::MaterialKind material = eng::MaterialKind::Lit;
  };
  void Show(bool shown);
  void Restore();

  int current_ = -1;  // the cue showing, -1 none
  double start_ = 0.0;
  double hitAt_ = 0.0;
  std::vector<Saved> saved_;  // the current cue's glow renderers as they were
};
