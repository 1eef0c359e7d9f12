// Carries out a scenario against the running game, one step at a time, through the same paths
// a player's fingers and keys take (the input queue and the UI event system). A step that
// cannot be carried out is reported in the trace and ends the run with status 3.
#pragma once

#include <functional>
#include <string>

#include "app/Scenario.h"

namespace eng {
class Engine;
class GameObject;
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
  // Each returns false after reporting why the step failed; `stopped_` ends the run quietly.
  bool Wait(double seconds);
  bool Frames(long count);
  bool Click(const std::string& path);
  bool Pointer(const nlohmann::json& v);
  bool Drag(const nlohmann::json& v);
  bool Key(const nlohmann::json& step);
  bool Call(const nlohmann::json& v);
  bool Activate(const nlohmann::json& v);
  bool SetPref(const nlohmann::json& v);
  void Dump(const std::string& label);
  bool Fail(std::string reason);
  eng::GameObject* FindActive(const std::string& path);

  eng::Engine& engine_;
  eng::Trace* trace_;
  std::function<bool()> frame_;
  size_t index_ = 0;
  bool stopped_ = false;
  std::string failure_;
};
