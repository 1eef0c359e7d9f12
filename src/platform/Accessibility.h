// How the player asked to see and play the game: text size, health bars told apart by pattern,
// softer flashes, the mirrored touch layout and attacks that repeat while held. The game fills
// it from its store (at every scene build and when a settings row changes it); the engine's
// renderer, effects and controls read it here, so none of them needs game code.
#pragma once

namespace eng {

struct Accessibility {
  static inline float textScale = 1.0f;       // of every body and title text: 1, 1.25 or 1.5
  static inline bool patternedBars = false;   // health bars carry notches or stripes
  static inline bool reduceFlashing = false;  // hurt vignette and hit flashes held low
  static inline bool leftHanded = false;      // the default touch layout mirrored
  static inline bool holdToRepeat = false;    // a held attack button asks again every frame

  // The strongest a hit's white flash or the hurt vignette may be drawn, 0..1 of full.
  static constexpr float kReducedFlash = 0.35f;
  static float FlashScale() { return reduceFlashing ? kReducedFlash : 1.0f; }

  static void Reset() {
    textScale = 1.0f;
    patternedBars = reduceFlashing = leftHanded = holdToRepeat = false;
  }
};

}  // namespace eng
