#include "app/Scenario.h"

#include <array>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/StepRegistry.h"
#include "platform/automation/JsonValues.h"

namespace {

using nlohmann::json;

constexpr std::array kSteps = {"wait", "frames",   "click",    "pointer", "drag", "key",
                               "call", "activate", "set_pref", "dump",    "quit"};

bool IsNumber(const json& j) {
  return j.is_number() && std::isfinite(j.get<double>());
}

// Screen and canvas coordinates become floats: 1e39 would be infinity there, and a finger far
// off the screen reaches the game's arithmetic as NaN. Generous bounds for fingers a little off
// the screen (screen units, 0 to 1) and long drags (canvas units).
constexpr double kMaxPointer = 100.0;
constexpr double kMaxDrag = 1.0e6;

bool IsCoordinate(const json& j, double limit) {
  return IsNumber(j) && std::fabs(j.get<double>()) <= limit;
}

// Returns what is wrong with one step's value, or an empty string.
std::string CheckStep(const std::string& kind, const json& v) {
  if (kind == "wait") return IsNumber(v) && v.get<double>() >= 0 ? "" : "needs seconds >= 0";
  if (kind == "frames")
    return v.is_number_integer() && v.get<int64_t>() >= 0 ? "" : "needs a whole count >= 0";
  if (kind == "click") return v.is_string() && !v.get<std::string>().empty() ? "" : "needs a path";
  if (kind == "dump") return v.is_string() ? "" : "needs a label";
  if (kind == "quit") return v.is_boolean() ? "" : "needs true or false";
  if (kind == "key") {
    // The key step carries its state beside the name: {"key": "W", "down": true}.
    if (!v.contains("key") || !v["key"].is_string() || v["key"].get<std::string>().empty())
      return "needs a key name";
    if (!v.contains("down") || !v["down"].is_boolean()) return "needs down true or false";
    if (v.size() != 2) return "takes only \"key\" and \"down\"";
    return "";
  }
  if (kind == "pointer") {
    if (!v.is_object()) return "needs {id, phase, x, y}";
    if (!v.contains("id") || !v["id"].is_number_integer()) return "needs an integer id";
    if (!v.contains("phase") || !v["phase"].is_string()) return "needs a phase";
    auto phase = v["phase"].get<std::string>();
    if (phase != "down" && phase != "move" && phase != "up") return "phase is down, move or up";
    for (const char* axis : {"x", "y"})
      if (!v.contains(axis) || !IsCoordinate(v[axis], kMaxPointer))
        return std::string("needs a number ") + axis + " from -100 to 100";
    return "";
  }
  if (kind == "drag") {
    if (!v.is_object() || !v.contains("path") || !v["path"].is_string()) return "needs a path";
    for (const char* k : {"dx", "dy"})
      if (!v.contains(k) || !IsCoordinate(v[k], kMaxDrag))
        return std::string("needs a number ") + k + " from -1000000 to 1000000";
    if (v.contains("frames") && (!v["frames"].is_number_integer() || v["frames"].get<int>() < 1))
      return "frames must be a whole number >= 1";
    return "";
  }
  if (kind == "call") {
    if (!v.is_object() || !v.contains("path") || !v["path"].is_string()) return "needs a path";
    if (!v.contains("op") || !v["op"].is_string()) return "needs an op name";
    if (v.contains("args")) {
      if (!v["args"].is_array()) return "args must be an array";
      if (v["args"].size() > 4) return "an operation takes at most 4 arguments";
      for (const auto& a : v["args"]) {
        bool vec =
            a.is_array() && a.size() == 3 && IsNumber(a[0]) && IsNumber(a[1]) && IsNumber(a[2]);
        bool obj = a.is_object() && a.size() == 1 && a.contains("path") && a["path"].is_string();
        if (!(a.is_boolean() || IsNumber(a) || a.is_string() || vec || obj))
          return "an argument is a number, bool, string, [x, y, z] or {\"path\": P}";
      }
    }
    return "";
  }
  if (kind == "activate") {
    if (!v.is_object() || !v.contains("path") || !v["path"].is_string()) return "needs a path";
    if (!v.contains("value") || !v["value"].is_boolean()) return "needs value true or false";
    return "";
  }
  if (kind == "set_pref") {
    if (!v.is_object() || v.empty()) return "needs {KEY: {type: value}}";
    std::string error;
    for (const auto& [key, pv] : v.items())
      if (!eng::PrefFromJson(pv, error)) return "key \"" + key + "\": " + error;
    return "";
  }
  if (const ExtraStep* extra = StepRegistry::Find(kind)) return extra->check(v);
  return "unknown step";
}

}  // namespace

bool Scenario::IsKnownStep(const std::string& kind) {
  for (const char* k : kSteps)
    if (kind == k) return true;
  return StepRegistry::Find(kind) != nullptr;
}

std::optional<Scenario> Scenario::Load(const std::string& file,
                                       std::vector<std::string>& problems) {
  std::ifstream in(file);
  if (!in) {
    problems.push_back(file + ": cannot be read");
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  json doc = json::parse(text.str(), nullptr, false);
  if (doc.is_discarded()) {
    problems.push_back(file + ": not valid JSON");
    return std::nullopt;
  }
  return Parse(doc, file, problems);
}

std::optional<Scenario> Scenario::Parse(const json& doc, const std::string& file,
                                        std::vector<std::string>& problems) {
  Scenario s;
  const size_t before = problems.size();
  if (!doc.is_object()) {
    problems.push_back(file + ": a scenario is a JSON object with \"steps\"");
    return std::nullopt;
  }
  for (const auto& [key, _] : doc.items())
    if (key != "prefs" && key != "steps") problems.push_back(file + ": /" + key + ": unknown key");
  if (doc.contains("prefs")) {
    const json& prefs = doc["prefs"];
    if (!prefs.is_object()) {
      problems.push_back(file + ": /prefs: must be an object");
    } else {
      for (const auto& [key, v] : prefs.items()) {
        std::string error;
        if (auto pv = eng::PrefFromJson(v, error))
          s.prefs.emplace_back(key, *pv);
        else
          problems.push_back(file + ": /prefs/" + key + ": " + error);
      }
    }
  }
  if (!doc.contains("steps") || !doc["steps"].is_array()) {
    problems.push_back(file + ": /steps: must be an array");
  } else {
    const json& steps = doc["steps"];
    for (size_t i = 0; i < steps.size(); ++i) {
      std::string where = file + ": /steps/" + std::to_string(i);
      const json& step = steps[i];
      bool isKey = step.is_object() && step.contains("key");
      if (!step.is_object() || (step.size() != 1 && !isKey)) {
        problems.push_back(where + ": a step is an object with exactly one key");
        continue;
      }
      std::string kind = isKey ? "key" : step.begin().key();
      const json& value = isKey ? step : step.begin().value();
      if (!IsKnownStep(kind)) {
        problems.push_back(where + ": unknown step \"" + kind + "\"");
        continue;
      }
      std::string wrong = CheckStep(kind, value);
      if (!wrong.empty()) {
        problems.push_back(where + "/" + kind + ": " + wrong);
        continue;
      }
      s.steps.push_back({kind, value});
    }
  }
  if (problems.size() != before) return std::nullopt;
  return s;
}
