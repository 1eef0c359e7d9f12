#include "app/InputSteps.h"

#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/GameObject.h"
#include "platform/content/ContentObject.h"
#include "platform/content/ContentReader.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

using nlohmann::json;

using Pointer = json::json_pointer;

// Screen and canvas coordinates become floats: 1e39 would be infinity there, and a finger far
// off the screen reaches the game's arithmetic as NaN. Generous bounds for fingers a little off
// the screen (screen units, 0 to 1) and long drags (canvas units).
constexpr eng::NumberRange kPointer{-100, 100};
constexpr eng::NumberRange kDrag{-1e6, 1e6};
constexpr std::string_view kPhases[] = {"down", "move", "up"};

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

void CheckClick(eng::ContentReader& r, const json& v, const Pointer& at) {
  std::string path;
  r.Text(&v, at, path);
}

bool RunClick(StepContext& context, const json& v) {
  const std::string path = v.get<std::string>();
  eng::GameObject* o = context.FindActive(path);
  if (!o) return false;
  auto centre = CentreOf(*o);
  if (!centre) return context.fail(path + " is not a UI element");
  eng::Input::PointerEvent(0, eng::PointerPhase::Down, *centre);
  if (!context.runFrames(1)) return false;
  eng::Input::PointerEvent(0, eng::PointerPhase::Up, *centre);
  return context.runFrames(1);
}

void CheckPointer(eng::ContentReader& r, const json& v, const Pointer& at) {
  eng::ContentObject o(r, v, at);
  int id = 0;
  std::string phase;
  double x = 0;
  o.Integer("id", id);
  o.Name("phase", phase, kPhases);
  o.Number("x", x, kPointer);
  o.Number("y", x, kPointer);
}

bool RunPointer(StepContext& context, const json& v) {
  const std::string phase = v["phase"].get<std::string>();
  glm::vec2 px(v["x"].get<float>() * static_cast<float>(eng::Screen::width()),
               v["y"].get<float>() * static_cast<float>(eng::Screen::height()));
  eng::PointerPhase p = phase == "down"   ? eng::PointerPhase::Down
                        : phase == "move" ? eng::PointerPhase::Move
                                          : eng::PointerPhase::Up;
  eng::Input::PointerEvent(v["id"].get<int>(), p, px);
  return context.runFrames(1);
}

void CheckDrag(eng::ContentReader& r, const json& v, const Pointer& at) {
  eng::ContentObject o(r, v, at);
  std::string path;
  double d = 0;
  int frames = 0;
  o.Text("path", path);
  o.Number("dx", d, kDrag);
  o.Number("dy", d, kDrag);
  o.Integer("frames", frames, {1}, eng::Need::Optional);
}

bool RunDrag(StepContext& context, const json& v) {
  const std::string path = v["path"].get<std::string>();
  eng::GameObject* o = context.FindActive(path);
  if (!o) return false;
  auto centre = CentreOf(*o);
  if (!centre) return context.fail(path + " is not a UI element");
  const int frames = v.value("frames", 10);
  // Canvas units are y-up; screen pixels are y-down.
  const float scale = CanvasScale(*o);
  const glm::vec2 total(v["dx"].get<float>() * scale, -v["dy"].get<float>() * scale);
  eng::Input::PointerEvent(0, eng::PointerPhase::Down, *centre);
  if (!context.runFrames(1)) return false;
  for (int i = 1; i <= frames; ++i) {
    eng::Input::PointerEvent(0, eng::PointerPhase::Move,
                             *centre + total * (static_cast<float>(i) / frames));
    if (!context.runFrames(1)) return false;
  }
  eng::Input::PointerEvent(0, eng::PointerPhase::Up, *centre + total);
  return context.runFrames(1);
}

// The key step carries its state beside the name: {"key": "W", "down": true}, so the value is
// the whole step, at the step's own pointer.
void CheckKey(eng::ContentReader& r, const json& v, const Pointer& at) {
  eng::ContentObject o(r, v, at.parent_pointer());
  std::string key;
  bool down = false;
  o.Text("key", key);
  o.Bool("down", down);
}

bool RunKey(StepContext&, const json& v) {
  eng::Input::SetKey(v["key"].get<std::string>(), v["down"].get<bool>());
  return true;
}

}  // namespace

StepKind ClickStep() {
  return StepKind{"click", CheckClick, RunClick};
}

StepKind PointerStep() {
  return StepKind{"pointer", CheckPointer, RunPointer};
}

StepKind DragStep() {
  return StepKind{"drag", CheckDrag, RunDrag};
}

StepKind KeyStep() {
  return StepKind{"key", CheckKey, RunKey, /*wholeStep=*/true};
}
