#include "app/Driver.h"

#include <cmath>

#include "app/StateDocument.h"
#include "app/StepRegistry.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"
#include "platform/Time.h"
#include "platform/automation/JsonValues.h"
#include "platform/automation/Trace.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using nlohmann::json;

Driver::Driver(eng::Engine& engine, eng::Trace* trace, std::function<bool()> frame)
    : engine_(engine), trace_(trace), frame_(std::move(frame)) {}

Driver::Outcome Driver::Run(const Scenario& scenario) {
  for (index_ = 0; index_ < scenario.steps.size(); ++index_) {
    const ScenarioStep& step = scenario.steps[index_];
    if (trace_) trace_->Emit("step", {{"index", index_}, {"kind", step.kind}});
    const json& v = step.value;
    bool ok = true;
    if (step.kind == "wait")
      ok = Wait(v.get<double>());
    else if (step.kind == "frames")
      ok = Frames(v.get<long>());
    else if (step.kind == "click")
      ok = Click(v.get<std::string>());
    else if (step.kind == "pointer")
      ok = Pointer(v);
    else if (step.kind == "drag")
      ok = Drag(v);
    else if (step.kind == "key")
      ok = Key(v);
    else if (step.kind == "call")
      ok = Call(v);
    else if (step.kind == "activate")
      ok = Activate(v);
    else if (step.kind == "set_pref")
      ok = SetPref(v);
    else if (step.kind == "dump")
      Dump(v.get<std::string>());
    else if (step.kind == "quit") {
      if (v.get<bool>()) return Outcome::Stopped;
    } else if (const ExtraStep* extra = StepRegistry::Find(step.kind)) {
      StepContext context{engine_, [this](long n) { return Frames(n); },
                          [this](std::string reason) { return Fail(std::move(reason)); }};
      ok = extra->run(context, v);
    }
    if (!ok) return stopped_ ? Outcome::Stopped : Outcome::StepFailed;
  }
  return Outcome::Done;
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

bool Driver::Wait(double seconds) {
  // A frozen game (time scale 0) would never reach the target, so real frame time also ends
  // the wait once the scale is 0: a scenario can always move on.
  const double start = eng::Time::time();
  const double startReal = eng::Time::unscaledTime();
  do {
    if (!Frames(1)) return false;
  } while (eng::Time::time() - start < seconds - 1e-9 &&
           !(eng::Time::timeScale() == 0 && eng::Time::unscaledTime() - startReal >= seconds));
  return true;
}

eng::GameObject* Driver::FindActive(const std::string& path) {
  eng::GameObject* o = engine_.Find(path);
  if (!o) {
    Fail("no object at " + path);
    return nullptr;
  }
  if (!o->activeInHierarchy()) {
    Fail(path + " is inactive");
    return nullptr;
  }
  return o;
}

namespace {

// The screen position of a UI element's centre, or nullopt when it has no screen rect.
std::optional<glm::vec2> CentreOf(eng::GameObject& o) {
  auto* rect = o.GetComponent<eng::RectTransform>();
  if (!rect) return std::nullopt;
  return rect->ScreenRect().center();
}

float CanvasScale(eng::GameObject& o) {
  float scale = 1;
  for (eng::GameObject* at = &o; at; at = at->parent())
    if (auto* c = at->GetComponent<eng::Canvas>()) scale = c->scaleFactor();
  return scale;
}

}  // namespace

bool Driver::Click(const std::string& path) {
  eng::GameObject* o = FindActive(path);
  if (!o) return false;
  auto centre = CentreOf(*o);
  if (!centre) return Fail(path + " is not a UI element");
  eng::Input::PointerEvent(0, eng::PointerPhase::Down, *centre);
  if (!Frames(1)) return false;
  eng::Input::PointerEvent(0, eng::PointerPhase::Up, *centre);
  return Frames(1);
}

bool Driver::Pointer(const json& v) {
  const std::string phase = v["phase"].get<std::string>();
  glm::vec2 px(v["x"].get<float>() * static_cast<float>(eng::Screen::width()),
               v["y"].get<float>() * static_cast<float>(eng::Screen::height()));
  eng::PointerPhase p = phase == "down"   ? eng::PointerPhase::Down
                        : phase == "move" ? eng::PointerPhase::Move
                                          : eng::PointerPhase::Up;
  eng::Input::PointerEvent(v["id"].get<int>(), p, px);
  return Frames(1);
}

bool Driver::Drag(const json& v) {
  const std::string path = v["path"].get<std::string>();
  eng::GameObject* o = FindActive(path);
  if (!o) return false;
  auto centre = CentreOf(*o);
  if (!centre) return Fail(path + " is not a UI element");
  const int frames = v.value("frames", 10);
  // Canvas units are y-up; screen pixels are y-down.
  const float scale = CanvasScale(*o);
  const glm::vec2 total(v["dx"].get<float>() * scale, -v["dy"].get<float>() * scale);
  eng::Input::PointerEvent(0, eng::PointerPhase::Down, *centre);
  if (!Frames(1)) return false;
  for (int i = 1; i <= frames; ++i) {
    eng::Input::PointerEvent(0, eng::PointerPhase::Move,
                             *centre + total * (static_cast<float>(i) / frames));
    if (!Frames(1)) return false;
  }
  eng::Input::PointerEvent(0, eng::PointerPhase::Up, *centre + total);
  return Frames(1);
}

bool Driver::Key(const json& v) {
  eng::Input::SetKey(v["key"].get<std::string>(), v["down"].get<bool>());
  return true;
}

bool Driver::Call(const json& v) {
  const std::string path = v["path"].get<std::string>();
  const std::string op = v["op"].get<std::string>();
  eng::GameObject* o = engine_.Find(path);
  if (!o) return Fail("no object at " + path);
  std::vector<eng::OpValue> args;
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
      eng::GameObject* target = engine_.Find(a["path"].get<std::string>());
      if (!target) return Fail("no object at " + a["path"].get<std::string>());
      args.emplace_back(target);
    }
  }
  const eng::OpId id = eng::OpIdOf(op);
  eng::OpValue result;
  bool found = false;
  bool fits = false;
  for (auto& c : o->components()) {
    if (c->destroyPending() || !c->HasOp(id)) continue;
    found = true;
    fits = c->Call(id, args, &result) || fits;
  }
  if (!found) return Fail(path + " has no operation " + op);
  if (!fits) return Fail(op + " on " + path + " does not take these arguments");
  if (trace_ && !std::holds_alternative<std::monostate>(result))
    trace_->Emit("result", {{"index", index_}, {"value", eng::OpValueToJson(result)}});
  return true;
}

bool Driver::Activate(const json& v) {
  const std::string path = v["path"].get<std::string>();
  eng::GameObject* o = engine_.Find(path);
  if (!o) return Fail("no object at " + path);
  o->SetActive(v["value"].get<bool>());
  return true;
}

bool Driver::SetPref(const json& v) {
  for (const auto& [key, pv] : v.items()) {
    std::string error;
    // The scenario was checked before the run, so every value here converts.
    eng::PlayerPrefs::Set(key, *eng::PrefFromJson(pv, error));
  }
  return true;
}

void Driver::Dump(const std::string& label) {
  if (trace_) trace_->Emit("state", {{"label", label}, {"state", StateDocument(engine_)}});
}
