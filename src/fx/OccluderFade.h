// Fades the small enemies and props that come between the camera and the player, so the player
// is never hidden behind them; they come back as soon as the view is clear.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {
class Collider;
class GameObject;
class MeshRenderer;
}  // namespace eng

// Put it on the camera object after the camera rig, so it sees where the camera is this frame.
// What fades is the whole object a collider belongs to: the topmost ancestor on the collider's
// layer (a prop, a small enemy), through every renderer's fade.
class OccluderFade final : public eng::Behaviour {
  ENG_COMPONENT(OccluderFade)
 public:
  // Room for what a fight brings between the camera and the player, taken while the scene is
  // built: the first enemy to pass in front mid-fight then allocates nothing.
  void Awake() override;
  void LateUpdate() override;
  // Gives everything faded its full alpha back.
  void OnDisable() override;

  bool isFaded(const eng::GameObject& o) const;

  eng::Ref<eng::GameObject> target;  // the player
  float targetHeight = 1.2f;         // m above the target's origin: the point kept in sight
  uint32_t layers = 0;               // layer mask of what may fade
  std::string keepTag = "EnemyAi";   // objects with this tag never fade (the big monsters)
  float radius = 0.7f;               // m, the half-width of the line of sight kept clear
  float fadedAlpha = 0.25f;          // 0..1, what is left of something in the way
  float fadeSpeed = 5.0f;            // alpha per second, out and back in

 private:
  struct Faded {
    eng::Ref<eng::GameObject> root;
    float fade = 1.0f;
    bool inTheWay = false;
  };
  eng::GameObject* RootOf(eng::GameObject& o) const;
  void Apply(eng::GameObject& root, float fade);

  std::vector<Faded> faded_;
  std::vector<eng::Collider*> hits_;
};
