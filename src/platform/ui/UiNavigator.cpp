/*
 * Runs once a frame: key edges are read first, and with none pressed only the ring is kept in step
 * with its element. On a key, Collect rebuilds the list of elements that a tap would reach, then
 * back keys, directions and press act on that list in this order. The candidates hold bare
 * pointers, so they serve only the frame that collected them, while focus_ is what lasts between
 * frames. Hiding the ring leaves focus_ in place. Reachability is asked of the event system's
 * Raycast, so whatever covers an element for a finger covers it for the keys too.
 */
#include "platform/ui/UiNavigator.h"

#include <cmath>
#include <limits>

#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/ui/BackAction.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIBehaviour.h"

namespace eng {
namespace {

constexpr int kRingSortingOrder = 31000;  // above every game canvas, below the ad overlay
constexpr float kRingWidth = 5.0f;        // pixels
constexpr glm::vec4 kRingColor{1.0f, 0.92f, 0.55f, 1.0f};

bool AnyDown(std::initializer_list<const char*> keys) {
  for (const char* k : keys)
    if (Input::GetKeyDown(k)) return true;
  return false;
}

// Walks up from o through its parents. A null o gives false, which is how a raycast that hits
// nothing reads as not reachable.
bool IsSelfOrAncestor(const GameObject& ancestor, const GameObject* o) {
  for (; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

}  // namespace

// The hook keeps a bare this, so the navigator must outlive the hook's last call.
void UiNavigator::Attach(Engine& engine) {
  engine.AddPhaseHook(Phase::Input, [this](float) { Process(); });
}

void UiNavigator::Process() {
  EventSystem* events = EventSystem::Current();
  if (!events) return;
  if (ringShown_ && events->PointerCount() > 0) HideRing();
  const bool up = AnyDown({"Up", "Pad Up"}), down = AnyDown({"Down", "Pad Down"});
  const bool left = AnyDown({"Left", "Pad Left"}), right = AnyDown({"Right", "Pad Right"});
  const bool press = AnyDown({"Return", "Keypad Enter", "Pad A"});
  const bool back = AnyDown({"Escape", "AC Back"});
  const bool padB = Input::GetKeyDown("Pad B"), padStart = Input::GetKeyDown("Pad Start");
  if (!(up || down || left || right || press || back || padB || padStart)) {
    if (ringShown_ && !FocusReachable()) {
      // Its panel closed or another covers it: the ring goes with the panel, and the next key
      // starts on the first button of whatever shows now.
      focus_ = nullptr;
      // focus_ is cleared first so that Move finds no current candidate and picks a starting
      // element afresh.
      HideRing();
    }
    if (ringShown_) ShowRing();  // follow the element if its panel moved or the screen resized
    return;
  }
  // From here the list is fresh. Move and Press read candidates_ without checking reachability
  // again, so this must come before them.
  Collect();
  if (back || padB || padStart) {
    // Escape or the phone's key outranks the pad when both go down in one frame: both flags are
    // then false and Back applies its widest rules. A Back that did something ends the frame, as
    // the list may no longer match the screen.
    if (Back(padB && !back, padStart && !back)) return;
  }
  if (PlayControlsReachable()) return;
  if (up) Move({0, -1});
  if (down) Move({0, 1});
  if (left) Move({-1, 0});
  if (right) Move({1, 0});
  if (press) Press();
}

// The topmost hit may be a child, such as a button's label, so the object counts as reachable when
// it is the hit itself or one of its ancestors. Needs a current EventSystem; Process and
// FocusReachable check for one first.
bool UiNavigator::Reachable(GameObject& object, glm::vec2 center) const {
  return IsSelfOrAncestor(object, EventSystem::Current()->Raycast(center));
}

void UiNavigator::Collect() {
  candidates_.clear();
  std::vector<Button*> buttons;
  std::vector<Slider*> sliders;
  for (const Ref<Canvas>& ref : Canvas::Enabled()) {
    Canvas* canvas = ref.Get();
    // Nested canvases are skipped because the search from their root already covers their
    // children; those elements take the root's sorting order.
    if (!canvas || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas() ||
        canvas->renderMode != CanvasRenderMode::ScreenSpace)
      continue;
    canvas->gameObject().GetComponentsInChildren(buttons);
    canvas->gameObject().GetComponentsInChildren(sliders);
    auto add = [&](GameObject& o, Button* b, Slider* s) {
      const RectTransform* rt = o.GetComponent<RectTransform>();
      if (!rt) return;
      const Rect r = rt->ScreenRect();
      // An element of no size is left out, as is one whose centre is covered, even if its edges
      // could still be tapped.
      if (r.width() <= 0 || r.height() <= 0 || !Reachable(o, r.center())) return;
      candidates_.push_back({&o, r.center(), r.size(), b, s, canvas->sortingOrder});
    };
    for (Button* b : buttons)
      if (b->isActiveAndEnabled() && b->interactable && b->focusable)
        add(b->gameObject(), b, nullptr);
    for (Slider* s : sliders)
      if (s->isActiveAndEnabled() && s->interactable) add(s->gameObject(), nullptr, s);
    // Emptied for each canvas, so that one canvas's buttons are not added again under the next
    // one's sorting order.
    buttons.clear();
    sliders.clear();
  }
}

// A stick covered at its centre, for example by a pause panel, does not count, which is what gives
// the keys back to the menu while a level is paused.
bool UiNavigator::PlayControlsReachable() const {
  std::vector<UIBehaviour*> elements;
  for (const Ref<Canvas>& ref : Canvas::Enabled()) {
    Canvas* canvas = ref.Get();
    if (!canvas || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
    canvas->gameObject().GetComponentsInChildren(elements);
  }
  // Runs after the loop over the canvases, so it counts on each search adding to elements rather
  // than replacing them.
  for (UIBehaviour* s : elements) {
    if (!s->SteersPlay() || !s->isActiveAndEnabled()) continue;
    if (const RectTransform* rt = s->gameObject().GetComponent<RectTransform>())
      if (Reachable(s->gameObject(), rt->ScreenRect().center())) return true;
  }
  return false;
}

void UiNavigator::Move(glm::vec2 dir) {
  const Candidate* current = nullptr;
  for (const Candidate& c : candidates_)
    if (c.object == focus_.Get()) current = &c;
  if (current && current->slider && dir.y == 0) {
    Slider& s = *current->slider;
    // A slider from 0 to 10 moves by 0.5 a key press, or by 1 if it takes whole numbers.
    s.SetValue(s.value() + dir.x * (s.wholeNumbers ? 1.0f : (s.maxValue - s.minValue) / 20.0f));
    ShowRing();
    return;
  }
  const Candidate* best = nullptr;
  // A focus that is no longer among the candidates also starts over here, even while the ring
  // shows. On equal sorting the earlier candidate stays, except that a button replaces a slider.
  if (!current || !ringShown_) {
    // The first key only shows where the focus is: the first button of the topmost screen (in
    // building order, the one a screen is laid out to start with: PLAY, YES, Revive).
    for (const Candidate& c : candidates_)
      if (!best || c.sorting > best->sorting ||
          (c.button && !best->button && c.sorting == best->sorting))
        best = &c;
  } else {
    float bestScore = std::numeric_limits<float>::max();
    for (const Candidate& c : candidates_) {
      if (&c == current) continue;
      const glm::vec2 d = c.center - current->center;
      const float along = d.x * dir.x + d.y * dir.y;
      // Leaves out what lies behind or level with the focus: for a move down, a neighbour in the
      // same row has along 0.
      if (along <= 1.0f) continue;
      const float across = std::abs(d.x * dir.y - d.y * dir.x);
      // Sideways distance counts double, so a straight line beats a nearer diagonal. Moving right
      // from (100, 100), an element at (200, 100) scores 100, while one at (150, 140) scores 50 +
      // 2 * 40 = 130.
      const float score = along + 2.0f * across;
      if (score < bestScore) {
        bestScore = score;
        best = &c;
      }
    }
    if (!best) best = current;  // nothing further that way: stay
  }
  if (!best) return;
  focus_ = best->object;
  ShowRing();
}

bool UiNavigator::FocusReachable() const {
  GameObject* target = focus_.Get();
  if (!target || !target->activeInHierarchy() || !EventSystem::Current()) return false;
  const RectTransform* rt = target->GetComponent<RectTransform>();
  return rt && Reachable(*target, rt->ScreenRect().center());
}

// Does nothing when the focus is a slider or is not in this frame's list. It leaves the loop right
// after the press, whose listeners may change the screen.
void UiNavigator::Press() {
  for (const Candidate& c : candidates_) {
    if (c.object != focus_.Get() || !c.button) continue;
    c.button->Press();
    return;
  }
}

// Returns true only when a button or action ran; on false Process goes on to the other keys of the
// frame.
bool UiNavigator::Back(bool padB, bool padStart) {
  const bool playing = PlayControlsReachable();
  if (padB && playing) return false;       // in play B is an attack
  if (padStart && !playing) return false;  // Start only pauses a level
  const Candidate* best = nullptr;
  // With >=, the later of two cancel buttons on the same sorting order wins.
  for (const Candidate& c : candidates_)
    if (c.button && c.button->cancel && (!best || c.sorting >= best->sorting)) best = &c;
  if (best) {
    best->button->Press();
    HideRing();
    return true;
  }
  if (padB) return false;
  // The newest active BackAction of any loaded scene.
  BackAction* action = nullptr;
  std::vector<BackAction*> found;
  for (Scene* scene : Engine::Get().LoadedScenes())
    for (GameObject* root : scene->roots()) root->GetComponentsInChildren(found);
  // No early exit: the last match in scene and root order is the one that runs. For the pad's
  // Start, only actions with onPadStart count.
  for (BackAction* a : found)
    if (a->isActiveAndEnabled() && (!padStart || a->onPadStart)) action = a;
  if (!action) return false;
  action->onBack.Invoke();
  HideRing();
  return true;
}

void UiNavigator::BuildRing() {
  if (ring_) return;
  auto& root = GameObject::Create("UiFocusRing");
  root.AddComponent<RectTransform>();
  auto& canvas = root.AddComponent<Canvas>();
  canvas.sortingOrder = kRingSortingOrder;
  canvas.fitAboveInset = false;
  canvas.screenMatchMode = ScreenMatchMode::Expand;
  DontDestroyOnLoad(root);
  for (int i = 0; i < 4; ++i) {
    auto& edge = GameObject::Create("Edge", &root);
    auto& rt = edge.AddComponent<RectTransform>();
    // With anchors and pivot at zero, anchoredPosition is the strip's lower left corner measured
    // from the canvas's, as ShowRing computes it.
    rt.anchorMin = rt.anchorMax = rt.pivot = glm::vec2(0.0f);
    auto& image = edge.AddComponent<Image>();
    image.color = kRingColor;
    // The ring sorts above the game's canvases, so strips that took raycasts would block taps and
    // make elements under them unreachable.
    image.raycastTarget = false;
    edges_[i] = &image;
  }
  ring_ = &root;
}

void UiNavigator::ShowRing() {
  GameObject* target = focus_.Get();
  const RectTransform* rt = target ? target->GetComponent<RectTransform>() : nullptr;
  if (!rt || !target->activeInHierarchy()) {
    HideRing();
    return;
  }
  BuildRing();
  // Canvas units are pixels here (y up from the bottom edge).
  ring_.Get()->GetComponent<Canvas>()->referenceResolution = {static_cast<float>(Screen::width()),
                                                              static_cast<float>(Screen::height())};
  const Rect r = rt->ScreenRect();
  const float h = static_cast<float>(Screen::height());
  const float pad = kRingWidth * 1.5f;
  // Flips y, as ScreenRect counts down from the top. On a screen 1080 high, an element from y 100
  // to 200 gets lo.y 872.5 and hi.y 987.5 with the pad of 7.5.
  const glm::vec2 lo{r.min.x - pad, h - r.max.y - pad}, hi{r.max.x + pad, h - r.min.y + pad};
  // Strips in the order bottom, top, left, right, lying inside lo and hi; this leaves a gap of 2.5
  // pixels around the element.
  const glm::vec2 at[4] = {lo, {lo.x, hi.y - kRingWidth}, lo, {hi.x - kRingWidth, lo.y}};
  const glm::vec2 size[4] = {{hi.x - lo.x, kRingWidth},
                             {hi.x - lo.x, kRingWidth},
                             {kRingWidth, hi.y - lo.y},
                             {kRingWidth, hi.y - lo.y}};
  for (int i = 0; i < 4; ++i) {
    if (Image* e = edges_[i].Get()) {
      auto* ert = e->gameObject().GetComponent<RectTransform>();
      ert->anchoredPosition = at[i];
      ert->sizeDelta = size[i];
    }
  }
  ring_.Get()->SetActive(true);
  ringShown_ = true;
}

void UiNavigator::HideRing() {
  ringShown_ = false;
  if (GameObject* ring = ring_.Get()) ring->SetActive(false);
}

}  // namespace eng
