/*
 * Turns SDL's queued events into calls on Input, Screen, the audio backend and the engine, from
 * the Phase::Input hook that Attach registers. Pump drains the queue and Handle sorts events by
 * type; mouse and finger events both end in Press, Move and Release, which keep one list of held
 * fingers in step with the pointer events sent. That list is shared by the whole process, and
 * constructing or destroying an SdlInput empties it. Calls to the engine are skipped until Attach
 * has run.
 */
#include "platform/input/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/audio/AudioBackend.h"
#include "platform/input/Input.h"
#include "platform/input/KeyNames.h"
#include "platform/input/Screen.h"

namespace eng {
namespace {

std::vector<SdlInput::HeldFinger>& Held() {
  static std::vector<SdlInput::HeldFinger> held;
  return held;
}

// Null for a button without a name here, and Handle then drops the event. The names must match
// KeyNames::PadButtons, because ReleasePad lets buttons go by that list.
const char* PadButtonName(uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return "Pad A";
    case SDL_CONTROLLER_BUTTON_B:
      return "Pad B";
    case SDL_CONTROLLER_BUTTON_X:
      return "Pad X";
    case SDL_CONTROLLER_BUTTON_Y:
      return "Pad Y";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return "Pad LeftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return "Pad RightShoulder";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return "Pad LeftStick";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return "Pad RightStick";
    case SDL_CONTROLLER_BUTTON_START:
      return "Pad Start";
    case SDL_CONTROLLER_BUTTON_BACK:
      return "Pad Back";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "Pad Up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "Pad Down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "Pad Left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "Pad Right";
    default:
      return nullptr;
  }
}

// The axes ReleasePad sets to zero; one that Handle feeds but this list lacked would keep its last
// value after a pad is pulled out.
constexpr const char* kPadAxes[] = {"LeftX",  "LeftY",       "RightX",
                                    "RightY", "TriggerLeft", "TriggerRight"};

}  // namespace

SdlInput::SdlInput() {
  touches_.reserve(10);
  pads_.reserve(4);
  Held().clear();
  // Without these hints SDL can mirror a touch as a mouse event and the reverse, so one press
  // could arrive as two fingers.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Pads already plugged in also arrive as CONTROLLERDEVICEADDED on the first pump.
}

SdlInput::~SdlInput() {
  for (void* p : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(p));
  Held().clear();
}

void SdlInput::Attach(Engine& engine) {
  engine_ = &engine;
  // The hook captures this, so the module must live as long as the engine can run the phase.
  engine.AddPhaseHook(Phase::Input, [this](float) { Pump(); });
}

const std::vector<SdlInput::HeldFinger>& SdlInput::HeldFingers() {
  return Held();
}

void SdlInput::Pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
}

glm::vec2 SdlInput::MousePixels(uint32_t windowId, int x, int y) const {
  // Mouse events are in window points; the UI works in drawable pixels (they differ on HiDPI).
  glm::vec2 scale{1.0f};
  if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    // A window of no size, like an unknown id, leaves the scale at 1 and avoids a division by
    // zero. With 1280x720 points and a 2560x1440 screen the scale is 2, so a click at (100, 50)
    // becomes (200, 100).
    if (ww > 0 && wh > 0)
      scale = glm::vec2(static_cast<float>(Screen::width()) / static_cast<float>(ww),
                        static_cast<float>(Screen::height()) / static_cast<float>(wh));
  }
  return glm::vec2(static_cast<float>(x), static_cast<float>(y)) * scale;
}

// Gives each touch the smallest free id from 1 up: with 1 and 2 down and 1 lifted, the next finger
// is 1 again. Without create, an unknown finger gets -1, which Handle ignores.
int SdlInput::FingerFor(int64_t sdlFinger, bool create) {
  for (const Touch& t : touches_)
    if (t.sdlId == sdlFinger) return t.id;
  if (!create) return -1;
  int id = 1;  // 0 is the mouse
  while (std::any_of(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == id; }))
    ++id;
  touches_.push_back({sdlFinger, id});
  return id;
}

void SdlInput::Press(int id, glm::vec2 position) {
  auto& held = Held();
  // A repeated press of a held id replaces its entry, so an id is never listed twice.
  std::erase_if(held, [&](const HeldFinger& f) { return f.id == id; });
  held.push_back({id, position, position});
  Input::PointerEvent(id, PointerPhase::Down, position);
}

void SdlInput::Move(int id, glm::vec2 position) {
  // Mouse motion with the button up finds no entry for id 0 and so sends nothing.
  for (HeldFinger& f : Held())
    if (f.id == id) {
      f.position = position;
      Input::PointerEvent(id, PointerPhase::Move, position);
    }
}

void SdlInput::Release(int id, glm::vec2 position) {
  auto& held = Held();
  const auto before = held.size();
  std::erase_if(held, [&](const HeldFinger& f) { return f.id == id; });
  // An Up goes out only for a held id, so a click whose press was skipped under pointer lock does
  // not end in a stray Up.
  if (held.size() != before) Input::PointerEvent(id, PointerPhase::Up, position);
}

// SDL's added event carries a device index, good only for opening, while its removed event carries
// an instance id; the two are not interchangeable.
void SdlInput::OpenController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Log::Warning(std::string("SdlInput: cannot open game controller: ") + SDL_GetError());
    return;
  }
  if (std::find(pads_.begin(), pads_.end(), pad) == pads_.end()) {
    pads_.push_back(pad);
    Log::Info(std::string("SdlInput: game controller connected: ") + SDL_GameControllerName(pad));
  } else {
    SDL_GameControllerClose(pad);  // opened twice: drop the extra reference
  }
}

void SdlInput::CloseController(int32_t instanceId) {
  for (size_t i = 0; i < pads_.size(); ++i) {
    auto* pad = static_cast<SDL_GameController*>(pads_[i]);
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != instanceId) continue;
    SDL_GameControllerClose(pad);
    // Erasing shifts the later entries, so the loop returns below instead of going on with its
    // index.
    pads_.erase(pads_.begin() + static_cast<std::ptrdiff_t>(i));
    Log::Info("SdlInput: game controller removed");
    // A pad pulled out mid-press must not leave the monster running or punching forever.
    ReleasePad();
    return;
  }
}

// Button and axis names carry no pad number, so this resets the shared state of all pads. The
// GetKey check limits releases to buttons that are down.
void SdlInput::ReleasePad() {
  for (std::string_view name : KeyNames::PadButtons())
    if (Input::GetKey(name)) Input::SetKey(name, false);
  for (const char* axis : kPadAxes) Input::SetAxis(axis, 0.0f);
}

void SdlInput::WindowEvent(const SDL_Event& e) {
  switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (engine_) engine_->BroadcastApplicationFocus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (engine_) engine_->BroadcastApplicationFocus(false);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      // The desktop form of going to the background: silence, and make the store durable in
      // case the player never comes back.
      if (!minimized_) {
        minimized_ = true;
        AudioBackend::Current().Pause(true);
        PlayerPrefs::Save();
      }
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      // SHOWN also arrives when a window first appears; the flag keeps that from resuming audio
      // that was not paused here.
      if (minimized_) {
        minimized_ = false;
        AudioBackend::Current().Pause(false);
      }
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (SDL_Window* w = SDL_GetWindowFromID(e.window.windowID)) {
        int dw = 0, dh = 0;
        // Asks for drawable pixels, not window points, since Screen is in pixels. A zero size is
        // skipped before SetSize can log a warning.
        SDL_GL_GetDrawableSize(w, &dw, &dh);
        if (dw > 0 && dh > 0) Screen::SetSize(dw, dh);
      }
      break;
    case SDL_WINDOWEVENT_CLOSE:
      if (engine_) engine_->RequestQuit();
      break;
    default:
      break;
  }
}

void SdlInput::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      if (engine_) engine_->RequestQuit();
      break;
    // The phone's life cycle; SDL delivers these from its own thread through the queue, so
    // they reach the engine here, on the main thread, like every other event.
    case SDL_APP_WILLENTERBACKGROUND:
      if (engine_) engine_->RaiseAppEvent(AppEvent::WillEnterBackground);
      break;
    case SDL_APP_DIDENTERBACKGROUND:
      if (engine_) engine_->RaiseAppEvent(AppEvent::DidEnterBackground);
      break;
    case SDL_APP_WILLENTERFOREGROUND:
      if (engine_) engine_->RaiseAppEvent(AppEvent::WillEnterForeground);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      if (engine_) engine_->RaiseAppEvent(AppEvent::DidEnterForeground);
      break;
    case SDL_APP_LOWMEMORY:
      if (engine_) engine_->RaiseAppEvent(AppEvent::LowMemory);
      break;
    case SDL_WINDOWEVENT:
      WindowEvent(e);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Dropping auto-repeat gives one down per press, and keeps a held F11 from flipping
      // fullscreen over and over.
      if (e.key.repeat) break;
      const bool down = e.type == SDL_KEYDOWN;
      if (down && e.key.keysym.sym == SDLK_F11) {
        if (SDL_Window* w = SDL_GetWindowFromID(e.key.windowID)) {
          // SDL_WINDOW_FULLSCREEN_DESKTOP includes the plain fullscreen bit, so this is true in
          // either fullscreen mode.
          const bool full = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
          SDL_SetWindowFullscreen(w, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
      }
      // A phone's back key is the desktop's Escape: one name for "back out of this" everywhere.
      const char* name =
          e.key.keysym.sym == SDLK_AC_BACK ? "Escape" : SDL_GetKeyName(e.key.keysym.sym);
      // SDL returns an empty name for a key it cannot name; such a key sets nothing.
      if (name && *name) Input::SetKey(name, down);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Belt and braces with the hint: a mirrored touch is already a finger of its own.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (Input::pointerLocked()) break;  // the cursor is hidden; a click is not a UI touch
      if (e.type == SDL_MOUSEBUTTONDOWN)
        Press(0, MousePixels(e.button.windowID, e.button.x, e.button.y));
      else
        Release(0, MousePixels(e.button.windowID, e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      if (Input::pointerLocked()) {
        // Relative motion can share this conversion because MousePixels only scales and adds no
        // offset.
        const glm::vec2 d = MousePixels(e.motion.windowID, e.motion.xrel, e.motion.yrel);
        Input::AddMouseDelta(d.x, d.y);
      } else {
        Move(0, MousePixels(e.motion.windowID, e.motion.x, e.motion.y));
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives touch positions as fractions of the window: x 0.5 on a 1920-pixel screen is 960.
      const glm::vec2 p{e.tfinger.x * static_cast<float>(Screen::width()),
                        e.tfinger.y * static_cast<float>(Screen::height())};
      const int id = FingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;
      if (e.type == SDL_FINGERDOWN) {
        Press(id, p);
      } else if (e.type == SDL_FINGERMOTION) {
        Move(id, p);
      } else {
        Release(id, p);
        // Forgetting the touch frees its id for a later finger.
        std::erase_if(touches_, [&](const Touch& t) { return t.id == id; });
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      OpenController(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseController(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const char* name = PadButtonName(e.cbutton.button))
        Input::SetKey(name, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION: {
      // The raw range is -32768 to 32767, so full negative lands just past -1; the min below caps
      // it.
      float v = static_cast<float>(e.caxis.value) / 32767.0f;
      // The upper limit keeps 1 - dz at 0.05 or more, so the division below is never by zero.
      const float dz = std::clamp(stickDeadZone, 0.0f, 0.95f);
      // Rescaled past the dead zone so a stick still reaches 1 and moves smoothly from 0.
      const float mag = std::abs(v);
      // With a dead zone of 0.15, -0.575 becomes (0.575 - 0.15) / 0.85 = 0.5, and copysign makes
      // it -0.5 again.
      v = mag <= dz ? 0.0f : std::copysign((std::min(mag, 1.0f) - dz) / (1.0f - dz), v);
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
          Input::SetAxis("LeftX", v);
          break;
        case SDL_CONTROLLER_AXIS_LEFTY:
          Input::SetAxis("LeftY", -v);
          break;  // SDL's y is down
        case SDL_CONTROLLER_AXIS_RIGHTX:
          Input::SetAxis("RightX", v);
          break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
          Input::SetAxis("RightY", -v);
          break;
        // SDL's triggers rest at 0 and do not go negative, so they read 0 to 1.
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
          Input::SetAxis("TriggerLeft", v);
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
          Input::SetAxis("TriggerRight", v);
          break;
        default:
          break;
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace eng
