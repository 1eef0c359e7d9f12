// A piece of behaviour or data attached to a game object. Components are owned by their object,
// created through GameObject::AddComponent and destroyed with it or by Engine::Destroy.
#pragma once

#include <span>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/Object.h"
#include "platform/Ops.h"

namespace eng {

class GameObject;
class Transform;

// Declares the type name the state document and diagnostics show, and the operation table.
#define ENG_COMPONENT(Type)                    \
 public:                                       \
  std::string_view TypeName() const override { \
    return #Type;                              \
  }                                            \
  const ::eng::OpTable& Ops() const override;

// Defines Ops() for a component class that has no named operations.
#define ENG_NO_OPS(Type)                    \
  const ::eng::OpTable& Type::Ops() const { \
    return ::eng::OpTable::None();          \
  }

class Component : public Object {
 public:
  // Runs once when the component is created (after a builder has set its fields).
  virtual void Awake() {}
  // Runs once just before the component is freed.
  virtual void OnDestroy() {}

  // Adds what this component shows to its object's entry in the state document (text, fill,
  // parameters, ...). The default adds nothing; an override calls its base class's Describe
  // first, or the base's fields (a behaviour's enabled flag) go missing from the entry.
  virtual void Describe(nlohmann::json& entry) const;

  virtual std::string_view TypeName() const = 0;
  // The named operations of this class. ENG_COMPONENT declares it, so every component class
  // defines one, an empty table when it has no operations.
  virtual const OpTable& Ops() const;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  bool awoken() const { return awoken_; }
  bool destroyPending() const { return destroyPending_; }

  // Calls a named operation of this component. Returns false, with a warning naming the object,
  // class and operation, when it has no such operation or the arguments do not fit.
  bool Call(OpId op, std::span<const OpValue> args, OpValue* result = nullptr);
  bool HasOp(OpId op) const { return Ops().Find(op) != nullptr; }

  ~Component() override = default;

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
  bool awoken_ = false;
  bool destroyPending_ = false;
};

}  // namespace eng
