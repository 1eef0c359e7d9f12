/*
 * Keeps a world object placed and scaled so that it appears inside a rectangle of the UI, and
 * arranges four backdrop pieces round that rectangle. Enabling swaps the stand in for the screens
 * beneath, builds the selected level's group and frames it. Each LateUpdate rebuilds the group if
 * the selection changed, turns it and frames it again. Show leaves the group's size in extent_,
 * which Frame divides by, so Show has to come first.
 */
#include "flow/MonsterStand.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "flow/LevelManager.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"

void MonsterStand::OnEnable() {
  eng::SetActive(stand, true);
  for (auto& h : hides) eng::SetActive(h, false);
  Show(LevelManager::SelectedLevel);
  Frame();
}

void MonsterStand::OnDisable() {
  eng::SetActive(stand, false);
  for (auto& h : hides) eng::SetActive(h, true);
}

void MonsterStand::LateUpdate() {
  if (LevelManager::SelectedLevel != shown_) Show(LevelManager::SelectedLevel);
  turn_ = std::fmod(turn_ + degreesPerSecond * eng::Time::deltaTime(), 360.0f);
  // The angle goes to each child and not to the turntable, so every monster spins in its own place
  // and the row does not swing round.
  if (eng::GameObject* t = turntable.Get())
    for (int i = 0; i < t->transform().childCount(); ++i)
      t->transform().GetChild(i).SetLocalEulerAngles(glm::vec3(0, turn_, 0));
  Frame();
}

void MonsterStand::Show(int level) {
  shown_ = level;
  eng::GameObject* t = turntable.Get();
  if (!t) return;
  eng::Transform& tt = t->transform();
  // Counting down keeps the remaining indices valid even if a destroyed child leaves the list at
  // once.
  for (int i = tt.childCount() - 1; i >= 0; --i)
    eng::Engine::Get().Destroy(tt.GetChild(i).gameObject());
  // Without a builder the extent is zero; Frame raises each side to at least 1 m before dividing
  // by it.
  extent_ = build ? build(level, *t) : glm::vec2(0.0f);
}

void MonsterStand::Frame() {
  // Done before the checks below, so the hole follows the window even when there is no camera to
  // frame with.
  CutBackdrop();
  eng::Camera* camera = eng::Camera::main();
  eng::RectTransform* w = window.Get();
  eng::GameObject* s = stand.Get();
  const float screenW = static_cast<float>(eng::Screen::width()),
              screenH = static_cast<float>(eng::Screen::height());
  if (!camera || !w || !s || screenW <= 0 || screenH <= 0) return;
  const eng::Rect r = w->ScreenRect();
  if (r.height() <= 0 || r.width() <= 0) return;
  // Where the window's centre is on a plane `distance` in front of the camera.
  const eng::Transform& eye = camera->transform();
  // Half the height the camera sees at that distance: a 60 degree field of view at 4 m gives 4 *
  // tan(30°), about 2.31 m.
  const float halfH = distance * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
  const float halfW = halfH * screenW / screenH;
  const glm::vec2 c = r.center();
  // Screen y is taken as growing downwards, hence the opposite signs: c.x = 0 lands at -halfW, the
  // left edge, and c.y = 0 at +halfH, the top edge.
  const glm::vec3 centre = eye.position() + eye.forward() * distance +
                           eye.right() * ((c.x / screenW * 2.0f - 1.0f) * halfW) +
                           eye.up() * ((1.0f - c.y / screenH * 2.0f) * halfH);
  // Metres the window spans there; the group is scaled to fill it, keeping its proportions.
  const float spanH = r.height() / screenH * 2.0f * halfH,
              spanW = r.width() / screenW * 2.0f * halfW;
  const glm::vec2 e = glm::max(extent_, glm::vec2(1.0f));
  // extent_ holds height in x and width in y. The tighter ratio wins so that both sides fit: a
  // window 3 m high and 2 m wide with a group 2 m high and 4 m wide gives 0.78 * min(1.5, 0.5) =
  // 0.39.
  const float scale = fill * std::min(spanH / e.x, spanW / e.y);
  eng::Transform& st = s->transform();
  st.localScale = glm::vec3(scale);
  // The stand's origin is at the monsters' feet, so it is lowered by half the scaled height to
  // centre the group in the window.
  st.SetPosition(centre - glm::vec3(0, e.x * scale * 0.5f, 0));
  // Level, facing the camera: the plinth stays flat whatever the camera's pitch.
  const glm::vec3 f = eye.forward();
  st.SetEulerAngles(glm::vec3(0, glm::degrees(std::atan2(f.x, f.z)) + 180.0f, 0));
}

void MonsterStand::CutBackdrop() {
  eng::RectTransform* w = window.Get();
  if (!w) return;
  // Canvas units from the canvas's centre: every piece is anchored there.
  // A little inside the window, under its frame: no sliver of what is beneath at its edges.
  eng::Rect r = w->CanvasRect();
  r.min += glm::vec2(holeInset);
  r.max -= glm::vec2(holeInset);
  eng::RectTransform* top = backdrop[0].Get();
  const eng::RectTransform* parent = nullptr;
  if (top)
    parent = top->transform().parent()
                 ? top->transform().parent()->gameObject().GetComponent<eng::RectTransform>()
                 : nullptr;
  // The canvas size comes from the top piece's parent, so without that piece or its parent no
  // piece is moved; the other three may be missing singly.
  if (!parent) return;
  const glm::vec2 half = parent->CanvasRect().size() * 0.5f;
  const float L = r.min.x - half.x, R = r.max.x - half.x, B = r.min.y - half.y,
              T = r.max.y - half.y;
  // sizeDelta is added to the span between the anchors. For the top piece on a canvas of half
  // height 300 with T = 100, the anchors span 300, -T leaves 200, and the shift of 50 makes it
  // cover 100 to 300 about a centred pivot.
  auto set = [](eng::RectTransform* p, glm::vec2 lo, glm::vec2 hi, glm::vec2 size, glm::vec2 at) {
    if (!p) return;
    p->anchorMin = lo;
    p->anchorMax = hi;
    p->sizeDelta = size;
    p->anchoredPosition = at;
  };
  set(backdrop[0].Get(), {0, 0.5f}, {1, 1}, {0, -T}, {0, T * 0.5f});
  set(backdrop[1].Get(), {0, 0}, {1, 0.5f}, {0, B}, {0, B * 0.5f});
  set(backdrop[2].Get(), {0, 0.5f}, {0.5f, 0.5f}, {L, T - B}, {L * 0.5f, (T + B) * 0.5f});
  set(backdrop[3].Get(), {0.5f, 0.5f}, {1, 0.5f}, {-R, T - B}, {R * 0.5f, (T + B) * 0.5f});
}

ENG_NO_OPS(MonsterStand)
