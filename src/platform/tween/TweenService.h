// Animates values over game time in phase Tweens: fill amounts, texts written out over old
// ones, any float through a setter, and the position, rotation and scale of objects. Runs on
// Time::deltaTime, so a time scale of 0 freezes every tween. Storage is a pool reserved up front:
// steady frames make no heap allocation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Engine.h"
#include "platform/Ref.h"
#include "platform/tween/Ease.h"

namespace eng {

class Component;
class GameObject;
class Image;
class Text;

// What a tween does when it reaches its end: stop there, jump back to its start and play
// again, or play backwards to its start and forwards again. The loops run until killed.
enum class LoopType { None, Restart, PingPong };

enum class Axis { X, Y, Z };
// "x", "y" or "z", either case. False, leaving `out` alone, for any other name.
bool AxisFromName(std::string_view name, Axis& out);

// The settings of a transform tween.
struct TweenSettings {
  float time = 1.0f;          // seconds, one way
  float delay = 0.0f;         // seconds before it starts; once, not before every loop
  Ease ease = Ease::OutQuad;  // Punch comes back to the start value
  LoopType loop = LoopType::None;
  bool isLocal = false;  // moves and rotates in the parent's space; scale is always
                         // the object's own, so this does not change a scale tween
  float speed = 0.0f;    // > 0: replaces `time` by the distance over the speed (units or degrees
                         // per second), measured when the delay has run out
};

// Rules shared by every tween:
// - It advances in the Tweens phase of every frame from the one it was started in (a tween of
//   0.5 s started before or during a frame at 1/60 s is done after 30 frames).
// - It targets its component by handle: a destroyed target ends it silently.
// - A new tween on the same target and property kills the old one, which stays where it was.
// - A duration of 0 or less (or NaN) sets the end value at once (after the delay, if any).
// - Transform tweens take their start value when their delay has run out, so motion made
//   during the delay is not undone; the target object is held by handle like the others.
class TweenService final : public EngineModule {
 public:
  TweenService();
  ~TweenService() override;
  TweenService(const TweenService&) = delete;
  TweenService& operator=(const TweenService&) = delete;

  static TweenService* Current();
  void Attach(Engine& engine) override;

  // Fill amount from its current value to `to`.
  void FillTo(Image& image, float to, float duration, Ease ease = Ease::OutQuad);
  // Writes `to` out over the current content by the rule of RevealText (TextReveal.h); the
  // progress is time-linear unless an ease is given.
  void TextTo(Text& text, std::string_view to, float duration, Ease ease = Ease::Linear);
  // Calls setter(value) each frame while `owner` exists. Tweens of the same owner replace each
  // other only when they name the same channel (>= 0); -1 never replaces. May allocate when
  // it starts (the setter), never per frame.
  void FloatTo(Ref<Component> owner, std::function<void(float)> setter, float from, float to,
               float duration, Ease ease = Ease::OutQuad, int channel = -1);

  // To `position` (world, or the parent's space when isLocal).
  void MoveTo(GameObject& target, glm::vec3 position, const TweenSettings& settings);
  // Turns the Euler angle about `axis` to `degrees` the short way round, the other two angles
  // held (world, or local when isLocal). So a turn "to 360" from 0 does not move.
  void RotateTo(GameObject& target, Axis axis, float degrees, const TweenSettings& settings);
  // The local scale to `scale`.
  void ScaleTo(GameObject& target, glm::vec3 scale, const TweenSettings& settings);

  // Ends every tween of this component, or every transform tween of this object, where it is.
  void Kill(Component& target);
  void Kill(GameObject& target);
  bool IsTweening(const Component& target) const;
  bool IsTweening(const GameObject& target) const;
  size_t RunningCount() const { return running_; }

  // Phase Tweens.
  void Advance(float dt);

 private:
  enum class Kind : uint8_t { Fill, Text, Float, Move, Rotate, Scale };
  struct Tween {
    Kind kind = Kind::Fill;
    bool dead = true;
    bool begun = true;       // false while the delay runs: no start value taken yet
    bool backwards = false;  // on the way back of a ping-pong loop
    bool local = false;
    Axis axis = Axis::Y;
    LoopType loop = LoopType::None;
    Ease ease = Ease::OutQuad;
    int channel = -1;
    HandleId target;
    float from = 0.0f;
    float to = 0.0f;  // rotations: the target angle
    float speed = 0.0f;
    float duration = 0.0f;
    float elapsed = 0.0f;  // starts at minus the delay
    glm::vec3 fromValue{0.0f};
    glm::vec3 toValue{0.0f};
    std::string fromText;  // texts keep their capacity when the slot is reused
    std::string toText;    // in the language shown
    std::string toSource;  // as the caller gave it
    std::string scratch;
    std::function<void(float)> setter;
  };

  Tween& Start(Kind kind, HandleId target, int channel, float duration, Ease ease);
  // Rotations pass their angle in `to` (all three) and their axis; the others ignore `axis`.
  void StartTransform(Kind kind, GameObject& target, glm::vec3 to, Axis axis,
                      const TweenSettings& settings);
  // Takes a transform tween's start value; false when its object is gone.
  bool Begin(Tween& t);
  void KillWhere(HandleId target, Kind kind, int channel);
  void MarkDead(Tween& t);
  // Applies the tween at its current time; returns false when it is over.
  bool Step(Tween& t);
  void Compact();

  std::deque<Tween> slots_;  // a deque: growing it never moves a tween that is running
  std::vector<Tween*> active_;
  std::vector<Tween*> free_;
  size_t running_ = 0;
  bool dirty_ = false;  // active_ holds dead tweens
};

}  // namespace eng
