/*
 * Defines the general scenario steps and lists them together with the input steps. Each step
 * written here pairs a check, which reports problems by JSON pointer, with a run function that
 * reads the same value without testing its shape again, so the check has to pass first. Objects
 * are looked up by path only when a step runs, so a missing one fails the run and not the check. A
 * run function returns false when the step failed or its frames could not be run.
 */
#include "app/BuiltinSteps.h"

#include <cmath>
#include <limits>
#include <string>

#include "app/InputSteps.h"
#include "app/StateDocument.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/Time.h"
#include "platform/automation/JsonValues.h"
#include "platform/automation/Trace.h"
#include "platform/content/ContentObject.h"
#include "platform/content/ContentReader.h"

namespace {

using nlohmann::json;

using Pointer = json::json_pointer;

// Only the reported problems matter; the number read here is dropped and RunWait takes it from the
// value again.
void CheckWait(eng::ContentReader& r, const json& v, const Pointer& at) {
  double seconds = 0;
  r.Number(&v, at, seconds, {0});
}

bool RunWait(StepContext& context, const json& v) {
  const double seconds = v.get<double>();
  // A frozen game (time scale 0, or its clock held under a full-screen advert that waits for
  // its close button) would never reach the target, so real frame time also ends the wait
  // while the game is frozen: a scenario can always move on.
  const double start = eng::Time::time();
  const double startReal = eng::Time::unscaledTime();
  // Runs at least one frame, even for a wait of 0. The 1e-9 absorbs rounding in the summed frame
  // times, so a wait of 1 with frames of 0.25 s ends after four and not five. Real time counts
  // from the start of the wait, not from the freeze: a wait of 2 that freezes after 1.5 s at
  // normal speed ends about 0.5 s later.
  do {
    if (!context.runFrames(1)) return false;
  } while (eng::Time::time() - start < seconds - 1e-9 &&
           !((eng::Time::timeScale() == 0 || eng::Time::held()) &&
             eng::Time::unscaledTime() - startReal >= seconds));
  return true;
}

void CheckFrames(eng::ContentReader& r, const json& v, const Pointer& at) {
  int count = 0;
  r.Integer(&v, at, count, {0});
}

bool RunFrames(StepContext& context, const json& v) {
  return context.runFrames(v.get<long>());
}

bool IsCallArgument(const json& a) {
  // Arguments reach operations as an int or a float: a number neither holds would arrive wrapped
  // or infinite.
  auto number = [](const json& j) {
    // The comparison goes through double, which holds each int exactly: 2147483647 passes and
    // 2147483648 does not. A fraction is held to the float range instead, so 1e39 is refused.
    if (j.is_number_integer())
      return j.get<double>() >= std::numeric_limits<int>::min() &&
             j.get<double>() <= std::numeric_limits<int>::max();
    return j.is_number() && std::fabs(j.get<double>()) <= std::numeric_limits<float>::max();
  };
  const bool vec = a.is_array() && a.size() == 3 && number(a[0]) && number(a[1]) && number(a[2]);
  // The object form allows "path" and nothing beside it, so an extra key is refused.
  const bool obj = a.is_object() && a.size() == 1 && a.contains("path") && a["path"].is_string();
  return a.is_boolean() || number(a) || a.is_string() || vec || obj;
}

void CheckCall(eng::ContentReader& r, const json& v, const Pointer& at) {
  eng::ContentObject o(r, v, at);
  std::string text;
  o.Text("path", text);
  o.Text("op", text);
  const json* args = o.Array("args", eng::Need::Optional);
  if (!args) return;
  if (args->size() > 4) r.Problem(at / "args", "an operation takes at most 4 arguments");
  // Stops after four arguments, because a longer list has already been reported as a whole.
  for (size_t i = 0; i < args->size() && i < 4; ++i)
    if (!IsCallArgument((*args)[i]))
      r.Problem(at / "args" / i, "must be a number, bool, string, [x, y, z] or {\"path\": P}");
}

bool RunCall(StepContext& context, const json& v) {
  const std::string path = v["path"].get<std::string>();
  const std::string op = v["op"].get<std::string>();
  eng::GameObject* o = context.engine.Find(path);
  if (!o) return context.fail("no object at " + path);
  std::vector<eng::OpValue> args;
  // The way a number is written picks its type: 3 arrives as an int and 3.0 as a float. The parts
  // of a vector become floats either way.
  for (const auto& a : v.value("args", json::array())) {
    if (a.is_boolean())
      args.emplace_back(a.get<bool>());
    else if (a.is_number_integer())
      args.emplace_back(a.get<int>());
    else if (a.is_number())
      args.emplace_back(a.get<float>());
    else if (a.is_string())
      args.emplace_back(a.get<std::string>());
    else if (a.is_array())
      args.emplace_back(glm::vec3(a[0].get<float>(), a[1].get<float>(), a[2].get<float>()));
    else {
      // Found just before the call, so the path may name an object that earlier steps brought into
      // being.
      eng::GameObject* target = context.engine.Find(a["path"].get<std::string>());
      if (!target) return context.fail("no object at " + a["path"].get<std::string>());
      args.emplace_back(target);
    }
  }
  const eng::OpId id = eng::OpIdOf(op);
  eng::OpValue result;
  bool found = false;
  bool fits = false;
  // Calls the operation on each component that has it, not just the first, passing over those
  // about to be destroyed. They share one result.
  for (auto& c : o->components()) {
    if (c->destroyPending() || !c->HasOp(id)) continue;
    found = true;
    // Call has to stand left of the "||": the other way round, once one component had accepted the
    // arguments the later ones would not be called.
    fits = c->Call(id, args, &result) || fits;
  }
  // Two separate failures: no component knows the operation, or some do but none of them took
  // these arguments.
  if (!found) return context.fail(path + " has no operation " + op);
  if (!fits) return context.fail(op + " on " + path + " does not take these arguments");
  // An operation that leaves the result empty writes no "result" event.
  if (context.trace && !std::holds_alternative<std::monostate>(result))
    context.trace->Emit("result",
                        {{"index", context.index}, {"value", eng::OpValueToJson(result)}});
  return true;
}

void CheckActivate(eng::ContentReader& r, const json& v, const Pointer& at) {
  eng::ContentObject o(r, v, at);
  std::string path;
  bool value = false;
  o.Text("path", path);
  o.Bool("value", value);
}

bool RunActivate(StepContext& context, const json& v) {
  const std::string path = v["path"].get<std::string>();
  eng::GameObject* o = context.engine.Find(path);
  if (!o) return context.fail("no object at " + path);
  o->SetActive(v["value"].get<bool>());
  return true;
}

void CheckSetPref(eng::ContentReader& r, const json& v, const Pointer& at) {
  if (!v.is_object() || v.empty()) return r.Problem(at, "needs {KEY: {type: value}}");
  std::string error;
  // Goes through all the keys, so one pass reports each value that does not convert, at its own
  // pointer.
  for (const auto& [key, pv] : v.items())
    if (!eng::PrefFromJson(pv, error)) r.Problem(at / key, error);
}

bool RunSetPref(StepContext&, const json& v) {
  for (const auto& [key, pv] : v.items()) {
    std::string error;
    // The check has passed, so every value here converts.
    eng::PlayerPrefs::Set(key, *eng::PrefFromJson(pv, error));
  }
  return true;
}

void CheckDump(eng::ContentReader& r, const json& v, const Pointer& at) {
  std::string label;
  r.Text(&v, at, label, /*allowEmpty=*/true);
}

bool RunDump(StepContext& context, const json& v) {
  // Without a trace the step does nothing and still succeeds, and the state document is not built.
  if (context.trace)
    context.trace->Emit(
        "state", {{"label", v.get<std::string>()}, {"state", StateDocument(context.engine)}});
  return true;
}

void CheckQuit(eng::ContentReader& r, const json& v, const Pointer& at) {
  bool quit = false;
  r.Bool(&v, at, quit);
}

bool RunQuit(StepContext& context, const json& v) {
  // A value of false lets the scenario carry on.
  return v.get<bool>() ? context.stop() : true;
}

}  // namespace

// In each braced entry the name comes first, then the check, then the run function.
std::vector<StepKind> BuiltinSteps() {
  return {
      {"wait", CheckWait, RunWait},
      {"frames", CheckFrames, RunFrames},
      ClickStep(),
      PointerStep(),
      DragStep(),
      KeyStep(),
      {"call", CheckCall, RunCall},
      {"activate", CheckActivate, RunActivate},
      {"set_pref", CheckSetPref, RunSetPref},
      {"dump", CheckDump, RunDump},
      {"quit", CheckQuit, RunQuit},
  };
}
