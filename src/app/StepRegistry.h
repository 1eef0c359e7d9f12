// Scenario steps that game capabilities add beside the built-in ones (player input, the
// simulated ad networks, ...). Each names its key, checks its value up front and carries it
// out; registering happens once at start, in RegisterExtraSteps.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

// What a step gets to work with: the engine, a way to run frames, and a way to fail.
struct StepContext {
  eng::Engine& engine;
  std::function<bool(long frames)> runFrames;  // false once the run must end
  std::function<bool(std::string reason)> fail;
};

struct ExtraStep {
  std::string kind;
  // Returns what is wrong with the value, or an empty string.
  std::function<std::string(const nlohmann::json&)> check;
  std::function<bool(StepContext&, const nlohmann::json&)> run;
};

class StepRegistry {
 public:
  static void Register(ExtraStep step);
  static const ExtraStep* Find(const std::string& kind);
};

// Lists every capability's extra steps; defined in ExtraSteps.cpp.
void RegisterExtraSteps();
