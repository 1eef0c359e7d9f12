#include "scenes/gameplay/GameplayHud.h"

#include <functional>
#include <string_view>

#include "combat/PlayerInputState.h"
#include "combat/TargetLock.h"
#include "combat/UICanvasControllerInput.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/controls/DesktopControls.h"
#include "platform/controls/OnScreenButton.h"
#include "platform/controls/OnScreenLookZone.h"
#include "platform/controls/OnScreenStick.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Content.h"
#include "scenes/SceneRoots.h"
#include "scenes/gameplay/InputMapContent.h"
#include "scenes/ui/UiKit.h"

namespace {

using eng::GameObject;
using eng::Ref;
using glm::vec2;
using Bridge = UICanvasControllerInput;

eng::RectTransform& Rect(GameObject& o, vec2 anchor, vec2 position, vec2 size) {
  auto& rt = o.AddComponent<eng::RectTransform>();
  rt.anchorMin = rt.anchorMax = anchor;
  rt.anchoredPosition = position;
  rt.sizeDelta = size;
  return rt;
}

eng::Image& Disc(GameObject& o, glm::vec4 color, const char* sprite = ui_kit::kCircleSprite) {
  auto& image = o.AddComponent<eng::Image>();
  image.color = color;
  image.sprite = sprite;
  return image;
}

// The icon each on-screen button carries above its caption.
const char* ButtonIcon(std::string_view name) {
  if (name == "JumpButton") return ui_kit::kIconJump;
  if (name == "SprintButton") return ui_kit::kIconSprint;
  if (name == "PunchButton") return ui_kit::kIconPunch;
  if (name == "JumpAttackButton") return ui_kit::kIconJumpAttack;
  if (name == "BeamButton") return ui_kit::kIconBeam;
  if (name == "DodgeButton") return ui_kit::kIconDodge;
  if (name == "LockButton") return ui_kit::kIconLock;
  return ui_kit::kIconFire;
}

void Label(GameObject& parent, std::string_view text, int size) {
  auto& o = GameObject::Create("Label", &parent);
  auto& rt = o.AddComponent<eng::RectTransform>();
  rt.Stretch();
  rt.anchorMax.y = 0.45f;  // the lower part, under the icon
  auto& label = o.AddComponent<eng::Text>();
  label.SetText(text);
  label.fontSize = size;
  label.alignment = eng::TextAlign::MiddleCenter;
}

// The lock's toggle, on a press only: a button held down keeps the lock it took.
std::function<void(bool)> ToggleOnPress(Ref<TargetLock> lock) {
  return [lock](bool pressed) {
    if (TargetLock* l = lock.Get(); l && pressed) l->ToggleLock();
  };
}

// The bridge operation each named button drives. The request flags of the two ranged attacks
// cross over: the beam button writes laserattack, the fire button beamattack.
void (Bridge::*ButtonOp(std::string_view name))(bool) {
  if (name == "JumpButton") return &Bridge::VirtualJumpInput;
  if (name == "SprintButton") return &Bridge::VirtualSprintInput;
  if (name == "PunchButton") return &Bridge::VirtualMeleInput;
  if (name == "JumpAttackButton") return &Bridge::VirtualjumpAttackInput;
  if (name == "BeamButton") return &Bridge::VirtuallaserInput;
  if (name == "DodgeButton") return &Bridge::VirtualDodgeInput;
  return &Bridge::VirtualbeamInput;  // FireButton; content allows no other name
}

// Listeners hold handles: the HUD may outlive the bridge by a frame while a scene unloads.
template <class... A>
auto Call(Ref<Bridge> bridge, void (Bridge::*op)(A...)) {
  return [bridge, op](A... v) {
    if (Bridge* b = bridge.Get()) (b->*op)(v...);
  };
}

}  // namespace

void BuildGameplayHud(const Content& content) {
  const WorldContent& w = content.world;
  auto& canvasObject = GameObject::Create("PlayCanvas");
  canvasObject.AddComponent<eng::RectTransform>();
  canvasObject.AddComponent<eng::Canvas>().screenMatchMode = eng::ScreenMatchMode::Expand;

  auto& bridge = canvasObject.AddComponent<Bridge>();
  // The player of the scene being built: during a reload the engine's look-ups see the old one.
  Ref<TargetLock> lock;
  if (GameObject* player = scene_roots::Tagged(canvasObject, "Player")) {
    bridge.playerInputState = player->GetComponent<PlayerInputState>();
    lock = player->GetComponent<TargetLock>();
  }
  const Ref<Bridge> ref(&bridge);

  auto& controls = GameObject::Create("Controls", &canvasObject);
  controls.AddComponent<eng::RectTransform>().Stretch();

  // First child, so every other control lies on top of it and takes its own touches.
  auto& lookObject = GameObject::Create("LookZone", &controls);
  auto& lookRect = lookObject.AddComponent<eng::RectTransform>();
  lookRect.anchorMin = vec2(0.5f, 0.0f);
  lookRect.anchorMax = vec2(1.0f, 1.0f);
  lookRect.sizeDelta = vec2(0.0f);
  lookObject.AddComponent<eng::Image>().color = glm::vec4(1, 1, 1, 0);
  auto& look = lookObject.AddComponent<eng::OnScreenLookZone>();
  look.degreesPerUnit = w.lookDegreesPerUnit;
  look.onLook.AddListener(
      Call(ref, static_cast<void (Bridge::*)(vec2)>(&Bridge::VirtualLookInput)));
  // A click in the look area takes the desktop pointer for mouse look; phones ignore the lock.
  look.onPressed.AddListener([ref] {
    Bridge* b = ref.Get();
    if (!b || eng::Input::pointerLocked() || !b->playerInputState) return;
    b->playerInputState->SetCursorState(true);
  });
  // A tap on an enemy locks on to it.
  look.onTap.AddListener([lock](glm::vec2 at) {
    if (TargetLock* l = lock.Get()) l->LockAt(at.x, at.y);
  });

  auto& stickObject = GameObject::Create("Joystick", &controls);
  Rect(stickObject, vec2(0.0f), w.stickPosition, vec2(w.stickSize));
  // A ring with a faint well inside it, and a solid knob.
  Disc(stickObject, glm::vec4(1, 1, 1, 0.45f), ui_kit::kRingSprite);
  auto& well = GameObject::Create("Well", &stickObject);
  well.AddComponent<eng::RectTransform>().Stretch();
  Disc(well, glm::vec4(0.1f, 0.1f, 0.14f, 0.25f)).raycastTarget = false;
  auto& knobObject = GameObject::Create("Knob", &stickObject);
  auto& knob = Rect(knobObject, vec2(0.5f), vec2(0.0f), vec2(w.knobSize));
  Disc(knobObject, glm::vec4(1, 1, 1, 0.7f)).raycastTarget = false;
  auto& stick = stickObject.AddComponent<eng::OnScreenStick>();
  stick.knob = &knob;
  stick.movementRange = w.stickRange;
  stick.onValueChanged.AddListener(
      Call(ref, static_cast<void (Bridge::*)(vec2)>(&Bridge::VirtualMoveInput)));

  for (const WorldContent::Button& b : w.buttons) {
    auto& o = GameObject::Create(b.name, &controls);
    Rect(o, vec2(1.0f, 0.0f), b.position, vec2(w.buttonSize));
    Disc(o, glm::vec4(0.12f, 0.13f, 0.17f, 0.5f));
    auto& rim = GameObject::Create("Rim", &o);
    rim.AddComponent<eng::RectTransform>().Stretch();
    Disc(rim, glm::vec4(1, 1, 1, 0.35f), ui_kit::kRingSprite).raycastTarget = false;
    ui_kit::Icon(o, "Icon", ButtonIcon(b.name), {0, w.buttonSize * 0.1f}, w.buttonSize * 0.34f);
    Label(o, b.label, static_cast<int>(w.buttonSize * 0.14f));
    auto& button = o.AddComponent<eng::OnScreenButton>();
    if (b.name == "LockButton")
      button.onPressedChanged.AddListener(ToggleOnPress(lock));
    else
      button.onPressedChanged.AddListener(Call(ref, ButtonOp(b.name)));
  }

  namespace in = input_content;
  auto& desk = canvasObject.AddComponent<eng::DesktopControls>();
  desk.SetInputMap(content.input);
  desk.stickDeadZone = w.stickDeadZone;
  desk.mouseDegreesPerPixel = w.mouseDegreesPerPixel;
  desk.padLookDegreesPerSecond = w.padLookDegreesPerSecond;
  desk.onMove.AddListener(
      Call(ref, static_cast<void (Bridge::*)(vec2)>(&Bridge::VirtualMoveInput)));
  desk.onLook.AddListener(
      Call(ref, static_cast<void (Bridge::*)(vec2)>(&Bridge::VirtualLookInput)));
  desk.Action(in::kJump).AddListener(Call(ref, &Bridge::VirtualJumpInput));
  // Sprint is a run modifier on a keyboard, so it sets only the flag; the on-screen sprint
  // button also runs straight ahead, which suits a thumb that cannot hold the stick as well.
  desk.Action(in::kSprint).AddListener([ref](bool held) {
    Bridge* b = ref.Get();
    if (b && b->playerInputState) b->playerInputState->SprintInput(held);
  });
  desk.Action(in::kPunch).AddListener(Call(ref, &Bridge::VirtualMeleInput));
  desk.Action(in::kJumpAttack).AddListener(Call(ref, &Bridge::VirtualjumpAttackInput));
  desk.Action(in::kBeam).AddListener(Call(ref, &Bridge::VirtuallaserInput));
  desk.Action(in::kFire).AddListener(Call(ref, &Bridge::VirtualbeamInput));
  desk.Action(in::kDodge).AddListener(Call(ref, &Bridge::VirtualDodgeInput));
  desk.Action(in::kLock).AddListener(ToggleOnPress(lock));
  desk.Action(in::kFreePointer).AddListener([ref](bool down) {
    Bridge* b = ref.Get();
    if (down && eng::Input::pointerLocked() && b && b->playerInputState)
      b->playerInputState->SetCursorState(false);
  });
  const Ref<GameObject> touchControls(&controls);
  desk.Action(in::kTouchControls).AddListener([touchControls](bool down) {
    if (GameObject* c = touchControls.Get(); c && down) c->SetActive(!c->activeSelf());
  });
}
