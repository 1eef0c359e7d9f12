// Base of everything a handle can point at (game objects and components). Each object owns a
// slot in one handle table; a slot's generation moves on when the object dies, so stale handles
// read as absent instead of dangling.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

struct HandleId {
  uint32_t index = 0;  // 0 is never a live slot
  uint32_t generation = 0;
  bool operator==(const HandleId&) const = default;
};

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  HandleId Handle() const { return handle_; }

  // Looks up a live object by handle; null once the object has been destroyed.
  static Object* Resolve(HandleId id);
  // Number of live objects (both game objects and components); used by leak checks.
  static size_t LiveCount();

 protected:
  Object();

 private:
  HandleId handle_;
};

}  // namespace eng
