/*
 * Plays the states of a shared controller on one object: it keeps its own parameter values,
 * current state and optional cross-fade, and poses the object's parts from the clips. Each frame
 * Advance moves the clock, fires the events passed on the way, ends a finished fade, takes at most
 * one transition and then applies the pose. Game code steers it through parameters, Play and
 * CrossFade. Event receivers may call back into the animator in mid-frame, so the state is checked
 * again after they run. bound_ is the controller the values and bindings were made for; when it
 * differs from controller_, Reset runs before they are used.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/ui/Image.h"

namespace eng {

namespace {

// Names seen by StringToHash, so a warning about an id can still name the parameter.
std::unordered_map<int, std::string>& KnownNames() {
  // Shared by all animators and made on first use, so hashing a name works during static
  // initialization too.
  static std::unordered_map<int, std::string> names;
  return names;
}

std::string NameOf(int id) {
  auto& names = KnownNames();
  if (auto it = names.find(id); it != names.end()) return it->second;
  return "#" + std::to_string(id);
}

float ClipLength(const AnimatorState& s) {
  // A zero-length clip would make every frame a new pass; treat it as one frame long.
  return s.clip ? std::max(s.clip->length, 1.0f / 60.0f) : 1.0f;
}

// Time within the clip for a state time that keeps growing across passes.
float LocalTime(const AnimatorState& s, float t) {
  const float len = ClipLength(s);
  // A state that does not loop stays on its last frame.
  if (!s.loop) return std::clamp(t, 0.0f, len);
  // fmod keeps the sign of t, so a negative time is lifted back into the clip: with a length of 2
  // s, 5 gives 1 and -0.5 gives 1.5.
  const float m = std::fmod(t, len);
  return m < 0.0f ? m + len : m;
}

// Events of a single pass are at most this many per frame; guards a tiny looping clip
// against a huge dt.
constexpr int kMaxPassesPerFrame = 64;

}  // namespace

// A 32-bit FNV-1a hash of the name's bytes; as an int the id may be negative. If two names ever
// shared an id, the first one seen would be the one named in warnings.
int Animator::StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    // Without the cast, a char above 127 would be sign-extended where char is signed and give
    // another hash.
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  const int id = static_cast<int>(h);
  auto& names = KnownNames();
  if (names.find(id) == names.end()) names.emplace(id, std::string(name));
  return id;
}

Animator::~Animator() = default;

void Animator::Awake() {
  // Registering twice would advance the animator twice a frame.
  if (!registered_) {
    AnimationSystem::Ensure().Add(*this);
    registered_ = true;
  }
  Reset();
}

void Animator::OnEnable() {
  // OnDisable has already reset everything, so parameters set while the animator was off survive
  // unless the controller has changed.
  if (bound_ != controller_.get()) Reset();
}

void Animator::OnDisable() {
  // Reset leaves the hold alone, so it is cleared here; otherwise the next life would start
  // frozen.
  hold_ = 0.0f;
  Reset();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
  controller_ = std::move(c);
  Reset();
}

void Animator::Reset() {
  // Bindings depend on the clips and the model's parts only, so a restart (the object switched
  // off and on, a respawn) keeps them and allocates nothing.
  if (bound_ != controller_.get()) bindings_.clear();
  bound_ = controller_.get();
  // Parameters return to their defaults and pending triggers are lost, so values meant to last
  // must be set again after a reset.
  values_.clear();
  state_ = -1;
  time_ = 0.0f;
  fadeTo_ = -1;
  fresh_ = true;
  if (!bound_) return;
  for (const AnimatorParameter& p : bound_->parameters()) {
    ParameterValue v;
    v.id = p.id;
    v.type = p.type;
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    v.b = p.defaultBool;
    // Values are pushed in the controller's parameter order, which ParameterName and Describe rely
    // on to pair them with names.
    values_.push_back(v);
  }
  if (!bound_->states().empty())
    state_ = std::clamp(bound_->defaultState(), 0, static_cast<int>(bound_->states().size()) - 1);
}

void Animator::Warn(std::string_view kind, std::string_view name) const {
  std::string key = std::string(kind) + ":" + std::string(name);
  // Each kind and name is reported once per animator, so a bad call made every frame does not
  // flood the log.
  if (!warned_.insert(key).second) return;
  Log::Warning(gameObject().Path() + ": Animator has no " + std::string(kind) + " '" +
               std::string(name) + "'");
}

// The setters come through here: an unknown id or a parameter of another type gives null and a
// warning, and the call changes nothing.
Animator::ParameterValue* Animator::Find(int id, AnimatorParameterType type, const char* what) {
  if (bound_ != controller_.get()) Reset();
  for (ParameterValue& v : values_)
    if (v.id == id) {
      if (v.type == type) return &v;
      Warn(std::string(what) + " parameter", NameOf(id));
      return nullptr;
    }
  Warn("parameter", NameOf(id));
  return nullptr;
}

// The getters' lookup leaves the type to its caller. Being const it cannot reset, so after a
// controller change it still sees the old values until something rebinds.
const Animator::ParameterValue* Animator::Find(int id) const {
  for (const ParameterValue& v : values_)
    if (v.id == id) return &v;
  Warn("parameter", NameOf(id));
  return nullptr;
}

void Animator::SetBool(int id, bool value) {
  if (auto* v = Find(id, AnimatorParameterType::Bool, "bool")) v->b = value;
}
void Animator::SetFloat(int id, float value) {
  if (auto* v = Find(id, AnimatorParameterType::Float, "float")) v->f = value;
}
void Animator::SetInteger(int id, int value) {
  if (auto* v = Find(id, AnimatorParameterType::Int, "int")) v->i = value;
}
void Animator::SetTrigger(int id) {
  if (auto* v = Find(id, AnimatorParameterType::Trigger, "trigger")) v->b = true;
}
void Animator::ResetTrigger(int id) {
  if (auto* v = Find(id, AnimatorParameterType::Trigger, "trigger")) v->b = false;
}
bool Animator::GetBool(int id) const {
  const ParameterValue* v = Find(id);
  // Triggers are kept in the same flag, so this also tells whether one is still pending.
  return v && v->b;
}
float Animator::GetFloat(int id) const {
  const ParameterValue* v = Find(id);
  return v ? (v->type == AnimatorParameterType::Int ? static_cast<float>(v->i) : v->f) : 0.0f;
}
int Animator::GetInteger(int id) const {
  const ParameterValue* v = Find(id);
  return v ? v->i : 0;
}
// Does not warn, unlike the getters, so it suits a parameter that may be absent.
bool Animator::HasParameter(int id) const {
  return std::any_of(values_.begin(), values_.end(),
                     [id](const ParameterValue& v) { return v.id == id; });
}

std::string_view Animator::ParameterName(size_t index) const {
  if (!bound_ || index >= bound_->parameters().size()) return {};
  return bound_->parameters()[index].name;
}

// Cuts to the state at once and drops any running fade; parameters stay as they are. A start of
// 0.5 in a 2 s clip begins at 1 s. The pose follows at the next Advance.
void Animator::Play(std::string_view stateName, float normalizedTime) {
  if (bound_ != controller_.get()) Reset();
  const int s = bound_ ? bound_->FindState(stateName) : -1;
  if (s < 0) {
    Warn("state", stateName);
    return;
  }
  state_ = s;
  fadeTo_ = -1;
  time_ = normalizedTime * ClipLength(bound_->states()[static_cast<size_t>(s)]);
  fresh_ = true;
}

void Animator::CrossFade(std::string_view stateName, float duration) {
  if (bound_ != controller_.get()) Reset();
  const int s = bound_ ? bound_->FindState(stateName) : -1;
  if (s < 0) {
    Warn("state", stateName);
    return;
  }
  Enter(s, duration);
}

// Real seconds from the start of the state to the first such event, or -1 when there is none or
// the state does not move forward. An event at 0.6 s with state speed 1.5 and animator speed 2 is
// reached after 0.2 s. It reads controller_ directly, so it needs no binding first.
float Animator::EventSeconds(std::string_view stateName, std::string_view op) const {
  const AnimatorController* c = controller_.get();
  const int s = c ? c->FindState(stateName) : -1;
  if (s < 0) return -1.0f;
  const AnimatorState& state = c->states()[static_cast<size_t>(s)];
  const float rate = state.speed * speed;
  if (!state.clip || !(rate > 0.0f)) return -1.0f;
  float first = -1.0f;
  for (const AnimationEvent& e : state.clip->events())
    if (e.op == op && (first < 0.0f || e.time < first)) first = e.time;
  return first < 0.0f ? -1.0f : first / rate;
}

// During a cross-fade this is still the state being left; the target's name appears only when the
// fade ends.
std::string_view Animator::GetCurrentStateName() const {
  if (!bound_ || state_ < 0) return {};
  return bound_->states()[static_cast<size_t>(state_)].name;
}

bool Animator::IsInState(std::string_view stateName) const {
  return GetCurrentStateName() == stateName;
}

float Animator::normalizedTime() const {
  if (!bound_ || state_ < 0) return 0.0f;
  const AnimatorState& s = bound_->states()[static_cast<size_t>(state_)];
  const float n = time_ / ClipLength(s);
  // A looping state counts its passes, so 2.5 is the middle of the third. Others stop at 1, which
  // means an exit time above 1 is never reached there.
  return s.loop ? n : std::min(n, 1.0f);
}

void Animator::Enter(int state, float duration) {
  // With a fade, state_ keeps playing and changes only when Advance finishes the fade. Calling
  // this during a fade replaces the target and starts the weight from 0 again. Without a duration,
  // or with no state to leave, the switch is immediate.
  if (duration > 0.0f && state_ >= 0) {
    fadeTo_ = state;
    fadeTime_ = 0.0f;
    fadeElapsed_ = 0.0f;
    fadeDuration_ = duration;
    fadeFresh_ = true;
    return;
  }
  state_ = state;
  time_ = 0.0f;
  fadeTo_ = -1;
  fresh_ = true;
}

// All conditions must hold, so an empty list passes; a condition on an unknown parameter fails.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const ParameterValue* v = nullptr;
    for (const ParameterValue& x : values_)
      if (x.id == c.parameter) v = &x;
    if (!v) return false;
    const float number = v->type == AnimatorParameterType::Int ? static_cast<float>(v->i) : v->f;
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If:
        ok = v->b;
        break;
      case ConditionMode::IfNot:
        ok = !v->b;
        break;
      case ConditionMode::Greater:
        ok = number > c.threshold;
        break;
      case ConditionMode::Less:
        ok = number < c.threshold;
        break;
      case ConditionMode::Equals:
        // The threshold is a float in the data, so it is rounded before whole numbers are
        // compared: 1.5 counts as 2.
        ok = v->i == static_cast<int>(std::lround(c.threshold));
        break;
      case ConditionMode::NotEqual:
        ok = v->i != static_cast<int>(std::lround(c.threshold));
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Only triggers are used up, and only by the transition taken; until then a trigger stays set,
// across frames if need be.
void Animator::Consume(const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions)
    for (ParameterValue& v : values_)
      if (v.id == c.parameter && v.type == AnimatorParameterType::Trigger) v.b = false;
}

void Animator::TakeTransitions() {
  // A running cross-fade is not interrupted; its target's transitions wait for it to end.
  if (fadeTo_ >= 0 || state_ < 0) return;
  const float nt = normalizedTime();
  auto consider = [&](const AnimatorTransition& t) {
    if (t.hasExitTime && nt < t.exitTime) return false;
    // With neither an exit time nor a condition, a transition would leave its state on the very
    // first frame, so it is ignored.
    if (!t.hasExitTime && t.conditions.empty()) return false;
    if (!ConditionsHold(t)) return false;
    Consume(t);
    Enter(t.to, t.duration);
    return true;
  };
  // Any-state transitions win over the current state's: a death or a hit cuts into anything.
  for (const AnimatorTransition& t : bound_->transitions())
    if (t.from == AnimatorController::kAnyState && (t.canTransitionToSelf || t.to != state_) &&
        consider(t))
      return;
  // The first transition in list order that passes wins, so the order in the controller is the
  // priority.
  for (const AnimatorTransition& t : bound_->transitions())
    if (t.from == state_ && consider(t)) return;
}

// Fires events in the window after `from` up to and including `to`, so one on the border of two
// frames fires once. In a looping 1 s clip going from 0.9 to 2.1, an event at 0.5 fires once, at
// 1.5 on the running clock, and an event at 0 fires twice, at 1 and 2.
void Animator::FireEvents(const AnimatorState& s, float from, float to) {
  if (!s.clip || s.clip->events().empty() || !(to > from)) return;
  const float len = ClipLength(s);
  const AnimationClip* clip = s.clip.get();
  const int firstPass = s.loop ? static_cast<int>(std::floor(from / len)) : 0;
  const int lastPass = s.loop ? static_cast<int>(std::floor(to / len)) : 0;
  // Past the end of a clip that does not loop the window is empty, so its events do not repeat
  // while the last frame is held.
  if (!s.loop) to = std::min(to, len);
  // Passes beyond the cap are dropped, not caught up later, because the caller has already moved
  // the clock.
  const int passes = std::min(lastPass - firstPass, kMaxPassesPerFrame);
  // Remembered so that a change made by a receiver can be noticed after each event.
  const AnimatorController* controller = bound_;
  const int state = state_;
  for (int k = firstPass; k <= firstPass + passes; ++k) {
    for (const AnimationEvent& e : clip->events()) {
      const float at = static_cast<float>(k) * len + e.time;
      if (at <= from || at > to) continue;
      // Snapshot of the count: a receiver may add components to this object.
      auto& components = gameObject().components();
      const size_t n = components.size();
      int found = 0;
      for (size_t i = 0; i < n; ++i) {
        Component* c = gameObject().components()[i].get();
        // A component marked for destruction gets no more events.
        if (c->destroyPending()) continue;
        const OpEntry* op = c->Ops().Find(e.opId);
        if (!op) continue;
        ++found;
        const bool noArg = std::holds_alternative<std::monostate>(e.arg);
        std::span<const OpValue> args;
        // The argument is handed over only to an operation that takes exactly one; others are
        // called without it.
        if (!noArg && op->arity == 1) args = std::span<const OpValue>(&e.arg, 1);
        c->Call(e.opId, args);
      }
      if (found == 0) Warn("receiver for animation event", e.op);
      // A receiver that switched the state or controller ends this pass's events.
      if (bound_ != controller || state_ != state || !isActiveAndEnabled()) return;
    }
  }
}

// Looks up the parts a clip moves once and remembers them by clip, so states that share a clip
// share the binding. The reference may dangle after another clip is bound, as the vector can grow.
const Animator::Binding& Animator::Bind(const AnimationClip& clip) {
  for (const Binding& b : bindings_)
    if (b.clip == &clip) return b;
  Binding& b = bindings_.emplace_back();
  b.clip = &clip;
  for (const AnimationTrack& t : clip.tracks) {
    GameObject* target = t.path.empty() ? &gameObject() : gameObject().FindChild(t.path);
    if (!target) Warn("part", t.path);
    // A missing part still gets an empty entry, because targets are matched to tracks by index.
    b.targets.emplace_back(target);
  }
  return b;
}

void Animator::ApplyPose() {
  // Every clip of the controller is bound on the first pose, so a clip played for the first
  // time later (an enemy's first attack) finds its binding instead of allocating one mid-fight.
  if (bindings_.empty() && controller_) {
    // Reserving one slot per state is enough for all the clips, so binding them does not
    // reallocate.
    bindings_.reserve(controller_->states().size());
    for (const AnimatorState& s : controller_->states())
      if (s.clip) Bind(*s.clip);
  }
  auto apply = [this](const AnimatorState& s, float time, float weight) {
    // A clip of events alone (or none) poses nothing: no binding to find, no time to wrap.
    if (!s.clip || s.clip->tracks.empty()) return;
    const Binding& b = Bind(*s.clip);
    const float local = LocalTime(s, time);
    for (size_t i = 0; i < s.clip->tracks.size(); ++i) {
      GameObject* target = b.targets[i].Get();
      // The part was not found or has been destroyed since; the other tracks still play.
      if (!target) continue;
      const AnimationTrack& t = s.clip->tracks[i];
      Transform& tr = target->transform();
      switch (t.property) {
        case TrackProperty::Position:
          tr.localPosition = glm::mix(tr.localPosition, glm::vec3(t.Sample(local)), weight);
          break;
        case TrackProperty::Scale:
          tr.localScale = glm::mix(tr.localScale, glm::vec3(t.Sample(local)), weight);
          break;
        case TrackProperty::Rotation:
        case TrackProperty::EulerRotation:
          tr.localRotation = glm::slerp(tr.localRotation, t.SampleRotation(local), weight);
          break;
        case TrackProperty::Fill:
          if (Image* image = target->GetComponent<Image>())
            image->SetFillAmount(glm::mix(image->fillAmount(), t.Sample(local).x, weight));
          break;
      }
    }
  };
  const auto& states = bound_->states();
  // The current state is written at full weight and the fade target is mixed over it. With x = 0
  // in one and 4 in the other, 0.05 s into a 0.2 s fade gives w = 0.25 and x = 1. Parts that no
  // playing clip moves keep their last pose.
  apply(states[static_cast<size_t>(state_)], time_, 1.0f);
  if (fadeTo_ >= 0) {
    // Enter starts a fade only for a duration above 0, so this never divides by zero.
    const float w = std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f);
    apply(states[static_cast<size_t>(fadeTo_)], fadeTime_, w);
  }
}

void Animator::Hold(float seconds) {
  if (seconds > hold_) hold_ = seconds;
}

void Animator::Advance(float dt) {
  if (hold_ > 0.0f) {
    // Counts unscaled dt, and the frame in which the hold runs out is skipped whole: a hold of
    // 0.05 s at 0.02 s a frame stops three frames. Triggers set meanwhile wait.
    hold_ -= std::max(dt, 0.0f);
    return;
  }
  if (bound_ != controller_.get()) Reset();
  if (!bound_ || state_ < 0) return;
  // A negative speed stops the animator instead of running it backwards.
  const float step = std::max(dt * speed, 0.0f);
  const auto& states = bound_->states();
  {
    const AnimatorState& s = states[static_cast<size_t>(state_)];
    // On a state's first step the window opens just before its start time; otherwise an event at
    // exactly 0 would be missed.
    const float from = fresh_ ? time_ - 1e-6f : time_;
    fresh_ = false;
    time_ += step * s.speed;
    FireEvents(s, from, time_);
    // A receiver may have changed the controller, and `states` belongs to the old one, so the
    // frame ends here.
    if (!bound_ || bound_ != controller_.get() || state_ < 0) return;
  }
  if (fadeTo_ >= 0) {
    const AnimatorState& target = states[static_cast<size_t>(fadeTo_)];
    const float from = fadeFresh_ ? fadeTime_ - 1e-6f : fadeTime_;
    fadeFresh_ = false;
    fadeTime_ += step * target.speed;
    fadeElapsed_ += step;
    const int to = fadeTo_;
    FireEvents(target, from, fadeTime_);
    // An event of the target may have started another fade or cut this one short; only the fade
    // that was advanced may finish.
    if (fadeTo_ == to && fadeElapsed_ >= fadeDuration_) {
      state_ = fadeTo_;
      // The target goes on from the time it reached while fading in, so its early events do not
      // fire again.
      time_ = fadeTime_;
      fadeTo_ = -1;
    }
  }
  // Taken after the events, so a trigger set by a receiver can act in this frame, and before the
  // pose, which then already shows the state entered by a cut.
  TakeTransitions();
  if (state_ >= 0) ApplyPose();
}

void Animator::Describe(nlohmann::json& entry) const {
  Behaviour::Describe(entry);
  nlohmann::json params = nlohmann::json::object();
  const auto& values = parameterValues();
  for (size_t i = 0; i < values.size(); ++i) {
    const auto& v = values[i];
    const std::string name(ParameterName(i));
    switch (v.type) {
      case AnimatorParameterType::Float:
        params[name] = v.f;
        break;
      case AnimatorParameterType::Int:
        params[name] = v.i;
        break;
      // Bools and triggers both show their flag, so a pending trigger reads as true.
      default:
        params[name] = v.b;
    }
  }
  entry["animator"] = std::move(params);
}

ENG_NO_OPS(Animator)

}  // namespace eng
