// Animates UI values over game time in phase Tweens: fill amounts, texts written out over old
// ones, and any float through a setter. Runs on Time::deltaTime, so a time scale of 0 freezes
// every tween. Storage is a pool reserved up front: steady frames make no heap allocation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/Ref.h"
#include "platform/tween/Ease.h"

namespace eng {

class Component;
class Image;
class Text;

// Rules shared by every tween:
// - It advances in the Tweens phase of every frame from the one it was started in (a tween of
//   0.5 s started before or during a frame at 1/60 s is done after 30 frames).
// - It targets its component by handle: a destroyed target ends it silently.
// - A new tween on the same target and property kills the old one, which stays where it was.
// - A duration of 0 or less (or NaN) sets the end value at once.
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

  // Ends every tween of this component where it is.
  void Kill(Component& target);
  bool IsTweening(const Component& target) const;
  size_t RunningCount() const { return running_; }

  // Phase Tweens.
  void Advance(float dt);

 private:
  enum class Kind : uint8_t { Fill, Text, Float };
  struct Tween {
    Kind kind = Kind::Fill;
    bool dead = true;
    Ease ease = Ease::OutQuad;
    int channel = -1;
    HandleId target;
    float from = 0.0f;
    float to = 0.0f;
    float duration = 0.0f;
    float elapsed = 0.0f;
    std::string fromText;  // texts keep their capacity when the slot is reused
    std::string toText;
    std::string scratch;
    std::function<void(float)> setter;
  };

  Tween& Start(Kind kind, const Component& target, int channel, float duration, Ease ease);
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
