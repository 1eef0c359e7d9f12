/*
 * Keeps an object's own flags, components and scene membership in step with the engine, and
 * translates between objects and text paths. A change of active flag or parent is stored here
 * first, then RefreshHierarchy is asked to bring the rest up to date. Path writes "Name[n]"
 * segments and FindChild reads them back, both counting same-named siblings from 0 in list order.
 */
#include "platform/GameObject.h"

#include <charconv>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/EngineEvents.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace eng {

GameObject& GameObject::Create(std::string_view name, GameObject* parent) {
  return Engine::Get().CreateObject(name, parent);
}

GameObject::GameObject(std::string_view name, Scene* scene) : name_(name), scene_(scene) {}

// Members go in reverse order of declaration, so the components are destroyed while the transform
// and name still exist.
GameObject::~GameObject() = default;

GameObject* GameObject::parent() const {
  return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
}

void GameObject::SetLayer(int layer) {
  // An out-of-range layer is logged and the old one stays.
  if (layer < 0 || layer > 31) {
    Log::Warning("Object '" + Path() + "': layer " + std::to_string(layer) + " is not 0 to 31");
    return;
  }
  layer_ = layer;
}

void SetActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.Get()) o->SetActive(active);
}

void GameObject::SetActive(bool active) {
  // Setting the value it already has sends no event and no refresh. A real change is reported even
  // under an inactive parent, since the event is about the object's own flag.
  if (active == activeSelf_) return;
  activeSelf_ = active;
  EngineEvents::ActiveChanged(*this, active);
  Engine::Get().RefreshHierarchy(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  // The owner must be set before the engine is told, because Awake may run inside
  // OnComponentAttached. The reference is taken before the move empties the pointer.
  component->owner_ = this;
  Component& c = *component;
  components_.push_back(std::move(component));
  Engine::Get().OnComponentAttached(c);
}

// Expects the transform to hold its new parent already. RemoveRoot has to come before
// SetSceneRecursive, which overwrites the old scene it is called on. An object that loses its
// parent becomes a root of the scene it was in.
void GameObject::OnParentChanged() {
  if (Transform* p = transform_.parent()) {
    if (scene_) scene_->RemoveRoot(this);
    SetSceneRecursive(p->gameObject().scene_);
  } else if (scene_) {
    scene_->AddRoot(this);
  }
  Engine::Get().RefreshHierarchy(*this);
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (Transform* c : transform_.children()) c->gameObject().SetSceneRecursive(scene);
}

// Gives 0 without a scene, and the number of roots if the object is not among them.
int GameObject::RootSiblingIndex() const {
  if (!scene_) return 0;
  const auto& roots = scene_->roots();
  return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

int GameObject::SendMessage(OpId op, std::span<const OpValue> args, OpValue* result) {
  int found = 0;
  for (auto& c : components_) {
    // Each component gets the same result pointer, so a later one can overwrite an earlier one's
    // answer.
    if (c->destroyPending() || !c->HasOp(op)) continue;
    ++found;
    c->Call(op, args, result);
  }
  return found;
}

std::string GameObject::Path() const {
  std::string segment = name_;
  const std::vector<Transform*>* siblings = nullptr;
  std::vector<Transform*> rootsAsTransforms;
  if (transform_.parent()) {
    siblings = &transform_.parent()->children();
  } else if (scene_) {
    // Roots are listed as objects, children as transforms; converting lets one loop count both.
    for (GameObject* r : scene_->roots()) rootsAsTransforms.push_back(&r->transform_);
    siblings = &rootsAsTransforms;
  }
  if (siblings) {
    // Counts only earlier siblings of the same name: the first "Coin" stays "Coin", the third
    // becomes "Coin[2]".
    int same = 0;
    for (Transform* t : *siblings) {
      if (&t->gameObject() == this) break;
      if (t->gameObject().name_ == name_) ++same;
    }
    if (same > 0) segment += "[" + std::to_string(same) + "]";
  }
  if (GameObject* p = parent()) return p->Path() + "/" + segment;
  return (scene_ ? scene_->name() : std::string("?")) + "/" + segment;
}

namespace {

// Splits "Name[2]" into "Name" and 2; a plain name is index 0.
std::pair<std::string_view, int> ParseSegment(std::string_view seg) {
  // The shortest indexed form, "A[0]", has four characters. Unless everything between the brackets
  // parses as a number, the whole segment is the name: "A[2x]" looks for an object called just
  // that.
  if (seg.size() > 3 && seg.back() == ']') {
    size_t open = seg.rfind('[');
    if (open != std::string_view::npos) {
      int n = 0;
      auto digits = seg.substr(open + 1, seg.size() - open - 2);
      auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
      if (ec == std::errc() && p == digits.data() + digits.size()) return {seg.substr(0, open), n};
    }
  }
  return {seg, 0};
}

// The index-th entry of `list` whose object carries the segment's name ("Name[index]").
template <class T, class ObjectOf>
T* FindNamed(const std::vector<T*>& list, std::string_view segment, ObjectOf objectOf) {
  auto [name, index] = ParseSegment(segment);
  int seen = 0;
  for (T* t : list) {
    if (objectOf(*t).name() != name) continue;
    // Compares before counting, so "Coin[2]" passes over matches 0 and 1 and returns the third.
    if (seen++ == index) return t;
  }
  return nullptr;
}

}  // namespace

Transform* FindAmong(const std::vector<Transform*>& list, std::string_view segment) {
  return FindNamed(list, segment, [](Transform& t) -> GameObject& { return t.gameObject(); });
}

GameObject* FindAmong(const std::vector<GameObject*>& list, std::string_view segment) {
  return FindNamed(list, segment, [](GameObject& o) -> GameObject& { return o; });
}

GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* at = this;
  // Goes down one level per segment: "Panel/Button[1]" finds Panel, then its second Button.
  // Inactive children count too, and an empty path gives this object itself.
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view seg = path.substr(0, slash);
    Transform* next = FindAmong(at->transform_.children(), seg);
    if (!next) return nullptr;
    at = &next->gameObject();
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at);
}

}  // namespace eng
