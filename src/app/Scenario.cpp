#include "app/Scenario.h"

#include <array>
#include <fstream>
#include <iterator>

#include "app/StepRegistry.h"
#include "platform/automation/JsonValues.h"
#include "platform/content/ContentObject.h"

namespace {

using nlohmann::json;
using Pointer = json::json_pointer;
using eng::ContentObject;
using eng::ContentReader;
using eng::Need;

constexpr std::array kSteps = {"wait", "frames",   "click",    "pointer", "drag", "key",
                               "call", "activate", "set_pref", "dump",    "quit"};

// Screen and canvas coordinates become floats: 1e39 would be infinity there, and a finger far
// off the screen reaches the game's arithmetic as NaN. Generous bounds for fingers a little off
// the screen (screen units, 0 to 1) and long drags (canvas units).
constexpr eng::NumberRange kPointer{-100, 100};
constexpr eng::NumberRange kDrag{-1e6, 1e6};
constexpr std::string_view kPhases[] = {"down", "move", "up"};

bool IsCallArgument(const json& a) {
  auto number = [](const json& j) { return j.is_number() && std::isfinite(j.get<double>()); };
  const bool vec = a.is_array() && a.size() == 3 && number(a[0]) && number(a[1]) && number(a[2]);
  const bool obj = a.is_object() && a.size() == 1 && a.contains("path") && a["path"].is_string();
  return a.is_boolean() || number(a) || a.is_string() || vec || obj;
}

void CheckCall(ContentReader& r, const json& v, const Pointer& at) {
  ContentObject o(r, v, at);
  std::string text;
  o.Text("path", text);
  o.Text("op", text);
  const json* args = o.Array("args", Need::Optional);
  if (!args) return;
  if (args->size() > 4) r.Problem(at / "args", "an operation takes at most 4 arguments");
  for (size_t i = 0; i < args->size() && i < 4; ++i)
    if (!IsCallArgument((*args)[i]))
      r.Problem(at / "args" / i, "must be a number, bool, string, [x, y, z] or {\"path\": P}");
}

// Checks one step's value, `at` leading to it; every problem goes through `r`.
void CheckStep(ContentReader& r, const std::string& kind, const json& v, const Pointer& at) {
  double seconds = 0;
  int count = 0;
  bool flag = false;
  std::string text;
  if (kind == "wait") {
    r.Number(&v, at, seconds, {0});
  } else if (kind == "frames") {
    r.Integer(&v, at, count, {0});
  } else if (kind == "click") {
    r.Text(&v, at, text);
  } else if (kind == "dump") {
    r.Text(&v, at, text, true);
  } else if (kind == "quit") {
    r.Bool(&v, at, flag);
  } else if (kind == "key") {
    // The key step carries its state beside the name: {"key": "W", "down": true}.
    ContentObject o(r, v, at.parent_pointer());
    o.Text("key", text);
    o.Bool("down", flag);
  } else if (kind == "pointer") {
    ContentObject o(r, v, at);
    o.Integer("id", count);
    o.Name("phase", text, kPhases);
    o.Number("x", seconds, kPointer);
    o.Number("y", seconds, kPointer);
  } else if (kind == "drag") {
    ContentObject o(r, v, at);
    o.Text("path", text);
    o.Number("dx", seconds, kDrag);
    o.Number("dy", seconds, kDrag);
    o.Integer("frames", count, {1}, Need::Optional);
  } else if (kind == "call") {
    CheckCall(r, v, at);
  } else if (kind == "activate") {
    ContentObject o(r, v, at);
    o.Text("path", text);
    o.Bool("value", flag);
  } else if (kind == "set_pref") {
    if (!v.is_object() || v.empty()) return r.Problem(at, "needs {KEY: {type: value}}");
    std::string error;
    for (const auto& [key, pv] : v.items())
      if (!eng::PrefFromJson(pv, error)) r.Problem(at / key, error);
  } else if (const ExtraStep* extra = StepRegistry::Find(kind)) {
    if (std::string wrong = extra->check(v); !wrong.empty()) r.Problem(at, wrong);
  }
}

std::optional<Scenario> Read(const json& doc, ContentReader& r) {
  Scenario s;
  const size_t before = r.problems().count();
  {
    ContentObject root(r, doc, Pointer(), "a scenario is a JSON object with \"steps\"");
    if (!root) return std::nullopt;
    if (auto prefs = root.Object("prefs", Need::Optional)) {
      for (const auto& [key, v] : doc["prefs"].items()) {
        std::string error;
        prefs.Known({key});
        if (auto pv = eng::PrefFromJson(v, error))
          s.prefs.emplace_back(key, *pv);
        else
          r.Problem(prefs.at() / key, error);
      }
    }
    if (const json* steps = root.Array("steps")) {
      for (size_t i = 0; i < steps->size(); ++i) {
        const Pointer at = Pointer("/steps") / i;
        const json& step = (*steps)[i];
        const bool isKey = step.is_object() && step.contains("key");
        if (!step.is_object() || (step.size() != 1 && !isKey)) {
          r.Problem(at, "a step is an object with exactly one key");
          continue;
        }
        const std::string kind = isKey ? "key" : step.begin().key();
        const json& value = isKey ? step : step.begin().value();
        if (!Scenario::IsKnownStep(kind)) {
          r.Problem(at, "unknown step \"" + kind + "\"");
          continue;
        }
        const size_t stepBefore = r.problems().count();
        CheckStep(r, kind, value, at / kind);
        if (r.problems().count() == stepBefore) s.steps.push_back({kind, value});
      }
    }
  }
  if (r.problems().count() != before) return std::nullopt;
  return s;
}

}  // namespace

bool Scenario::IsKnownStep(const std::string& kind) {
  for (const char* k : kSteps)
    if (kind == k) return true;
  return StepRegistry::Find(kind) != nullptr;
}

std::optional<Scenario> Scenario::Load(const std::filesystem::path& file,
                                       eng::ContentProblems& problems) {
  // A scenario is a file of the machine running the game, not content, so it is read directly
  // rather than through the content file interface.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    problems.Problem("", "cannot be read");
    return std::nullopt;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ContentReader r(problems);
  auto doc = problems.Parse(text);
  if (!doc) return std::nullopt;
  return Read(*doc, r);
}

std::optional<Scenario> Scenario::Load(const std::string& file,
                                       std::vector<std::string>& problems) {
  eng::ContentProblems found(file);
  auto s = Load(std::filesystem::path(file), found);
  auto lines = found.Take();
  problems.insert(problems.end(), lines.begin(), lines.end());
  return s;
}

std::optional<Scenario> Scenario::Parse(const json& doc, const std::string& file,
                                        std::vector<std::string>& problems) {
  eng::ContentProblems found(file);
  ContentReader r(found);
  auto s = Read(doc, r);
  auto lines = found.Take();
  problems.insert(problems.end(), lines.begin(), lines.end());
  return s;
}
