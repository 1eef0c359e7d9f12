// Conversions between the engine's loose values (operation arguments, preference values) and
// JSON, shared by the trace, the state document and the scenario reader.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Ops.h"
#include "platform/PrefStore.h"

namespace eng {

nlohmann::json PrefToJson(const PrefValue& value);
nlohmann::json OpValueToJson(const OpValue& value);
// {"int": n}, {"float": x} or {"string": s}; nullopt (with `error` set) for anything else.
std::optional<PrefValue> PrefFromJson(const nlohmann::json& j, std::string& error);

}  // namespace eng
