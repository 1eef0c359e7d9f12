// Keyboard, mouse and game-controller play input, reported through the same kind of events as
// the on-screen controls so a scene wires every device to the player input the same way.
#pragma once

#include <glm/vec2.hpp>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/ui/UIEvent.h"

namespace eng {

class GameObject;

// Move: W A S D or the arrow keys, else the pad's left stick. Look: the mouse while the
// pointer is locked, plus the right stick. Left Shift / Pad LeftShoulder sprint, Space / Pad A
// jump; J K L I / Pad X Y B RightShoulder are punch, jump attack, beam and fire. Escape frees
// the pointer, H hides or shows the touch controls.
// Every event runs only when its value changes, so a device left alone never overwrites what
// another one (the on-screen stick) is writing. Look values are degrees per second at a look
// sensitivity of 1, like OnScreenLookZone's.
// They are read in phase Input, right after the fingers (the event system calls PollAll), so
// a key reaches the player input state before any Update of the frame in which it went down,
// whatever the order the scene created the player and its controls in.
class DesktopControls final : public Behaviour {
  ENG_COMPONENT(DesktopControls)
 public:
  void OnEnable() override;
  void OnDisable() override;
  // Reads the devices and runs the events whose values changed.
  void Poll();
  // Every enabled DesktopControls, in the order they were enabled.
  static void PollAll();

  UIEvent<glm::vec2> onMove;  // x right, y forward, each -1..1
  UIEvent<glm::vec2> onLook;  // x right, y down
  UIEvent<bool> onJump;
  UIEvent<bool> onSprint;
  UIEvent<bool> onPunch;
  UIEvent<bool> onJumpAttack;
  UIEvent<bool> onBeam;
  UIEvent<bool> onFire;
  UIEvent<bool> onPointerLock;  // false when Escape asks to free the locked pointer

  Ref<GameObject> touchControls;           // what H hides and shows; may be unset
  float stickDeadZone = 0.15f;             // stick deflection read as 0, 0..1
  float mouseDegreesPerPixel = 0.12f;      // camera turn per pixel of locked mouse movement
  float padLookDegreesPerSecond = 180.0f;  // camera turn rate at full right-stick deflection

 private:
  glm::vec2 Stick(const char* xAxis, const char* yAxis) const;
  static void Report(bool now, bool& last, UIEvent<bool>& event);

  glm::vec2 move_{0.0f};
  glm::vec2 look_{0.0f};
  bool jump_ = false;
  bool sprint_ = false;
  bool punch_ = false;
  bool jumpAttack_ = false;
  bool beam_ = false;
  bool fire_ = false;
};

}  // namespace eng
