// What makes a landed hit felt: both fighters hold still for a moment (hit-stop, the time scale
// untouched), the target flashes white, a number rises from the hit point and fades, sparks fly,
// and a heavy hit shakes the camera. Every piece is made once at start and reused, so a fight
// frame allocates nothing. Vibration is the game's: it knows the player's switch.
#pragma once

#include <array>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {

class CameraRig;
class Canvas;
class GameObject;
class MeshRenderer;
class ParticleSystem;
class RectTransform;
class Text;

// One hit, as the game reports it.
struct HitReport {
  GameObject* attacker = nullptr;  // held with the target; may be null
  GameObject* target = nullptr;    // flashes and holds; may be null
  glm::vec3 point{0.0f};           // world: where the number starts and the sparks fly from
  glm::vec3 from{0.0f};            // world: where the blow came from (the sparks fly away)
  float amount = 0.0f;             // the number shown, rounded; 0 or less shows none
  float hold = 0.0f;               // seconds of hit-stop for both fighters
  bool heavy = false;              // shakes the camera, a bigger number
};

class HitFeedback final : public Behaviour {
  ENG_COMPONENT(HitFeedback)
 public:
  // The newest is the instance, until it goes.
  void Awake() override;
  // Makes the number labels (on a screen canvas of its own) and the spark emitters.
  void Start() override;
  // Numbers rise and fade, flashes fade, the shake decays.
  void LateUpdate() override;
  void OnDestroy() override;

  static HitFeedback* instance();

  void Land(const HitReport& hit);
  // The player was hit: the camera shakes by `strength` (0..1).
  void Hurt(float strength);

  float shakeScale = 1.0f;  // the player's choice, 0 no shake .. 1 full; the game writes it

  Ref<CameraRig> rig;                             // whose shake is written; none: no shake
  float holdScale = 1.0f;                         // multiplies every report's hold
  float flashSeconds = 0.1f;                      // seconds from white back to the colours
  float numberSeconds = 0.85f;                    // seconds a number lives
  float numberRise = 1.6f;                        // metres it climbs in that time
  int numberSize = 60;                            // canvas units (of the 1920x1080 reference)
  int heavyNumberSize = 84;                       // canvas units
  glm::vec4 numberColor{1.0f, 1.0f, 1.0f, 1.0f};  // ordinary hits
  glm::vec4 heavyColor{1.0f, 0.78f, 0.2f, 1.0f};  // heavy hits
  float heavyShake = 0.55f;                       // shake strength of a heavy hit, 0..1
  float maxShake = 0.3f;                          // metres at full strength
  float shakeDecay = 1.6f;                        // strength lost per second
  float shakeFrequency = 22.0f;                   // wobbles per second

  static constexpr size_t kNumbers = 24;  // the oldest is reused when all are showing
  static constexpr size_t kSparks = 6;
  static constexpr size_t kFlashes = 8;

 private:
  struct Number {
    Ref<Text> text;
    Ref<Text> shadow;  // the same digits in black, a little down and right: readable on sky
    Ref<RectTransform> rect;
    glm::vec3 world{0.0f};
    glm::vec4 color{1.0f};
    float age = 0.0f;
    float size = 60.0f;
    bool live = false;
  };
  struct Flash {
    Ref<GameObject> target;
    float left = 0.0f;
  };
  void ShowNumber(const glm::vec3& at, float amount, bool heavy);
  void Sparks(const glm::vec3& at, const glm::vec3& from, bool heavy);
  void StartFlash(GameObject& target);
  void SetFlash(GameObject& target, float value);
  void Hold(GameObject& fighter, float seconds);
  void MoveNumbers(float dt);
  void FadeFlashes(float dt);
  void ShakeCamera(float dt);

  static Ref<HitFeedback> instance_;
  Ref<Canvas> canvas_;
  std::array<Number, kNumbers> numbers_;
  std::array<Ref<ParticleSystem>, kSparks> sparks_;
  std::array<Flash, kFlashes> flashes_;
  size_t nextNumber_ = 0;
  size_t nextSpark_ = 0;
  float trauma_ = 0.0f;  // shake strength now, 0..1
  float shakeTime_ = 0.0f;
  bool made_ = false;
};

}  // namespace eng
