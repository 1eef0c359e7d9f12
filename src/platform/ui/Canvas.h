// The root of a UI tree: it fixes the units its elements are laid out in (a reference
// resolution scaled to the screen), whether it is on the screen or in the world (health bars),
// and which canvas is on top.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {

enum class CanvasRenderMode { ScreenSpace, WorldSpace };
// MatchWidthOrHeight: a blend of the two axes (the reference may be cut off on another aspect).
// Expand: the whole reference rectangle always fits; the canvas grows on the longer axis, so
// centre-anchored content stays whole from 4:3 to 21:9 and in portrait.
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

// A canvas under another canvas is a sub-canvas: it shares the root's units and scale factor,
// and its sortingOrder counts only with overrideSorting. Disabling a canvas hides its elements
// and keeps them from catching touches.
class Canvas final : public Behaviour {
  ENG_COMPONENT(Canvas)
 public:
  void OnEnable() override;
  void OnDisable() override;

  // Screen pixels per canvas unit. Screen space scales with the screen area it lays out in,
  // matching width or height on a logarithmic scale (0 = width, 1 = height), or the smaller
  // ratio in Expand mode: at the reference resolution it is 1, at 960x540 it is 0.5. World
  // space: 1. A sub-canvas answers its root's factor.
  // Multiply a canvas-unit distance by it to get pixels (y flips: canvas y is up).
  float scaleFactor() const;
  // The canvas's size in its own units: the screen divided by the scale factor in screen
  // space, the RectTransform's sizeDelta in world space. In world space a canvas point c
  // sits at (c - pivot * CanvasSize()) in the local space of the canvas object's transform.
  glm::vec2 CanvasSize() const;
  Canvas* rootCanvas() const;
  bool isRootCanvas() const;
  // Pixels (top-left origin, y down) to canvas units (bottom-left origin, y up), and back.
  glm::vec2 ScreenToCanvas(glm::vec2 screenPixels) const;
  glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;
  // The screen pixels a screen canvas lays out in: the whole width, and the height above the
  // bottom inset unless it ignores it. Origin top-left.
  glm::vec2 ScreenAreaSize() const;

  // Enabled canvases, in the order they were enabled (later ones win ties of sortingOrder).
  static const std::vector<Ref<Canvas>>& Enabled();

  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
  glm::vec2 referenceResolution{1920.0f, 1080.0f};  // canvas units
  float matchWidthOrHeight = 0.5f;                  // 0 = match width, 1 = match height
  int sortingOrder = 0;                             // higher draws and catches on top
  bool overrideSorting = false;                     // sub-canvases: use own sortingOrder
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  bool fitAboveInset = true;  // false: cover the whole screen (the ad overlay's own canvas)
};

}  // namespace eng
