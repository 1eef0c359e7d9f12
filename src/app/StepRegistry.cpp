#include "app/StepRegistry.h"

namespace {

std::vector<ExtraStep>& Steps() {
  static std::vector<ExtraStep> steps;
  return steps;
}

}  // namespace

void StepRegistry::Register(ExtraStep step) {
  for (auto& s : Steps()) {
    if (s.kind == step.kind) {
      s = std::move(step);
      return;
    }
  }
  Steps().push_back(std::move(step));
}

const ExtraStep* StepRegistry::Find(const std::string& kind) {
  for (auto& s : Steps())
    if (s.kind == kind) return &s;
  return nullptr;
}
