/*
 * Gives operation names lasting numeric ids, checks the numbers passed to operations and writes
 * their values as text. The ids come from one shared interner, which is what lets tables built in
 * different places agree on them.
 */
#include "platform/Ops.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <unordered_map>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace eng {
namespace {

// Names are kept in stable storage so the string_views handed out stay valid.
struct Interner {
  std::unordered_map<std::string_view, OpId> ids;
  // Each string has its own allocation because a short std::string holds its characters inside
  // itself: growing a vector of plain strings would move them and break the keys of ids.
  std::vector<std::unique_ptr<std::string>> names{};
};

Interner& Names() {
  static Interner interner;
  return interner;
}

// Only logs; leaving the object unchanged is up to the caller.
void RefuseArgument(const Component& c, std::string_view op, float value, std::string_view wanted) {
  Log::Warning("Object '" + c.gameObject().Path() + "': " + std::string(op) + ": " +
               Log::Number(value) + " is not " + std::string(wanted) + "; nothing changed");
}

}  // namespace

bool OpArgumentInRange(const Component& c, std::string_view op, float value, float lo, float hi) {
  if (std::isfinite(value) && value >= lo && value <= hi) return true;
  RefuseArgument(c, op, value, "a number from " + Log::Number(lo) + " to " + Log::Number(hi));
  return false;
}

std::optional<float> OpArgumentClamped(const Component& c, std::string_view op, float value,
                                       float lo, float hi) {
  // Tested before clamping, since clamp would turn infinity into a bound and let NaN through. With
  // a range of 0 to 1, 1.5 gives 1.
  if (std::isfinite(value)) return std::clamp(value, lo, hi);
  RefuseArgument(c, op, value, "a number");
  return std::nullopt;
}

OpId OpIdOf(std::string_view name) {
  auto& in = Names();
  if (auto it = in.ids.find(name); it != in.ids.end()) return it->second;
  in.names.push_back(std::make_unique<std::string>(name));
  // Taken after the push, so the first name gets 1 and 0 stays free to mean no operation.
  OpId id = static_cast<OpId>(in.names.size());
  // The key must view the stored copy, as the caller's buffer may not last.
  in.ids.emplace(*in.names.back(), id);
  return id;
}

std::string_view OpNameOf(OpId id) {
  auto& in = Names();
  if (id == 0 || id > in.names.size()) return "";
  return *in.names[id - 1];
}

std::string DescribeOpValue(const OpValue& value) {
  // Needs an overload for each type in OpValue, or visit does not compile. A null GameObject reads
  // "null", just like no value.
  struct Visitor {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%g", f);
      return buf;
    }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(const glm::vec3& v) const {
      char buf[96];
      std::snprintf(buf, sizeof buf, "(%g, %g, %g)", v.x, v.y, v.z);
      return buf;
    }
    std::string operator()(GameObject* o) const { return o ? o->Path() : "null"; }
  };
  return std::visit(Visitor{}, value);
}

const OpTable& OpTable::None() {
  static const OpTable none;
  return none;
}

}  // namespace eng
