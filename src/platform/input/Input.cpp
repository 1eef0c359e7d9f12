/*
 * Keeps one input state for the whole process, split into what has been queued and what the
 * current frame sees. Key changes and mouse movement wait until BeginFrame applies them, so their
 * readers get the same answer throughout a frame. Finger events wait in a queue of their own until
 * TakePointerEvents hands them over. Axes and the pointer lock skip the queues and change at once.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/Log.h"

namespace eng {
namespace {

struct Key {
  std::string name;
  bool held = false;
  bool pressed = false;   // went down in this frame
  bool released = false;  // went up in this frame
};

// The key is an index, not a pointer, because adding a new name can move the whole key list.
struct KeyChange {
  size_t key;
  bool down;
};

// More queued finger events than this between two frames means nobody consumes them (no event
// system); the excess is dropped instead of growing without bound.
constexpr size_t kMaxQueuedPointers = 1024;

struct Axis {
  std::string name;
  float value = 0.0f;
};

struct State {
  State() {
    keys.reserve(32);
    changes.reserve(32);
    pointers.reserve(64);
    axes.reserve(8);
  }
  std::vector<Key> keys;  // a handful of names, so a linear look-up beats hashing
  std::vector<KeyChange> changes;
  std::vector<QueuedPointer> pointers;
  std::vector<Axis> axes;
  glm::vec2 pendingDelta{0.0f};
  glm::vec2 frameDelta{0.0f};
  bool pointerLocked = false;
  bool warnedOverflow = false;
};

State& S() {
  static State state;
  return state;
}

// Folds only the ASCII letters; other bytes must match exactly.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

const Key* FindKey(std::string_view name) {
  for (const Key& k : S().keys)
    if (SameName(k.name, name)) return &k;
  return nullptr;
}

}  // namespace

bool Input::GetKey(std::string_view name) {
  const Key* k = FindKey(name);
  return k && k->held;
}

bool Input::GetKeyDown(std::string_view name) {
  const Key* k = FindKey(name);
  return k && k->pressed;
}

bool Input::GetKeyUp(std::string_view name) {
  const Key* k = FindKey(name);
  return k && k->released;
}

void Input::SetKey(std::string_view name, bool down) {
  State& s = S();
  size_t index = s.keys.size();
  for (size_t i = 0; i < s.keys.size(); ++i)
    if (SameName(s.keys[i].name, name)) index = i;
  // A new name is entered as up and stays until Reset, which keeps the queued indices valid.
  if (index == s.keys.size()) s.keys.push_back({std::string(name)});
  s.changes.push_back({index, down});
}

void Input::PointerEvent(int id, PointerPhase phase, glm::vec2 screenPixels) {
  State& s = S();
  if (s.pointers.size() >= kMaxQueuedPointers) {
    if (!s.warnedOverflow) Log::Warning("Input: finger events are not being consumed; dropping");
    // One warning for each run of drops; the next TakePointerEvents allows another.
    s.warnedOverflow = true;
    return;
  }
  s.pointers.push_back({id, phase, screenPixels});
}

void Input::SetAxis(std::string_view name, float value) {
  // NaN would pass through the clamp, as every comparison with it is false.
  if (std::isnan(value)) value = 0.0f;
  value = std::clamp(value, -1.0f, 1.0f);
  for (Axis& a : S().axes)
    if (SameName(a.name, name)) {
      a.value = value;
      return;
    }
  S().axes.push_back({std::string(name), value});
}

float Input::GetAxis(std::string_view name) {
  for (const Axis& a : S().axes)
    if (SameName(a.name, name)) return a.value;
  return 0.0f;
}

void Input::AddMouseDelta(float dx, float dy) {
  S().pendingDelta += glm::vec2(dx, dy);
}

glm::vec2 Input::mouseDelta() {
  return S().frameDelta;
}

void Input::SetPointerLocked(bool locked) {
  S().pointerLocked = locked;
}

bool Input::pointerLocked() {
  return S().pointerLocked;
}

void Input::BeginFrame() {
  State& s = S();
  s.frameDelta = s.pendingDelta;
  s.pendingDelta = glm::vec2(0.0f);
  // Edges last one frame, so the old ones go before the queued changes set new ones.
  for (Key& k : s.keys) k.pressed = k.released = false;
  for (const KeyChange& c : s.changes) {
    Key& k = s.keys[c.key];
    // An edge needs a real change: a repeated down on a held key sets nothing. The changes run in
    // order, so down then up on a free key sets both edges and ends with the key up.
    if (c.down && !k.held) k.pressed = true;
    if (!c.down && k.held) k.released = true;
    k.held = c.down;
  }
  s.changes.clear();
}

void Input::TakePointerEvents(std::vector<QueuedPointer>& out) {
  out.clear();
  std::swap(out, S().pointers);  // both buffers keep their capacity, so no allocation
  S().warnedOverflow = false;
}

void Input::Reset() {
  State& s = S();
  s.keys.clear();
  // Must go together with the keys, as a change left behind would point at a key that no longer
  // exists.
  s.changes.clear();
  s.pointers.clear();
  s.axes.clear();
  s.pendingDelta = s.frameDelta = glm::vec2(0.0f);
  s.pointerLocked = false;
  s.warnedOverflow = false;
}

}  // namespace eng
