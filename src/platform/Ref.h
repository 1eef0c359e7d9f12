// A handle to a game object or component that reads as absent once its target is destroyed.
// Keep these, never raw pointers, in anything that outlives the current frame.
#pragma once

#include "platform/Object.h"

namespace eng {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? target->Handle() : HandleId{}) {}

  // The target, or null when it never existed or has been destroyed.
  T* Get() const { return static_cast<T*>(Object::Resolve(id_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return id_ == other.id_; }
  HandleId Id() const { return id_; }

 private:
  HandleId id_;
};

}  // namespace eng
