/*
 * Holds the step table and the helpers steps share. Lookups and registrations go through one list,
 * searched linearly by key, so a key has one entry when added through Register.
 */
#include "app/StepRegistry.h"

#include <vector>

#include "app/BuiltinSteps.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ContentReader.h"

namespace {

std::vector<StepKind>& Steps() {
  // Built on first use, so the built-in steps are present before any registration or lookup.
  static std::vector<StepKind> steps = BuiltinSteps();
  return steps;
}

}  // namespace

StepCheck TextCheck(std::function<std::string(const nlohmann::json&)> check) {
  return [check = std::move(check)](eng::ContentReader& r, const nlohmann::json& value,
                                    const nlohmann::json::json_pointer& at) {
    if (std::string wrong = check(value); !wrong.empty()) r.Problem(at, wrong);
  };
}

eng::GameObject* StepContext::FindActive(const std::string& path) {
  eng::GameObject* o = engine.Find(path);
  if (!o) {
    fail("no object at " + path);
    return nullptr;
  }
  if (!o->activeInHierarchy()) {
    fail(path + " is inactive");
    return nullptr;
  }
  return o;
}

void StepRegistry::Register(StepKind step) {
  for (auto& s : Steps()) {
    if (s.kind == step.kind) {
      s = std::move(step);
      return;
    }
  }
  // Growing the vector can move its elements, which would leave pointers from an earlier Find
  // dangling; register before looking steps up.
  Steps().push_back(std::move(step));
}

const StepKind* StepRegistry::Find(const std::string& kind) {
  for (auto& s : Steps())
    if (s.kind == kind) return &s;
  return nullptr;
}
