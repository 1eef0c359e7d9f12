/*
 * Turns queued finger events into pointer callbacks on UI behaviours. Each Input phase, Process
 * drains the queue in order and keeps one Finger per id from Down to Up. Down raycasts for the
 * topmost graphic and bubbles the press up its parents; Move may begin a drag from that same hit
 * object; Up releases the press, decides whether it was a click and ends the drag. Press and drag
 * targets are looked up again before use, because a callback may disable or destroy them.
 */
#include "platform/ui/EventSystem.h"

#include <cassert>
#include <tuple>

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"

namespace eng {
namespace {

EventSystem* g_current = nullptr;

// Accepts null, so callers can pass a lookup result straight in.
bool Usable(const UIBehaviour* b) {
  return b && b->isActiveAndEnabled() && !b->destroyPending();
}

// Calls `handler` on the UI behaviours of `object`, then of its parents, until one returns
// true; returns that one. Index loops: a handler may add components while we walk.
template <class F>
UIBehaviour* Bubble(GameObject* object, F&& handler) {
  for (GameObject* o = object; o; o = o->parent()) {
    const auto& components = o->components();
    for (size_t i = 0; i < components.size(); ++i) {
      auto* b = dynamic_cast<UIBehaviour*>(components[i].get());
      if (Usable(b) && handler(*b)) return b;
    }
  }
  return nullptr;
}

// Calls `handler` on the UI behaviours of `object` only, until one returns true.
template <class F>
void SendToObject(GameObject& object, F&& handler) {
  const auto& components = object.components();
  for (size_t i = 0; i < components.size(); ++i) {
    auto* b = dynamic_cast<UIBehaviour*>(components[i].get());
    if (Usable(b) && handler(*b)) return;
  }
}

bool IsSelfOrAncestor(const GameObject& ancestor, const GameObject* o) {
  for (; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

struct Hit {
  GameObject* object = nullptr;
  // Tuples compare left to right: {5, 0, 3} beats {0, 2, 40} because the sorting order decides
  // first.
  std::tuple<int, size_t, size_t> key{0, 0, 0};  // sortingOrder, canvas rank, walk order
};

// Visits the tree parents first, so children and later siblings get a higher `order` and win over
// what came before. `sorting` is passed by value, so a sub-canvas's override reaches its own
// subtree only, while `order` and `best` are shared by the whole raycast.
void Walk(GameObject& o, const UiPlacement& parent, glm::vec2 point, int sorting, size_t rank,
          size_t& order, Hit& best) {
  if (!o.activeInHierarchy() || o.destroyPending()) return;
  const UiPlacement p = PlaceIn(parent, o);
  if (const Canvas* sub = o.GetComponent<Canvas>(); sub && parent.root) {
    // Returning here skips the whole subtree, not just this object.
    if (!sub->enabled()) return;
    if (sub->overrideSorting) sorting = sub->sortingOrder;
  }
  ++order;
  if (const Graphic* g = o.GetComponent<Graphic>(); g && g->raycastTarget &&
                                                    g->isActiveAndEnabled() && g->rectTransform() &&
                                                    ScreenRectOf(p).Contains(point)) {
    std::tuple<int, size_t, size_t> key{sorting, rank, order};
    if (!best.object || key > best.key) best = {&o, key};
  }
  // Children are visited even when the point misses this object, since they may extend beyond its
  // rectangle.
  for (Transform* child : o.transform().children())
    Walk(child->gameObject(), p, point, sorting, rank, order, best);
}

}  // namespace

EventSystem::EventSystem() {
  events_.reserve(64);
  fingers_.reserve(10);
}

EventSystem::~EventSystem() {
  if (g_current == this) g_current = nullptr;
}

EventSystem* EventSystem::Current() {
  return g_current;
}

void EventSystem::Attach(Engine& engine) {
  assert(!g_current && "only one EventSystem may exist at a time");
  g_current = this;
  Input::Reset();
  engine.AddPhaseHook(Phase::Input, [this](float) { Process(); });
}

GameObject* EventSystem::Raycast(glm::vec2 point) const {
  Hit best;
  size_t order = 0;
  const auto& canvases = Canvas::Enabled();
  // Nested canvases are skipped here because the walk from their root reaches them. The rank is
  // the position in enabling order, which settles equal sorting orders in favour of the later
  // canvas.
  for (size_t rank = 0; rank < canvases.size(); ++rank) {
    Canvas* c = canvases[rank].Get();
    if (!c || !c->isActiveAndEnabled() || c->renderMode != CanvasRenderMode::ScreenSpace ||
        !c->isRootCanvas())
      continue;
    // A root canvas starts its own layout, whatever is above it.
    Walk(c->gameObject(), ScreenPlacement(), point, c->sortingOrder, rank, order, best);
  }
  return best.object;
}

void EventSystem::Process() {
  Input::BeginFrame();
  Input::TakePointerEvents(events_);
  for (const QueuedPointer& e : events_) {
    size_t index = 0;
    while (index < fingers_.size() && fingers_[index].id != e.id) ++index;
    const bool known = index < fingers_.size();
    switch (e.phase) {
      case PointerPhase::Down:
        // A second Down for an id still held first ends the old press at its last known position,
        // so an id never has two entries. Moves and Ups of unknown ids are ignored.
        if (known) Up(index, fingers_[index].position);
        Down(e.id, e.position);
        break;
      case PointerPhase::Move:
        if (known) Move(fingers_[index], e.position);
        break;
      case PointerPhase::Up:
        if (known) Up(index, e.position);
        break;
    }
  }
  events_.clear();
  // Keys and pads after the fingers, still before any Update of this frame.
  if (afterFingers) afterFingers();
}

PointerData EventSystem::DataFor(const Finger& f, glm::vec2 delta) const {
  PointerData d;
  d.id = f.id;
  d.position = f.position;
  d.delta = delta;
  d.pressPosition = f.pressPosition;
  UIBehaviour* press = f.press.Get();
  d.pressed = press ? &press->gameObject() : nullptr;
  return d;
}

void EventSystem::Down(int id, glm::vec2 position) {
  fingers_.push_back({});
  Finger& f = fingers_.back();
  f.id = id;
  f.position = f.pressPosition = position;
  f.eligibleForClick = true;
  GameObject* hit = Raycast(position);
  // Kept apart from `press`: a drag bubbles from the object hit, so it can find a different taker
  // than the press did.
  f.hit = hit;
  if (!hit) return;
  PointerData d = DataFor(f, {0.0f, 0.0f});
  // Handlers only queue finger events, so `f` stays valid while they run.
  f.press = Bubble(hit, [&](UIBehaviour& b) { return b.OnPointerDown(d); });
}

void EventSystem::Move(Finger& f, glm::vec2 position) {
  const glm::vec2 delta = position - f.position;
  f.position = position;
  if (!f.dragTried) {
    const glm::vec2 moved = position - f.pressPosition;
    // Compares squares to avoid a root; reaching the threshold exactly counts, so with a threshold
    // of 10 a move of (6, 8) starts a drag.
    if (moved.x * moved.x + moved.y * moved.y < dragThreshold * dragThreshold) return;
    // Set whether or not a handler accepts, so a drag is offered once per press.
    f.dragTried = true;
    PointerData d = DataFor(f, delta);
    UIBehaviour* drag = Bubble(f.hit.Get(), [&](UIBehaviour& b) { return b.OnBeginDrag(d); });
    f.drag = drag;
    UIBehaviour* press = f.press.Get();
    // When another object takes the drag, the press is released early and can no longer click. If
    // the same object holds both, the press stays and may still click on release.
    if (drag && press && &press->gameObject() != &drag->gameObject()) {
      if (Usable(press)) press->OnPointerUp(d);
      f.press = nullptr;
      f.eligibleForClick = false;
    }
  }
  // Also runs on the move that began the drag, so that step's delta reaches OnDrag too.
  if (UIBehaviour* drag = f.drag.Get(); Usable(drag)) {
    PointerData d = DataFor(f, delta);
    drag->OnDrag(d);
  }
}

void EventSystem::Up(size_t index, glm::vec2 position) {
  // The last move may not have been reported; drag handlers see the final position first.
  if (position != fingers_[index].position) Move(fingers_[index], position);
  // Copied and removed before the release callbacks, which therefore run with this finger already
  // off the list.
  const Finger f = fingers_[index];
  fingers_.erase(fingers_.begin() + static_cast<std::ptrdiff_t>(index));
  PointerData d = DataFor(f, {0.0f, 0.0f});
  if (UIBehaviour* press = f.press.Get()) {
    if (Usable(press)) press->OnPointerUp(d);
    // Checked again because OnPointerUp may have disabled the behaviour. The raycast is fresh:
    // releasing over the pressed object or a descendant of it clicks, releasing elsewhere does
    // not.
    if (f.eligibleForClick && Usable(press) &&
        IsSelfOrAncestor(press->gameObject(), Raycast(position)))
      SendToObject(press->gameObject(), [&](UIBehaviour& b) { return b.OnPointerClick(d); });
  }
  // The drag ends last, after any click.
  if (UIBehaviour* drag = f.drag.Get(); Usable(drag)) drag->OnEndDrag(d);
}

}  // namespace eng
