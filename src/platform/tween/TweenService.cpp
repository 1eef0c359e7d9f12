#include "platform/tween/TweenService.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "platform/Component.h"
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

}  // namespace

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

TweenService::Tween& TweenService::Start(Kind kind, const Component& target, int channel,
                                         float duration, Ease ease) {
  KillWhere(target.Handle(), kind, channel);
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
  t.target = target.Handle();
  t.duration = duration;
  t.elapsed = 0.0f;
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
  Tween& t = Start(Kind::Fill, image, -1, duration, ease);
  t.from = image.fillAmount();
  t.to = to;
}

void TweenService::TextTo(Text& text, std::string_view to, float duration, Ease ease) {
  if (!(duration > 0.0f)) {
    KillWhere(text.Handle(), Kind::Text, -1);
    text.SetText(to);
    return;
  }
  Tween& t = Start(Kind::Text, text, -1, duration, ease);
  t.fromText.assign(text.text());
  t.toText.assign(to);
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
  Tween& t = Start(Kind::Float, *target, channel, duration, ease);
  t.from = from;
  t.to = to;
  t.setter = std::move(setter);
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

bool TweenService::IsTweening(const Component& target) const {
  return std::any_of(active_.begin(), active_.end(),
                     [&](const Tween* t) { return !t->dead && t->target == target.Handle(); });
}

bool TweenService::Step(Tween& t) {
  Object* target = Object::Resolve(t.target);
  if (!target) return false;
  const bool done = t.elapsed >= t.duration * (1.0f - kEndTolerance);
  const float p = done ? 1.0f : t.elapsed / t.duration;
  const float e = Evaluate(t.ease, p);
  switch (t.kind) {
    case Kind::Fill:
      static_cast<Image*>(target)->SetFillAmount(t.from + (t.to - t.from) * e);
      break;
    case Kind::Text:
      RevealText(t.fromText, t.toText, e, t.scratch);
      static_cast<Text*>(target)->SetText(t.scratch);
      break;
    case Kind::Float:
      t.setter(t.from + (t.to - t.from) * e);
      break;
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
