// A named node of a scene: tag, layer, active flag, a transform and the components it owns.
// Objects are created and destroyed through the Engine; never delete one directly.
#pragma once

#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

namespace eng {

class Engine;
class Scene;

class GameObject final : public Object {
 public:
  // Creates an object in the scene being built (or the active scene), under `parent` if given.
  static GameObject& Create(std::string_view name, GameObject* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string_view tag) { tag_ = tag; }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Changing the flag runs OnEnable/OnDisable on the behaviours whose state changes and stops
  // the step routines of everything that became inactive.
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const;
  Scene* scene() const { return scene_; }
  bool destroyPending() const { return destroyPending_; }

  // Adds a component. Inside a scene or template builder, Awake runs when the builder is done
  // (so the builder can set fields first); elsewhere it runs at once.
  template <class T, class... A>
  T& AddComponent(A&&... args) {
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *owned;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
      // A class that does not override a hook names the base's member here.
      ref.hasUpdate_ = !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
      ref.hasLateUpdate_ = !std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
    }
    Attach(std::move(owned));
    // The class's operation table is built on first use, names and all: take that first use
    // here, while the scene is built, rather than at the first Invoke in the middle of a fight.
    (void)ref.Ops();
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform_.children())
      if (T* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    ForEachComponentInChildren<T>([&out](T& t) { out.push_back(&t); }, includeInactive);
  }
  // Calls f(T&) for each component GetComponentsInChildren would list, in the same order,
  // without a list: nothing is allocated. f must not add or remove components or children
  // anywhere below this object while the walk runs.
  template <class T, class F>
  void ForEachComponentInChildren(F&& f, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) f(*t);
    for (Transform* c : transform_.children())
      c->gameObject().ForEachComponentInChildren<T>(f, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls a named operation on every component that has it. Returns how many had it.
  int SendMessage(OpId op, std::span<const OpValue> args = {}, OpValue* result = nullptr);
  int SendMessage(std::string_view op, std::span<const OpValue> args = {}) {
    return SendMessage(OpIdOf(op), args);
  }

  // "Scene/Parent/Child", with "[n]" after a name shared with earlier siblings.
  std::string Path() const;
  // A descendant by a relative path of names ("Panel/Button" or "Button[1]"), or null.
  GameObject* FindChild(std::string_view relativePath) const;

 private:
  friend class Engine;
  friend class Transform;
  GameObject(std::string_view name, Scene* scene);
  void Attach(std::unique_ptr<Component> component);
  void OnParentChanged();
  void SetSceneRecursive(Scene* scene);
  int RootSiblingIndex() const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  Scene* scene_ = nullptr;
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
};

// Sets the own active flag of the object behind `object`; an object that is gone (or was never
// set in the scene) is skipped, as the game's code does for every optional panel or effect.
void SetActive(const Ref<GameObject>& object, bool active);

}  // namespace eng
