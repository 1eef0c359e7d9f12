#include "platform/tween/TweenService.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/tween/TextReveal.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace eng {
namespace {

constexpr size_t kPoolSize = 512;

TweenService* g_current = nullptr;

// Frame times summed in float fall a hair short of the duration (30 x 1/60 s < 0.5 s at
// worst); this much of the duration counts as done so a tween ends on the frame it should.
constexpr float kEndTolerance = 1e-5f;
// The same for delays, in seconds.
constexpr float kDelayTolerance = 1e-5f;

// The short way from one angle to another, in degrees: -180 to 180.
float ShortestTurn(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

}  // namespace

bool AxisFromName(std::string_view name, Axis& out) {
  if (name.size() != 1) return false;
  switch (name[0]) {
    case 'x':
    case 'X':
      out = Axis::X;
      return true;
    case 'y':
    case 'Y':
      out = Axis::Y;
      return true;
    case 'z':
    case 'Z':
      out = Axis::Z;
      return true;
    default:
      return false;
  }
}

TweenService::TweenService() {
  slots_.resize(kPoolSize);
  active_.reserve(kPoolSize);
  free_.reserve(kPoolSize);
  for (auto it = slots_.rbegin(); it != slots_.rend(); ++it) free_.push_back(&*it);
}

TweenService::~TweenService() {
  if (g_current == this) g_current = nullptr;
}

TweenService* TweenService::Current() {
  return g_current;
}

void TweenService::Attach(Engine& engine) {
  assert(!g_current && "only one TweenService may exist at a time");
  g_current = this;
  engine.AddPhaseHook(Phase::Tweens, [this](float dt) { Advance(dt); });
}

TweenService::Tween& TweenService::Start(Kind kind, HandleId target, int channel, float duration,
                                         Ease ease) {
  KillWhere(target, kind, channel);
  if (free_.empty()) {
    slots_.emplace_back();
    free_.reserve(slots_.size());
    free_.push_back(&slots_.back());
  }
  Tween& t = *free_.back();
  free_.pop_back();
  t.kind = kind;
  t.dead = false;
  t.ease = ease;
  t.channel = channel;
  t.target = target;
  t.duration = duration;
  t.elapsed = 0.0f;
  t.begun = true;
  t.backwards = false;
  t.loop = LoopType::None;
  t.speed = 0.0f;
  active_.push_back(&t);
  ++running_;
  return t;
}

void TweenService::FillTo(Image& image, float to, float duration, Ease ease) {
  if (!(duration > 0.0f) || std::isnan(to)) {
    KillWhere(image.Handle(), Kind::Fill, -1);
    image.SetFillAmount(to);  // NaN warns once here instead of every frame
    return;
  }
  Tween& t = Start(Kind::Fill, image.Handle(), -1, duration, ease);
  t.from = image.fillAmount();
  t.to = to;
}

void TweenService::TextTo(Text& text, std::string_view to, float duration, Ease ease) {
  if (!(duration > 0.0f)) {
    KillWhere(text.Handle(), Kind::Text, -1);
    text.SetText(to);
    return;
  }
  Tween& t = Start(Kind::Text, text.Handle(), -1, duration, ease);
  t.fromText.assign(text.text());
  // The frames between are written in the language shown; the last sets the English text, so
  // the text still follows a change of language.
  Localization::Resolve(to, t.toText);
  t.toSource.assign(to);
}

void TweenService::FloatTo(Ref<Component> owner, std::function<void(float)> setter, float from,
                           float to, float duration, Ease ease, int channel) {
  Component* target = owner.Get();
  if (!target || !setter) return;
  if (!(duration > 0.0f)) {
    if (channel >= 0) KillWhere(target->Handle(), Kind::Float, channel);
    setter(to);
    return;
  }
  Tween& t = Start(Kind::Float, target->Handle(), channel, duration, ease);
  t.from = from;
  t.to = to;
  t.setter = std::move(setter);
}

void TweenService::MoveTo(GameObject& target, glm::vec3 position, const TweenSettings& settings) {
  StartTransform(Kind::Move, target, position, Axis::Y, settings);
}

void TweenService::RotateTo(GameObject& target, Axis axis, float degrees,
                            const TweenSettings& settings) {
  StartTransform(Kind::Rotate, target, glm::vec3(degrees), axis, settings);
}

void TweenService::ScaleTo(GameObject& target, glm::vec3 scale, const TweenSettings& settings) {
  StartTransform(Kind::Scale, target, scale, Axis::Y, settings);
}

void TweenService::StartTransform(Kind kind, GameObject& target, glm::vec3 to, Axis axis,
                                  const TweenSettings& settings) {
  Tween& t = Start(kind, target.Handle(), -1, settings.time, settings.ease);
  t.toValue = to;
  t.to = to.x;
  t.axis = axis;
  t.loop = settings.loop;
  t.local = settings.isLocal;
  t.speed = settings.speed;
  t.begun = false;
  t.elapsed = settings.delay > 0.0f ? -settings.delay : 0.0f;
  // No delay: the start value is taken now, and a zero duration lands at once.
  if (t.elapsed >= 0.0f && !Step(t)) MarkDead(t);
}

bool TweenService::Begin(Tween& t) {
  t.begun = true;
  auto* object = static_cast<GameObject*>(Object::Resolve(t.target));
  if (!object) return false;
  Transform& tr = object->transform();
  float distance = 0.0f;
  switch (t.kind) {
    case Kind::Move:
      t.fromValue = t.local ? tr.localPosition : tr.position();
      distance = glm::length(t.toValue - t.fromValue);
      break;
    case Kind::Rotate: {
      t.fromValue = t.local ? tr.localEulerAngles() : tr.eulerAngles();
      const int i = static_cast<int>(t.axis);
      const float turn = ShortestTurn(t.fromValue[i], t.to);  // t.to: the angle asked for
      t.toValue = t.fromValue;
      t.toValue[i] += turn;
      distance = std::fabs(turn);
      break;
    }
    case Kind::Scale:
      t.fromValue = tr.localScale;
      distance = glm::length(t.toValue - t.fromValue);
      break;
    default:
      assert(false && "Begin is for transform tweens");
  }
  if (t.speed > 0.0f) t.duration = distance / t.speed;
  return true;
}

void TweenService::MarkDead(Tween& t) {
  if (t.dead) return;
  t.dead = true;
  --running_;
  dirty_ = true;
}

void TweenService::KillWhere(HandleId target, Kind kind, int channel) {
  if (kind == Kind::Float && channel < 0) return;
  for (Tween* t : active_)
    if (!t->dead && t->target == target && t->kind == kind && t->channel == channel) MarkDead(*t);
}

void TweenService::Kill(Component& target) {
  for (Tween* t : active_)
    if (!t->dead && t->target == target.Handle()) MarkDead(*t);
}

void TweenService::Kill(GameObject& target) {
  for (Tween* t : active_)
    if (!t->dead && t->target == target.Handle()) MarkDead(*t);
}

bool TweenService::IsTweening(const Component& target) const {
  return std::any_of(active_.begin(), active_.end(),
                     [&](const Tween* t) { return !t->dead && t->target == target.Handle(); });
}

bool TweenService::IsTweening(const GameObject& target) const {
  return std::any_of(active_.begin(), active_.end(),
                     [&](const Tween* t) { return !t->dead && t->target == target.Handle(); });
}

bool TweenService::Step(Tween& t) {
  Object* target = Object::Resolve(t.target);
  if (!target) return false;
  if (!t.begun) {
    // A frame time summed in float may leave a hair of the delay; that much counts as over.
    if (t.elapsed < -kDelayTolerance) return true;
    if (!Begin(t)) return false;
    t.elapsed = std::max(t.elapsed, 0.0f);  // the rest of the frame after the delay is played
  }
  bool done = !(t.duration > 0.0f);
  float p = 1.0f;
  if (!done && t.elapsed >= t.duration * (1.0f - kEndTolerance)) {
    if (t.loop == LoopType::None) {
      done = true;
    } else {
      // Whole laps may pass in one long frame; a ping-pong turns round once per lap.
      const float laps = std::floor(t.elapsed / t.duration + kEndTolerance);
      t.elapsed = std::max(t.elapsed - laps * t.duration, 0.0f);
      if (t.loop == LoopType::PingPong && std::fmod(laps, 2.0f) == 1.0f) t.backwards = !t.backwards;
      p = t.elapsed / t.duration;
    }
  } else if (!done) {
    p = t.elapsed / t.duration;
  }
  // The way back retraces the way out: the same curve, run from its end.
  const float e = Evaluate(t.ease, t.backwards ? 1.0f - p : p);
  switch (t.kind) {
    case Kind::Fill:
      static_cast<Image*>(target)->SetFillAmount(t.from + (t.to - t.from) * e);
      break;
    case Kind::Text:
      if (done && !t.backwards) {
        static_cast<Text*>(target)->SetText(t.toSource);
        break;
      }
      RevealText(t.fromText, t.toText, e, t.scratch);
      static_cast<Text*>(target)->SetShown(t.scratch);
      break;
    case Kind::Float:
      t.setter(t.from + (t.to - t.from) * e);
      break;
    case Kind::Move:
    case Kind::Rotate:
    case Kind::Scale: {
      Transform& tr = static_cast<GameObject*>(target)->transform();
      const glm::vec3 v = t.fromValue + (t.toValue - t.fromValue) * e;
      if (t.kind == Kind::Scale) {
        tr.localScale = v;
      } else if (t.kind == Kind::Move) {
        if (t.local)
          tr.localPosition = v;
        else
          tr.SetPosition(v);
      } else if (t.local) {
        tr.SetLocalEulerAngles(v);
      } else {
        tr.SetEulerAngles(v);
      }
      break;
    }
  }
  return !done;
}

void TweenService::Advance(float dt) {
  // Tweens started by a setter during this loop wait for the next frame.
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    Tween& t = *active_[i];
    if (t.dead) continue;
    t.elapsed += dt;
    if (!Step(t)) MarkDead(t);
  }
  if (dirty_) Compact();
}

void TweenService::Compact() {
  // In place and in order (std::stable_partition would allocate a buffer).
  size_t kept = 0;
  for (Tween* t : active_) {
    if (!t->dead) {
      active_[kept++] = t;
      continue;
    }
    t->setter = nullptr;
    free_.push_back(t);
  }
  active_.resize(kept);
  dirty_ = false;
}

}  // namespace eng
