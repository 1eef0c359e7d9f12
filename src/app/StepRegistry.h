// Every scenario step the driver knows, built-in or added by a capability (player input, the
// simulated ad networks, ...), in one table: the step's key, the check of its value when the
// scenario is read, and the carrying out. A step is known, checked and run only through here, so
// a check and a run cannot drift apart into a step that passes the check and then throws.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class ContentReader;
class Engine;
class GameObject;
class Trace;
}  // namespace eng

// What a step gets to work with while it runs.
struct StepContext {
  eng::Engine& engine;
  eng::Trace* trace;  // null when the run writes no trace
  size_t index;       // the step's place in the scenario, for its trace events
  std::function<bool(long frames)> runFrames;    // false once the run must end
  std::function<bool(std::string reason)> fail;  // reports why the step failed; returns false
  std::function<bool()> stop;                    // ends the run quietly; returns false

  // The object at `path` when it is active in the hierarchy; otherwise fails the step, saying
  // which of the two it is not, and returns null.
  eng::GameObject* FindActive(const std::string& path);
};

// Checks a step's value, `at` leading to it, reporting every problem through the reader. The
// run may then rely on every shape the check accepts.
using StepCheck = std::function<void(eng::ContentReader&, const nlohmann::json& value,
                                     const nlohmann::json::json_pointer& at)>;

// A check that names what is wrong with the value as one line, or returns an empty string.
StepCheck TextCheck(std::function<std::string(const nlohmann::json&)> check);

struct StepKind {
  std::string kind;
  StepCheck check;
  // Returns false once the step failed (through StepContext::fail) or the run must end.
  std::function<bool(StepContext&, const nlohmann::json&)> run;
  // The value is the whole step object, whose other keys sit beside the kind:
  // {"key": "W", "down": true}. Otherwise a step is {KIND: value} with one key.
  bool wholeStep = false;
};

class StepRegistry {
 public:
  // Adds a step, or replaces the one of the same kind; the built-in steps are in from the
  // start. Registering happens at start, before a scenario is read (RegisterExtraSteps).
  static void Register(StepKind step);
  static const StepKind* Find(const std::string& kind);
};

// Lists every capability's extra steps; defined in ExtraSteps.cpp.
void RegisterExtraSteps();
