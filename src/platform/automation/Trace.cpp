#include "platform/automation/Trace.h"

#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/automation/JsonValues.h"

namespace eng {

bool Trace::Open(const std::string& path) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    Log::Error("Trace: cannot write '" + path + "'");
    return false;
  }
  EngineEvents::AddListener(this);
  logSink_ = Log::AddSink([this](LogLevel level, std::string_view text) {
    if (inLog_) return;
    inLog_ = true;
    Emit("log", {{"level", LogLevelName(level)}, {"text", text}});
    inLog_ = false;
  });
  return true;
}

Trace::~Trace() {
  if (!file_) return;
  Log::RemoveSink(logSink_);
  EngineEvents::RemoveListener(this);
  std::fclose(file_);
}

void Trace::Emit(std::string_view ev, nlohmann::json fields) {
  if (!file_) return;
  nlohmann::json line = {{"t", Time::time()}, {"f", Time::frameCount()}, {"ev", ev}};
  if (fields.is_object())
    for (auto& [k, v] : fields.items()) line[k] = std::move(v);
  // Replace, not throw, on invalid UTF-8 from a stored string: the trace must not stop a run.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  text.push_back('\n');
  std::fwrite(text.data(), 1, text.size(), file_);
}

void Trace::Flush() {
  if (file_) std::fflush(file_);
}

void Trace::OnActiveChanged(GameObject& o, bool value) {
  Emit("active", {{"path", o.Path()}, {"value", value}});
}
void Trace::OnDestroyed(const std::string& path) {
  Emit("destroy", {{"path", path}});
}
void Trace::OnSceneActive(Scene& s) {
  Emit("scene", {{"name", s.name()}, {"index", s.buildIndex()}});
}
void Trace::OnTimeScale(float v) {
  Emit("time_scale", {{"value", v}});
}
void Trace::OnQuality(int v) {
  Emit("quality", {{"value", v}});
}
void Trace::OnPrefWrite(std::string_view key, const PrefValue& value) {
  Emit("pref", {{"key", key}, {"type", PrefTypeName(TypeOf(value))}, {"value", PrefToJson(value)}});
}
void Trace::OnPrefSave() {
  Emit("pref_save", nlohmann::json::object());
}
void Trace::OnSound(std::string_view source, std::string_view op, std::string_view clip, bool loop,
                    float volume) {
  Emit("sound",
       {{"source", source}, {"op", op}, {"clip", clip}, {"loop", loop}, {"volume", volume}});
}
void Trace::OnDevice(std::string_view op, std::string_view arg) {
  Emit("device", {{"op", op}, {"arg", arg}});
}
void Trace::OnScreenshot(std::string_view file) {
  Emit("screenshot", {{"file", file}});
}
void Trace::OnAd(std::string_view network, std::string_view op, std::string_view kind,
                 std::string_view detail) {
  Emit("ad", {{"network", network}, {"op", op}, {"kind", kind}, {"detail", detail}});
}
void Trace::OnCustom(std::string_view ev, std::string_view what, std::string_view key, int value) {
  Emit(ev, {{"what", what}, {std::string(key), value}});
}
void Trace::OnRecord(std::string_view ev, const nlohmann::json& fields) {
  Emit(ev, fields);
}

}  // namespace eng
