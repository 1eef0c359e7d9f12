// Carries out a scenario against the running game, one step at a time, each through the step
// registry's run for its kind. A step that cannot be carried out is reported in the trace and
// ends the run with status 3; no exception leaves a step.
#pragma once

#include <functional>
#include <string>

#include "app/Scenario.h"

namespace eng {
class Engine;
class Trace;
}  // namespace eng

class Driver {
 public:
  // `frame` runs one frame and returns false once the run must end (a limit, or the game quit).
  Driver(eng::Engine& engine, eng::Trace* trace, std::function<bool()> frame);

  enum class Outcome { Done, Stopped, StepFailed };
  Outcome Run(const Scenario& scenario);
  const std::string& failure() const { return failure_; }

 private:
  // Runs the step at index_; false once it failed or the run must end.
  bool RunStep(const ScenarioStep& step);
  bool Frames(long count);
  bool Fail(std::string reason);

  eng::Engine& engine_;
  eng::Trace* trace_;
  std::function<bool()> frame_;
  size_t index_ = 0;
  bool stopped_ = false;  // the run ends quietly: a limit, the game quit, or a quit step
  std::string failure_;
};
