/*
 * Looks up a component's named operation in its class's table and runs the overload that fits the
 * arguments, warning with the object's path if none does.
 */
#include "platform/Component.h"

#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace eng {

const OpTable& Component::Ops() const {
  // Static, since the returned reference must outlive this call.
  static const OpTable empty;
  return empty;
}

void Component::Describe(nlohmann::json&) const {}

Transform& Component::transform() const {
  return owner_->transform();
}

bool Component::Call(OpId op, std::span<const OpValue> args, OpValue* result) {
  const OpEntry* entry = Ops().Find(op);
  // Stands in for the result when the caller passes null.
  OpValue scratch;
  if (!entry) {
    Log::Warning(std::string("Object '") + owner_->Path() + "': " + std::string(TypeName()) +
                 " has no operation '" + std::string(OpNameOf(op)) + "'");
    return false;
  }
  // Overloads share a name: an exact fit of the arguments' types first, then any that converts.
  for (const OpEntry& e : Ops().Entries())
    if (e.id == op && e.exact && e.exact(args))
      return e.call(*this, args, result ? *result : scratch);
  // Table order decides between overloads that both convert. An exact match never gets here, even
  // if its call returned false.
  for (const OpEntry& e : Ops().Entries())
    if (e.id == op && e.call(*this, args, result ? *result : scratch)) return true;
  Log::Warning(std::string("Object '") + owner_->Path() + "': " + std::string(TypeName()) + "." +
               std::string(entry->name) + " does not take these arguments");
  return false;
}

}  // namespace eng
