/*
 * Converts variants to bare JSON values and reads preferences back from a tagged form. The two
 * preference functions are not inverses: PrefToJson turns the int 5 into 5, while PrefFromJson
 * accepts only {"int": 5}.
 */
#include "platform/automation/JsonValues.h"

#include <cmath>
#include <limits>

#include "platform/GameObject.h"

namespace eng {

nlohmann::json PrefToJson(const PrefValue& value) {
  if (auto* i = std::get_if<int>(&value)) return *i;
  if (auto* f = std::get_if<float>(&value)) return *f;
  // Whatever is neither int nor float must be a string here; std::get throws on any other
  // alternative.
  return std::get<std::string>(value);
}

nlohmann::json OpValueToJson(const OpValue& value) {
  struct Visitor {
    nlohmann::json operator()(std::monostate) const { return nullptr; }
    nlohmann::json operator()(int i) const { return i; }
    nlohmann::json operator()(float f) const { return f; }
    nlohmann::json operator()(bool b) const { return b; }
    nlohmann::json operator()(const std::string& s) const { return s; }
    nlohmann::json operator()(const glm::vec3& v) const { return {v.x, v.y, v.z}; }
    nlohmann::json operator()(GameObject* o) const {
      // A null object and an empty value both come out as JSON null, so a reader cannot tell them
      // apart.
      return o ? nlohmann::json(o->Path()) : nlohmann::json(nullptr);
    }
  };
  return std::visit(Visitor{}, value);
}

std::optional<PrefValue> PrefFromJson(const nlohmann::json& j, std::string& error) {
  // Exactly one member makes begin() valid below and leaves no doubt about the type; {} is refused
  // too.
  if (!j.is_object() || j.size() != 1) {
    error = "expected one of {\"int\": n}, {\"float\": x}, {\"string\": s}";
    return std::nullopt;
  }
  const std::string type = j.begin().key();
  const nlohmann::json& v = j.begin().value();
  if (type == "int") {
    if (v.is_number_integer() && v.get<int64_t>() >= std::numeric_limits<int>::min() &&
        v.get<int64_t>() <= std::numeric_limits<int>::max())
      return PrefValue(v.get<int>());
    // 3.0 ends up here as well: the parser stores it as a float, not an integer.
    error = "\"int\" needs a whole number that fits 32 bits";
  } else if (type == "float") {
    if (v.is_number() && std::isfinite(v.get<double>())) return PrefValue(v.get<float>());
    error = "\"float\" needs a finite number";
  } else if (type == "string") {
    if (v.is_string()) return PrefValue(v.get<std::string>());
    error = "\"string\" needs a string";
  } else {
    error = "unknown value type \"" + type + "\" (int, float or string)";
  }
  return std::nullopt;
}

}  // namespace eng
