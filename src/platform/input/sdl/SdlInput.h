// Desktop and touch-screen input through SDL: the mouse as finger 0, touches as fingers 1 and
// up, keys and game-controller buttons by name, pad axes, locked-mouse motion, and the window's
// app events (close, focus, minimise, resize, F11). Add it before the EventSystem.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Engine.h"

union SDL_Event;

namespace eng {

class SdlInput final : public EngineModule {
 public:
  // Opens the controllers already connected; SDL's events subsystem must be initialised (the
  // window does it; tests call SDL_Init themselves).
  SdlInput();
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  void Attach(Engine& engine) override;

  // Phase Input: drains SDL's queue into Input and the engine.
  void Pump();
  void Handle(const SDL_Event& event);

  // Fingers that are down now: where each went down and where it is, in pixels (top-left
  // origin). The UI renderer darkens the button under a press from these.
  struct HeldFinger {
    int id;
    glm::vec2 pressPosition;
    glm::vec2 position;
  };
  static const std::vector<HeldFinger>& HeldFingers();

  float stickDeadZone = 0.15f;  // fraction of full deflection read as 0

 private:
  struct Touch {
    int64_t sdlId;
    int id;
  };
  int FingerFor(int64_t sdlFinger, bool create);
  glm::vec2 MousePixels(uint32_t windowId, int x, int y) const;
  void Press(int id, glm::vec2 position);
  void Move(int id, glm::vec2 position);
  void Release(int id, glm::vec2 position);
  void OpenController(int deviceIndex);
  void CloseController(int32_t instanceId);
  void ReleasePad();
  void WindowEvent(const SDL_Event& event);

  Engine* engine_ = nullptr;
  std::vector<Touch> touches_;
  std::vector<void*> pads_;  // SDL_GameController*, opened while connected
  bool minimized_ = false;
};

}  // namespace eng
