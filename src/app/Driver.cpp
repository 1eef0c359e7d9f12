#include "app/Driver.h"

#include <exception>

#include "app/StepRegistry.h"
#include "platform/automation/Trace.h"

Driver::Driver(eng::Engine& engine, eng::Trace* trace, std::function<bool()> frame)
    : engine_(engine), trace_(trace), frame_(std::move(frame)) {}

Driver::Outcome Driver::Run(const Scenario& scenario) {
  for (index_ = 0; index_ < scenario.steps.size(); ++index_) {
    const ScenarioStep& step = scenario.steps[index_];
    if (trace_) trace_->Emit("step", {{"index", index_}, {"kind", step.kind}});
    if (!RunStep(step)) {
      if (stopped_) return Outcome::Stopped;
      // A run that returned false without saying why still fails with a line.
      if (failure_.empty()) Fail("the " + step.kind + " step failed");
      return Outcome::StepFailed;
    }
  }
  return Outcome::Done;
}

bool Driver::RunStep(const ScenarioStep& step) {
  const StepKind* kind = StepRegistry::Find(step.kind);
  // Scenario::Parse takes only registered kinds; one missing here was unregistered since.
  if (!kind) return Fail("unknown step \"" + step.kind + "\"");
  StepContext context{engine_,
                      trace_,
                      index_,
                      [this](long n) { return Frames(n); },
                      [this](std::string reason) { return Fail(std::move(reason)); },
                      [this] {
                        stopped_ = true;
                        return false;
                      }};
  // The check ran when the scenario was read, so a throw here is a check that lets through
  // what the run cannot take, or a fault in the frames the step ran: either way the step
  // fails with the reason instead of the exception leaving the frame loop.
  try {
    return kind->run(context, step.value);
  } catch (const std::exception& e) {
    return Fail("the " + step.kind + " step could not be carried out: " + e.what());
  } catch (...) {
    return Fail("the " + step.kind + " step could not be carried out");
  }
}

bool Driver::Fail(std::string reason) {
  if (trace_) trace_->Emit("step_failed", {{"index", index_}, {"reason", reason}});
  failure_ = "step " + std::to_string(index_) + ": " + reason;
  return false;
}

bool Driver::Frames(long count) {
  for (long i = 0; i < count; ++i) {
    if (!frame_()) {
      stopped_ = true;
      return false;
    }
  }
  return true;
}
