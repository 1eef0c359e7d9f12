/*
 * Builds the fight's overlays and panels and connects them to the player's attacks and
 * PlayerHealthControl components. It works on two canvases of its own and on the existing
 * PlayCanvas, whose buttons it finds by name and decorates. Pointers to the widgets are stored in
 * those components, which drive them from then on; in the other direction, event and button
 * listeners call back through Ref handles and do nothing once the target is gone. The player and
 * the PlayCanvas controls must exist beforehand, or the build logs an error and stops.
 */
#include "scenes/gameplay/CombatHud.h"

#include <string>
#include <string_view>

#include "combat/DodgeRoll.h"
#include "combat/FireCoolBtn.h"
#include "combat/PlayerHealthControl.h"
#include "combat/attacks.h"
#include "combat/intereact.h"
#include "fx/HealthBarLook.h"
#include "fx/enable.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "scenes/AnimationContent.h"
#include "scenes/Content.h"
#include "scenes/SceneRoots.h"
#include "scenes/gameplay/GameplayPortrait.h"
#include "scenes/ui/UiKit.h"

void ShowDeathCause(PlayerHealthControl& health, eng::Text& text) {
  // Gives the label a text before any death has happened. The listener sets it again on both
  // branches, so the cause of an earlier death cannot linger after a revive.
  text.SetText("Your monster has fallen.");
  health.DeathEvent.AddListener(
      [h = eng::Ref<PlayerHealthControl>(&health), t = eng::Ref<eng::Text>(&text)] {
        const PlayerHealthControl* from = h.Get();
        eng::Text* to = t.Get();
        if (!from || !to) return;
        if (from->deathCause().empty())
          to->SetText("Your monster has fallen.");
        else
          to->SetText("Killed by {cause}", {{"cause", from->deathCause()}});
      });
}

namespace {

using eng::GameObject;
using eng::Ref;
using glm::vec2;
using glm::vec4;

// Accepts null so that a button missing from the controls gives a null image and not a crash
// during the build.
eng::Image* ImageOf(GameObject* o) {
  return o ? o->GetComponent<eng::Image>() : nullptr;
}

// A round overlay over a whole button, drawn on top of its label.
eng::Image& Overlay(GameObject& button, std::string_view name, vec4 color, float grow,
                    std::string_view sprite) {
  auto& o = GameObject::Create(name, &button);
  auto& rt = o.AddComponent<eng::RectTransform>();
  rt.Stretch();
  // On a stretched rect this is added to the button's own size: 0 covers the button exactly, and
  // the glow's 40 makes the ring 40 units wider and taller than the button.
  rt.sizeDelta = vec2(grow);
  auto& image = o.AddComponent<eng::Image>();
  image.sprite = sprite;
  image.color = color;
  // Presses have to reach the button underneath, which this image covers completely.
  image.raycastTarget = false;
  return image;
}

// The dark radial sweep over a round button while it cools down, emptying clockwise.
eng::Image& Sweep(GameObject& button) {
  auto& sweep = Overlay(button, "Cooldown", vec4(0.02f, 0.02f, 0.05f, 0.72f), 0.0f, "circle");
  sweep.type = eng::ImageType::Filled;
  sweep.fillMethod = eng::FillMethod::Radial360;
  sweep.fillOrigin = 2;
  // Starts empty, so the button does not look as if it were cooling down before its first use.
  sweep.SetFillAmount(0.0f);
  return sweep;
}

// Carries what Decorate made back to BuildCombatHud, which copies the pointers into the attacks
// fields for the jump or the fire button. It owns nothing; the objects belong to the scene.
struct CooldownButton {
  eng::Image* overlay = nullptr;
  eng::Animator* cooldown = nullptr;
  eng::Animator* ready = nullptr;
};

// The ready glow ring round the button and the 3 s sweep over it, each with its animator.
template <class Receiver>
CooldownButton Decorate(GameObject& button, const Content& content, std::string_view cooldownName,
                        std::string_view readyName, vec4 glow) {
  CooldownButton b;
  auto& ring = Overlay(button, "Glow", glow, 40.0f, "ring");
  // Zero width and height hide the ring until something scales it up.
  ring.transform().localScale = glm::vec3(0.0f, 0.0f, 1.0f);
  auto& sweep = Sweep(button);
  auto& cooling = sweep.gameObject().AddComponent<eng::Animator>();
  cooling.SetController(content.anim.Controller(cooldownName));
  // Receiver sits on the same object as the cooldown animator; it is intereact for the jump button
  // and FireCoolBtn for the fire button.
  sweep.gameObject().AddComponent<Receiver>();
  // This second animator goes on the button itself, while the cooldown's is on the sweep, so the
  // two run their controllers on different objects.
  auto& ready = button.AddComponent<eng::Animator>();
  ready.SetController(content.anim.Controller(readyName));
  b.overlay = &sweep;
  b.cooldown = &cooling;
  b.ready = &ready;
  return b;
}

void HealthBars(GameObject& canvas, PlayerHealthControl* health) {
  auto& frame = GameObject::Create("PlayerHealth", &canvas);
  auto& rt = frame.AddComponent<eng::RectTransform>();
  // Anchors and pivot share the top left corner, so the position below is that of the frame's own
  // corner: 40 units in from the left and 36 down from the top.
  rt.anchorMin = rt.anchorMax = rt.pivot = vec2(0.0f, 1.0f);
  rt.anchoredPosition = vec2(40.0f, -36.0f);
  rt.sizeDelta = vec2(640.0f, 54.0f);
  frame.AddComponent<eng::Image>().color = vec4(0.05f, 0.05f, 0.07f, 0.8f);
  frame.GetComponent<eng::Image>()->raycastTarget = false;
  auto bar = [&frame](std::string_view name, vec4 color) -> eng::Image& {
    auto& o = GameObject::Create(name, &frame);
    auto& r = o.AddComponent<eng::RectTransform>();
    r.Stretch();
    // Leaves a margin of 6 units on each side, so the frame shows as a border round the bars.
    r.sizeDelta = vec2(-12.0f);
    auto& image = o.AddComponent<eng::Image>();
    image.color = color;
    image.type = eng::ImageType::Filled;
    image.fillMethod = eng::FillMethod::Horizontal;
    image.raycastTarget = false;
    return image;
  };
  // Red is created before green and so lies beneath it, showing wherever the green fill has
  // shrunk.
  eng::Image& red = bar("RedBar", vec4(0.85f, 0.12f, 0.10f, 1.0f));
  eng::Image& green = bar("GreenBar", vec4(0.25f, 0.85f, 0.30f, 1.0f));
  auto& caption = ui_kit::Label(frame, "Label", "HP", vec2(-290.0f, 0.0f), vec2(60.0f, 50.0f), 30);
  // Colour-blind bars: the player's is blue, cut into ten notched segments, and wears a heart
  // where "HP" stood; an enemy's bar is striped.
  auto& marks = GameObject::Create("Pattern", &frame);
  marks.AddComponent<eng::RectTransform>().Stretch();
  constexpr int kSegments = 10;
  // The bars' width, by the same 12 units they are inset: 640 - 12 = 628.
  const float inner = rt.sizeDelta.x - 12.0f;
  // Nine notches make ten segments, so the loop starts at 1 and leaves out both ends. With 628
  // units the first sits at -314 + 62.8 = -251.2 and the last at 251.2.
  for (int i = 1; i < kSegments; ++i) {
    const float x = -inner * 0.5f + inner * static_cast<float>(i) / kSegments;
    ui_kit::Box(marks, "Notch" + std::to_string(i), vec2(x, 0.0f), vec2(5.0f, 42.0f),
                vec4(0.05f, 0.05f, 0.07f, 0.9f))
        .raycastTarget = false;
  }
  ui_kit::Icon(marks, "Heart", ui_kit::kIconHeart, vec2(-290.0f, 0.0f), 30);
  auto& look = frame.AddComponent<HealthBarLook>();
  look.fill = &green;
  look.pattern = HealthBarLook::Pattern::Notches;
  look.marks = &marks;
  look.plainMarks = &caption.gameObject();
  look.patternColor = vec4(0.30f, 0.65f, 1.0f, 1.0f);
  // Without a health component the frame is still built, but nothing is given the bars to update.
  if (health) {
    health->redPH = &red;
    health->greenPH = &green;
  }
}

}  // namespace

void BuildCombatHud(const Content& content) {
  // The hurt vignette lies under every control, on a canvas of its own drawn first. Made first,
  // it also names the scene being built for the look-ups below.
  auto& hurt = ui_kit::Canvas("HurtCanvas", -1);
  GameObject* player = scene_roots::Tagged(hurt, "Player");
  attacks* a = player ? player->GetComponent<attacks>() : nullptr;
  PlayerHealthControl* health = player ? player->GetComponent<PlayerHealthControl>() : nullptr;
  GameObject* canvas = scene_roots::Named(hurt, "PlayCanvas");
  GameObject* controls = canvas ? canvas->FindChild("Controls") : nullptr;
  // Checked before anything is stored in the player's components, so a failed build leaves them
  // unchanged. Only the empty HurtCanvas remains.
  if (!a || !health || !canvas || !controls) {
    eng::Log::Error(
        "GamePlay: the combat HUD needs the player's attacks and health and the "
        "PlayCanvas controls");
    return;
  }

  // Alpha 0 keeps the vignette invisible until its colour is changed through RedScreen.
  auto& red = ui_kit::Fill(hurt, "RedScreen", vec4(1, 1, 1, 0));
  red.sprite = "vignette";
  red.raycastTarget = false;
  a->RedScreen = &red.gameObject();

  HealthBars(*canvas, health);

  // Each attack button's face is what btnDisabled and btnAbled switch.
  a->AllowMBtnIMG = ImageOf(controls->FindChild("PunchButton"));
  a->AllowLBtnIMG = ImageOf(controls->FindChild("BeamButton"));
  GameObject* jumpButton = controls->FindChild("JumpAttackButton");
  GameObject* fireButton = controls->FindChild("FireButton");
  a->AllowJBtnIMG = ImageOf(jumpButton);
  a->AllowFBtnIMG = ImageOf(fireButton);
  // A missing button is skipped, and its three attacks fields keep the values they had.
  if (jumpButton) {
    const auto b = Decorate<intereact>(*jumpButton, content, anim_content::kJumpCooldown,
                                       anim_content::kJumpReady, vec4(1.0f, 0.7f, 0.15f, 0.85f));
    a->btnJumpCool = b.overlay;
    a->JumpColl = b.cooldown;
    a->JumpBtnAni = b.ready;
  }
  if (fireButton) {
    const auto b = Decorate<FireCoolBtn>(*fireButton, content, anim_content::kFireCooldown,
                                         anim_content::kFireReady, vec4(1.0f, 0.3f, 0.1f, 0.85f));
    a->btnfireCool = b.overlay;
    a->FireColl = b.cooldown;
    a->fireBtnAni = b.ready;
  }
  // The dodge runs its own clock; its button shows it with the same sweep.
  if (GameObject* dodgeButton = controls->FindChild("DodgeButton"))
    if (auto* roll = player->GetComponent<DodgeRoll>()) roll->cooldownSweep = &Sweep(*dodgeButton);
  // Shown again after the revive (or the H key): the cooldowns start over with the controls.
  controls->AddComponent<enable>();
  a->controllers = controls;

  // Order 20 puts the panels above the hurt canvas at -1.
  auto& panels = ui_kit::Canvas("CombatCanvas", 20);
  const Ref<attacks> controller(a);
  // Turns an attacks method into a listener without arguments. The closure keeps a handle and
  // looks the controller up at each call, so a press or event that arrives after it is destroyed
  // has no effect.
  auto call = [controller](void (attacks::*op)()) {
    return [controller, op] {
      if (attacks* c = controller.Get()) (c->*op)();
    };
  };
  auto offer = ui_kit::MakeModal(panels, "WatchVideoPannel", vec2(900.0f, 520.0f), "You Died");
  // Adds its DeathEvent listener here, ahead of the one for PlayerDeath at the end of the build.
  ShowDeathCause(
      *health, ui_kit::Label(offer.window, "Cause", "", vec2(0.0f, 95.0f), vec2(820.0f, 60.0f), 44,
                             eng::TextAlign::MiddleCenter, kDeathCauseColor));
  ui_kit::Label(offer.window, "Text", "Watch a video to revive and keep fighting?",
                vec2(0.0f, 5.0f), vec2(820.0f, 100.0f), 36);
  ui_kit::MakeButton(offer.window, "watchvideoYes", "Revive", vec2(-200.0f, -150.0f),
                     call(&attacks::watchvideoYes), ui_kit::kSmallButton);
  ui_kit::MakeButton(offer.window, "watchvidoeNo", "No Thanks", vec2(200.0f, -150.0f),
                     call(&attacks::watchvidoeNo), ui_kit::kSmallButton, ui_kit::kQuiet);
  // The controller gets the whole panel, not the window inside it that holds the text and buttons.
  a->WatchVideoPannel = &offer.panel;
  AddPanelsPortraitLayout(panels);

  // The level-over panel is the level screens' (scenes/level/LevelPanels), bound to the menu.

  // Every hit runs the hurt effect and the bars; the first fatal one runs the death.
  const Ref<PlayerHealthControl> hp(health);
  health->DamageEvent.AddListener(call(&attacks::damgedeffect));
  // Needs its own lambda because UpdatePH belongs to the health component, while `call` only takes
  // methods of attacks.
  health->DamageEvent.AddListener([hp] {
    if (PlayerHealthControl* h = hp.Get()) h->UpdatePH();
  });
  health->DeathEvent.AddListener(call(&attacks::PlayerDeath));
}
