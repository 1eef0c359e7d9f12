/*
 * Turns one reported hit into hit-stop, a flash, a number, sparks and camera shake. Land and Hurt
 * only start effects; LateUpdate then ages them by the frame's time, so a piece moves on without
 * further calls from the game. Numbers and spark emitters come from fixed rings filled by Start,
 * while flashes take whichever slot is free. The shake is a single strength that hits add to and
 * time drains, written to the rig as an offset. Objects are held through Ref and looked up again
 * at each use, because they may be destroyed in between.
 */
#include "platform/fx/HitFeedback.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Accessibility.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ai/NpcAi.h"
#include "platform/anim/Animator.h"
#include "platform/controls/CameraRig.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace eng {

Ref<HitFeedback> HitFeedback::instance_;

namespace {

constexpr int kNumbersSortingOrder = 5;  // above the world, below the controls and panels
constexpr float kPopSeconds = 0.12f;     // a number starts large and settles in this time
constexpr float kFadeShare = 0.4f;       // the last part of its life a number fades in
constexpr glm::vec2 kShadowOffset{4.0f, -4.0f};

// Makes a centred text that fills its parent, moved by the offset. Digits and size are left to
// ShowNumber, the colour to MoveNumbers.
Text& Label(GameObject& parent, const char* name, glm::vec2 offset) {
  auto& o = GameObject::Create(name, &parent);
  auto& rt = o.AddComponent<RectTransform>();
  rt.Stretch();
  rt.anchoredPosition = offset;
  auto& text = o.AddComponent<Text>();
  text.alignment = TextAlign::MiddleCenter;
  text.font = TextFont::Title;
  return text;
}

}  // namespace

HitFeedback* HitFeedback::instance() {
  return instance_.Get();
}

void HitFeedback::Awake() {
  instance_ = this;
}

void HitFeedback::OnDestroy() {
  // A newer component may have taken over in its Awake; it must stay the instance when an older
  // one goes.
  if (instance_.Get() == this) instance_ = nullptr;
}

void HitFeedback::Start() {
  // Land calls Start itself when a hit comes before the regular call, so a second run must not
  // build the labels and emitters again.
  if (made_) return;
  made_ = true;
  auto& canvasObject = GameObject::Create("HitNumbers", &gameObject());
  canvasObject.AddComponent<RectTransform>().Stretch();
  auto& canvas = canvasObject.AddComponent<Canvas>();
  canvas.sortingOrder = kNumbersSortingOrder;
  canvas.screenMatchMode = ScreenMatchMode::Expand;
  canvas_ = &canvas;
  for (Number& n : numbers_) {
    auto& o = GameObject::Create("Number", &canvasObject);
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = glm::vec2(0.0f);
    rt.sizeDelta = glm::vec2(320.0f, 140.0f);
    n.shadow = &Label(o, "Shadow", kShadowOffset);
    n.text = &Label(o, "Digits", glm::vec2(0.0f));
    n.rect = &rt;
    o.SetActive(false);
  }
  for (auto& spark : sparks_) {
    auto& o = GameObject::Create("Sparks", &gameObject());
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.loop = false;
    ps.duration = 0.06f;
    ps.lifetime = 0.3f;
    ps.startSpeed = 9.0f;
    ps.startSize = 0.22f;
    ps.coneAngle = 60.0f;
    ps.gravityModifier = 1.2f;
    ps.maxParticles = 64;
    ps.colorOverLife = {{1.0f, 0.95f, 0.65f, 1.0f}, {1.0f, 0.4f, 0.08f, 0.0f}};
    spark = &ps;
  }
}

void HitFeedback::Land(const HitReport& hit) {
  if (!made_) Start();
  // A negative hold counts as none, and a holdScale of 0 turns hit-stop off without touching the
  // other effects.
  const float hold = std::max(hit.hold, 0.0f) * holdScale;
  if (hold > 0.0f) {
    if (hit.attacker) Hold(*hit.attacker, hold);
    if (hit.target) Hold(*hit.target, hold);
  }
  if (hit.target) StartFlash(*hit.target);
  if (hit.amount > 0.0f) ShowNumber(hit.point, hit.amount, hit.heavy);
  Sparks(hit.point, hit.from, hit.heavy);
  // Strength adds up but stops at 1: two heavy hits at once give 0.55 + 0.55, kept to 1.
  if (hit.heavy) trauma_ = std::min(1.0f, trauma_ + heavyShake);
}

void HitFeedback::Hurt(float strength) {
  trauma_ = std::min(1.0f, trauma_ + std::clamp(strength, 0.0f, 1.0f));
}

void HitFeedback::Hold(GameObject& fighter, float seconds) {
  // An enemy's AI holds its own animator with it; anything else holds its animator alone (the
  // player's mover reads that and stands still).
  if (auto* ai = fighter.GetComponent<NpcAi>()) {
    ai->Hold(seconds);
    return;
  }
  if (auto* anim = fighter.GetComponent<Animator>()) anim->Hold(seconds);
}

void HitFeedback::ShowNumber(const glm::vec3& at, float amount, bool heavy) {
  Number& n = numbers_[nextNumber_];
  // The ring moves on before anything can fail, so a slot whose label is gone is passed over by
  // the next hit. Once all slots have been used, the next one is the oldest.
  nextNumber_ = (nextNumber_ + 1) % numbers_.size();
  Text* text = n.text.Get();
  Text* shadow = n.shadow.Get();
  RectTransform* rect = n.rect.Get();
  if (!text || !shadow || !rect) return;
  char digits[16];
  // The cap keeps the value inside a 32-bit long, and its ten digits inside the buffer. 12.5 is
  // shown as 13.
  const long value = std::lround(std::min(amount, 1e9f));
  const auto end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
  const std::string_view shown(digits, static_cast<size_t>(end - digits));
  text->SetText(shown);
  shadow->SetText(shown);
  n.size = static_cast<float>(heavy ? heavyNumberSize : numberSize);
  text->fontSize = shadow->fontSize = static_cast<int>(n.size);
  n.color = heavy ? heavyColor : numberColor;
  // A little to one side each time, so numbers of a quick combo do not sit on each other.
  const float side = static_cast<float>(static_cast<int>(nextNumber_ % 3) - 1) * 0.35f;
  // Slots 0, 1 and 2 are set off by 0, +0.35 and -0.35, as nextNumber_ has already moved on. The
  // slot count of 24 divides by three, so the pattern carries on unbroken when the ring wraps.
  n.world = at + glm::vec3(side, 0.0f, 0.0f);
  n.age = 0.0f;
  n.live = true;
  rect->gameObject().SetActive(true);
  // A step of no time places, scales and colours the new number now, so it does not appear with
  // its slot's previous look; the other live numbers do not age.
  MoveNumbers(0.0f);
}

void HitFeedback::Sparks(const glm::vec3& at, const glm::vec3& from, bool heavy) {
  ParticleSystem* ps = sparks_[nextSpark_].Get();
  nextSpark_ = (nextSpark_ + 1) % sparks_.size();
  if (!ps) return;
  Transform& t = ps->transform();
  t.SetPosition(at);
  glm::vec3 away = at - from;
  // With the blow at the hit point itself there is no direction, and normalizing a zero vector
  // would give NaN; the sparks then go straight up.
  if (glm::dot(away, away) < 1e-6f) away = glm::vec3(0, 1, 0);
  t.LookAt(at + glm::normalize(away));
  // Over the 0.06 second burst this makes about 42 sparks for a heavy hit and 23 for an ordinary
  // one, both under the emitter's limit of 64.
  ps->emissionRate = heavy ? 700.0f : 380.0f;
  ps->startSpeed = heavy ? 12.0f : 9.0f;
  ps->Stop();
  ps->Play();
}

void HitFeedback::StartFlash(GameObject& target) {
  Flash* slot = nullptr;
  // A target already flashing restarts its own slot. With two slots on one target, both would
  // write the same meshes each frame and the older fade would disturb the newer.
  for (Flash& f : flashes_)
    if (f.target.Get() == &target) slot = &f;
  if (!slot)
    for (Flash& f : flashes_)
      if (!f.target || f.left <= 0.0f) {
        slot = &f;
        break;
      }
  if (!slot) return;  // more targets flashing at once than slots: this one goes without
  slot->target = &target;
  slot->left = flashSeconds;
  SetFlash(target, 1.0f);
}

void HitFeedback::SetFlash(GameObject& target, float value) {
  // Reduce flashing keeps the white short of full, so a hit reads without a flash.
  const float drawn = value * Accessibility::FlashScale();
  target.ForEachComponentInChildren<MeshRenderer>([drawn](MeshRenderer& r) { r.flash = drawn; });
}

void HitFeedback::LateUpdate() {
  const float dt = Time::deltaTime();
  MoveNumbers(dt);
  FadeFlashes(dt);
  ShakeCamera(dt);
}

void HitFeedback::MoveNumbers(float dt) {
  Canvas* canvas = canvas_.Get();
  Camera* camera = Camera::main();
  for (Number& n : numbers_) {
    if (!n.live) continue;
    RectTransform* rect = n.rect.Get();
    Text* text = n.text.Get();
    Text* shadow = n.shadow.Get();
    if (!rect || !text || !shadow) {
      n.live = false;
      continue;
    }
    n.age += dt;
    // The floor keeps the division below from meeting a zero or negative lifetime.
    const float life = std::max(numberSeconds, 0.05f);
    if (n.age >= life) {
      n.live = false;
      rect->gameObject().SetActive(false);
      continue;
    }
    // The share of its life that has passed, 0 to 1. Halfway through, the number has made 1 - 0.25
    // = 0.75 of its climb, 1.2 of 1.6 metres.
    const float u = n.age / life;
    // Up fast, then slowing: the number leaps off the hit and hangs a moment as it fades.
    const float rise = numberRise * (1.0f - (1.0f - u) * (1.0f - u));
    const glm::vec3 world = n.world + glm::vec3(0.0f, rise, 0.0f);
    bool shown = false;
    if (camera && canvas) {
      const glm::vec3 screen = camera->WorldToScreenPoint(world);
      // A point behind the camera has no meaningful place on screen. Its number keeps ageing but
      // is drawn fully transparent, so it can show again if the camera turns.
      if (screen.z > 0.0f) {
        // The projected point counts y up from the bottom, the canvas conversion takes it down
        // from the top.
        const glm::vec2 topLeft(screen.x, static_cast<float>(Screen::height()) - screen.y);
        rect->anchoredPosition = canvas->ScreenToCanvas(topLeft);
        shown = true;
      }
    }
    // The scale starts at 1.6, is 1.3 after 0.06 seconds and stays at 1 from 0.12 on.
    const float pop = n.age < kPopSeconds ? 1.0f + 0.6f * (1.0f - n.age / kPopSeconds) : 1.0f;
    rect->transform().localScale = glm::vec3(pop, pop, 1.0f);
    // Full until 0.6 of the life has passed, then down in a line: at 0.8 it is (1 - 0.8) / 0.4 =
    // 0.5.
    const float fade = u > 1.0f - kFadeShare ? (1.0f - u) / kFadeShare : 1.0f;
    const float alpha = shown ? fade : 0.0f;
    text->color = glm::vec4(glm::vec3(n.color), n.color.a * alpha);
    shadow->color = glm::vec4(0.0f, 0.0f, 0.0f, 0.7f * alpha);
  }
}

void HitFeedback::FadeFlashes(float dt) {
  for (Flash& f : flashes_) {
    if (f.left <= 0.0f) continue;
    GameObject* target = f.target.Get();
    if (!target) {
      f.left = 0.0f;
      continue;
    }
    f.left -= dt;
    // Reaches exactly 0 on the last step, which gives the meshes their own colours back before the
    // slot counts as free. Squaring makes the white drop quickly: half the time left draws a
    // quarter of it.
    const float value = f.left > 0.0f ? f.left / std::max(flashSeconds, 1e-3f) : 0.0f;
    SetFlash(*target, value * value);
  }
}

void HitFeedback::ShakeCamera(float dt) {
  CameraRig* r = rig.Get();
  // Drains even without a rig, so one attached later does not start with an old shake. Full
  // strength is gone after 1 / 1.6, about 0.63 seconds.
  trauma_ = std::max(0.0f, trauma_ - shakeDecay * dt);
  if (!r) return;
  // Squared, so small strengths barely show: 0.55 gives 0.3025 of the maximum, about 0.09 metres.
  const float strength = trauma_ * trauma_ * std::clamp(shakeScale, 0.0f, 1.0f) * maxShake;
  if (strength <= 0.0f) {
    // The rig would otherwise keep the last offset after the shake has ended.
    r->shake = glm::vec3(0.0f);
    return;
  }
  shakeTime_ += dt;
  // Three unrelated wobbles: the view jolts about instead of swinging on one line.
  const float w = glm::two_pi<float>() * shakeFrequency * shakeTime_;
  // The factors on each axis add up to at most 1.2, 1.0 and 0.3, so the sideways offset can
  // slightly exceed maxShake.
  r->shake = strength * glm::vec3(std::sin(w * 1.0f) * 0.9f + std::sin(w * 2.3f) * 0.3f,
                                  std::sin(w * 1.3f + 1.7f) * 0.8f + std::sin(w * 3.1f) * 0.2f,
                                  std::sin(w * 0.7f + 0.5f) * 0.3f);
}

ENG_NO_OPS(HitFeedback)

}  // namespace eng
