/*
 * Writes an animation library field by field into one string of bytes and rebuilds it from them,
 * giving up on the whole cache at the first bad value. The format number comes first, then the
 * clips, then the controllers, because a state is stored with only the name of its clip and the
 * reader looks that name up among the clips already added. The write and read functions mirror
 * each other, so a field added, dropped or moved in one needs the same change in the other and a
 * new kFormat.
 */
#include "platform/anim/AnimationCache.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <variant>

#include "platform/CacheReader.h"
#include "platform/CacheWriter.h"

namespace eng {
namespace {

// Bumped whenever the layout below changes: an older cache then reads as damaged and is made
// again.
constexpr uint32_t kFormat = 1;

// The values go into the bytes, so reordering them changes the layout. kArgKinds is the number of
// kinds and serves as the limit when one is read back.
enum ArgKind : uint8_t { kNone, kInt, kFloat, kText, kArgKinds };

// Stops with false at an event argument of another kind, which leaves the writer half filled;
// Encode then drops it and returns an empty string.
bool WriteClip(CacheWriter& w, const AnimationClip& clip) {
  w.Text(clip.name);
  w.F32(clip.length);
  w.U8(clip.loop);
  w.Size(clip.tracks.size());
  for (const AnimationTrack& t : clip.tracks) {
    w.Text(t.path);
    w.U8(static_cast<uint8_t>(t.property));
    w.U8(static_cast<uint8_t>(t.interpolation));
    w.Size(t.keys.size());
    for (const Keyframe& k : t.keys) {
      w.F32(k.time);
      for (int c = 0; c < 4; ++c) w.F32(k.value[c]);
    }
  }
  w.Size(clip.events().size());
  for (const AnimationEvent& e : clip.events()) {
    w.F32(e.time);
    // The event's opId is not written: AddEvent works it out again from the name on reading.
    w.Text(e.op);
    if (std::holds_alternative<std::monostate>(e.arg)) {
      w.U8(kNone);
    } else if (const int* i = std::get_if<int>(&e.arg)) {
      w.U8(kInt);
      w.I32(*i);
    } else if (const float* f = std::get_if<float>(&e.arg)) {
      w.U8(kFloat);
      w.F32(*f);
    } else if (const std::string* s = std::get_if<std::string>(&e.arg)) {
      w.U8(kText);
      w.Text(*s);
    } else {
      return false;
    }
  }
  return true;
}

// Fields are read in a row, and ok() is asked at the loop heads and at the end instead of after
// each one, so values read on the way count only if the clip is returned.
std::shared_ptr<AnimationClip> ReadClip(CacheReader& r) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = r.Text();
  clip->length = r.F32();
  clip->loop = r.U8() != 0;
  for (size_t n = r.Count(11); n > 0 && r.ok(); --n) {
    AnimationTrack& t = clip->tracks.emplace_back();
    t.path = r.Text();
    // The limit is one past the last enumerator: Fill is 4, so 5 is passed. A property added after
    // Fill has to take its place here.
    t.property = static_cast<TrackProperty>(r.Enum(static_cast<uint8_t>(TrackProperty::Fill) + 1));
    t.interpolation =
        static_cast<KeyInterpolation>(r.Enum(static_cast<uint8_t>(KeyInterpolation::Constant) + 1));
    // One key takes 20 bytes, a time and four values. Count gets that size so that a damaged count
    // is refused before the resize below allocates for it.
    const size_t keys = r.Count(5 * sizeof(float));
    t.keys.resize(keys);
    for (Keyframe& k : t.keys) {
      k.time = r.F32();
      for (int c = 0; c < 4; ++c) k.value[c] = r.F32();
    }
    // A track without keys cannot be sampled: the reader of the JSON never makes one.
    if (keys == 0) return nullptr;
  }
  for (size_t n = r.Count(9); n > 0 && r.ok(); --n) {
    const float time = r.F32();
    std::string op = r.Text();
    OpValue arg;
    switch (r.Enum(kArgKinds)) {
      case kInt:
        arg = static_cast<int>(r.I32());
        break;
      case kFloat:
        arg = r.F32();
        break;
      case kText:
        arg = r.Text();
        break;
      // kNone ends here and leaves the argument holding nothing.
      default:
        break;
    }
    // A read that failed part way must not leave a half-read event in the clip.
    if (r.ok()) clip->AddEvent(time, op, std::move(arg));
  }
  return r.ok() ? clip : nullptr;
}

void WriteController(CacheWriter& w, const AnimatorController& c) {
  w.Text(c.name);
  w.Size(c.parameters().size());
  for (const AnimatorParameter& p : c.parameters()) {
    w.Text(p.name);
    w.U8(static_cast<uint8_t>(p.type));
    w.F32(p.defaultFloat);
    w.I32(p.defaultInt);
    w.U8(p.defaultBool);
  }
  w.Size(c.states().size());
  for (const AnimatorState& s : c.states()) {
    w.Text(s.name);
    // A state without a clip is written with an empty name, which ReadController turns back into a
    // state without a clip.
    w.Text(s.clip ? std::string_view(s.clip->name) : std::string_view());
    w.F32(s.speed);
    w.U8(s.loop);
  }
  w.I32(c.defaultState());
  w.Size(c.transitions().size());
  for (const AnimatorTransition& t : c.transitions()) {
    w.I32(t.from);
    w.I32(t.to);
    w.U8(t.hasExitTime);
    w.F32(t.exitTime);
    w.F32(t.duration);
    w.U8(t.canTransitionToSelf);
    w.Size(t.conditions.size());
    for (const AnimatorCondition& k : t.conditions) {
      // This is the parameter's id, not its position in the list. It is compared with the ids of
      // the rebuilt parameters, so those must come out the same on loading.
      w.I32(k.parameter);
      w.U8(static_cast<uint8_t>(k.mode));
      w.F32(k.threshold);
    }
  }
}

// States are rebuilt before transitions, since the transitions' indices are checked against the
// number of states.
std::shared_ptr<AnimatorController> ReadController(CacheReader& r, const AnimationLibrary& lib) {
  auto c = std::make_shared<AnimatorController>();
  c->name = r.Text();
  for (size_t n = r.Count(14); n > 0 && r.ok(); --n) {
    std::string name = r.Text();
    const auto type = static_cast<AnimatorParameterType>(
        r.Enum(static_cast<uint8_t>(AnimatorParameterType::Trigger) + 1));
    AnimatorParameter& p = c->parameter(c->AddParameter(name, type));
    p.defaultFloat = r.F32();
    p.defaultInt = r.I32();
    p.defaultBool = r.U8() != 0;
  }
  for (size_t n = r.Count(13); n > 0 && r.ok(); --n) {
    std::string name = r.Text();
    const std::string clipName = r.Text();
    std::shared_ptr<const AnimationClip> clip;
    // A name the library lacks refuses the cache, rather than leaving a state that plays nothing.
    if (!clipName.empty() && !(clip = lib.Clip(clipName))) return nullptr;
    const float speed = r.F32();
    const bool loop = r.U8() != 0;
    c->AddState(name, std::move(clip), speed, loop);
  }
  const int states = static_cast<int>(c->states().size());
  const int defaultState = r.I32();
  // With 3 states the default may be 0 to 2. A controller without states is refused as well, as no
  // index could fit it.
  if (!r.ok() || states == 0 || defaultState < 0 || defaultState >= states) return nullptr;
  c->SetDefaultState(defaultState);
  for (size_t n = r.Count(22); n > 0 && r.ok(); --n) {
    const int from = r.I32();
    const int to = r.I32();
    // `from` may go down to kAnyState, which stands for every state, while `to` must be a real
    // one.
    if (!r.ok() || from < AnimatorController::kAnyState || from >= states || to < 0 || to >= states)
      return nullptr;
    AnimatorTransition& t = c->AddTransition(from, to);
    t.hasExitTime = r.U8() != 0;
    t.exitTime = r.F32();
    t.duration = r.F32();
    t.canTransitionToSelf = r.U8() != 0;
    for (size_t k = r.Count(9); k > 0 && r.ok(); --k) {
      AnimatorCondition& cond = t.conditions.emplace_back();
      cond.parameter = r.I32();
      cond.mode =
          static_cast<ConditionMode>(r.Enum(static_cast<uint8_t>(ConditionMode::NotEqual) + 1));
      cond.threshold = r.F32();
    }
  }
  return r.ok() ? c : nullptr;
}

}  // namespace

std::string AnimationCache::Encode(const AnimationLibrary& library) {
  CacheWriter w;
  w.U32(kFormat);
  w.Size(library.clips().size());
  // The maps are walked in name order, so the order in which content was added does not affect the
  // bytes.
  for (const auto& [name, clip] : library.clips())
    if (!WriteClip(w, *clip)) return {};
  w.Size(library.controllers().size());
  for (const auto& [name, controller] : library.controllers()) WriteController(w, *controller);
  return w.Take();
}

std::optional<AnimationLibrary> AnimationCache::Decode(std::string_view bytes) {
  CacheReader r(bytes);
  if (r.U32() != kFormat) return std::nullopt;
  AnimationLibrary lib;
  for (size_t n = r.Count(13); n > 0 && r.ok(); --n) {
    auto clip = ReadClip(r);
    // A repeated name is refused here because AddClip would quietly replace the earlier clip.
    if (!clip || lib.Clip(clip->name)) return std::nullopt;
    lib.AddClip(std::move(clip));
  }
  for (size_t n = r.Count(12); n > 0 && r.ok(); --n) {
    auto controller = ReadController(r, lib);
    if (!controller || lib.Controller(controller->name)) return std::nullopt;
    lib.AddController(std::move(controller));
  }
  if (!r.done()) return std::nullopt;
  return lib;
}

}  // namespace eng
