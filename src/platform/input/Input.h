// Key and finger input as the game reads it. The driver and the device backend write here
// between frames, or in phase Input before the event system's hook (add the backend's module
// first); the event system applies it at the start of its hook and turns fingers into UI events.
#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace eng {

enum class PointerPhase { Down, Move, Up };

struct QueuedPointer {
  int id;
  PointerPhase phase;
  glm::vec2 position;  // pixels, origin top-left, y down
};

class Input {
 public:
  // Keys by SDL key name ("W", "Escape", "Return", "Left Shift", "Space"), case-insensitive.
  // GetKeyDown/GetKeyUp are true for the whole frame in which the change was applied.
  static bool GetKey(std::string_view name);
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(std::string_view name);
  // Queued, and applied at the start of the next phase Input: a key set between two frames is
  // seen as pressed by every part of the next frame. A press and release queued for the same
  // frame give both edges in that frame and leave the key up.
  static void SetKey(std::string_view name, bool down);

  // Queues a finger event; the event system consumes it in the next phase Input.
  static void PointerEvent(int id, PointerPhase phase, glm::vec2 screenPixels);

  // Game-controller axes by name ("LeftX", "LeftY", "RightX", "RightY", "TriggerLeft",
  // "TriggerRight"), -1..1 with y up; values outside are clamped. An axis never set reads 0.
  // Unlike keys, an axis takes effect at once: it is a level, not an edge.
  static void SetAxis(std::string_view name, float value);
  static float GetAxis(std::string_view name);

  // Mouse movement while the pointer is locked, in pixels (y down). Deltas added between two
  // frames are summed and read for the whole of the next frame, then start again from zero.
  static void AddMouseDelta(float dx, float dy);
  static glm::vec2 mouseDelta();
  // Set by the device backend when the pointer lock is taken or given up.
  static void SetPointerLocked(bool locked);
  static bool pointerLocked();

  // ---- for the event system (phase Input) and tests
  // Clears last frame's key edges and applies the queued key changes and mouse delta.
  static void BeginFrame();
  // Moves the queued finger events into `out` (cleared first), keeping their order.
  static void TakePointerEvents(std::vector<QueuedPointer>& out);
  // Forgets every key and queued event (a new engine starts clean).
  static void Reset();
};

}  // namespace eng
