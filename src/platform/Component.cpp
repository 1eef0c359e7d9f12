#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace eng {

const OpTable& Component::Ops() const {
  static const OpTable empty;
  return empty;
}

Transform& Component::transform() const {
  return owner_->transform();
}

bool Component::Call(OpId op, std::span<const OpValue> args, OpValue* result) {
  const OpEntry* entry = Ops().Find(op);
  OpValue scratch;
  if (!entry) {
    Log::Warning(std::string("Object '") + owner_->Path() + "': " + std::string(TypeName()) +
                 " has no operation '" + std::string(OpNameOf(op)) + "'");
    return false;
  }
  if (!entry->call(*this, args, result ? *result : scratch)) {
    Log::Warning(std::string("Object '") + owner_->Path() + "': " + std::string(TypeName()) + "." +
                 std::string(entry->name) + " does not take these arguments");
    return false;
  }
  return true;
}

}  // namespace eng
