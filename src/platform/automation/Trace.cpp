/*
 * Turns engine events and log lines into JSON records in a buffered file. Open registers the
 * object with EngineEvents and as a log sink; each handler then packs its arguments into an object
 * for Emit, which adds time, frame and event name and writes the line. Errors from writing,
 * flushing and closing all end in Failed, whose flag Flush reports to the caller.
 */
#include "platform/automation/Trace.h"

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PrefBatch.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/automation/JsonValues.h"

namespace eng {

bool Trace::Open(const std::string& path) {
  path_ = path;
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    Log::Error("Trace: cannot write '" + path + "'");
    return false;
  }
  // Registered only once the file is open, which is why the destructor can skip both removals when
  // file_ is null.
  EngineEvents::AddListener(this);
  // The sink captures this, so the object must stay at its address until the destructor removes
  // it.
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
  // Closing writes out what is still buffered, so a full disk may show only here.
  if (std::fclose(file_) != 0) Failed();
}

void Trace::Emit(std::string_view ev, nlohmann::json fields) {
  if (!file_) return;
  nlohmann::json line = {{"t", Time::time()}, {"f", Time::frameCount()}, {"ev", ev}};
  // Fields are merged last: one named "t", "f" or "ev" replaces the standard value.
  if (fields.is_object())
    for (auto& [k, v] : fields.items()) line[k] = std::move(v);
  // Replace, not throw, on invalid UTF-8 from a stored string: the trace must not stop a run.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // The dump is compact and escapes line breaks inside strings, so this is the only one in the
  // record.
  text.push_back('\n');
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) Failed();
}

bool Trace::Flush() {
  if (file_ && std::fflush(file_) != 0) Failed();
  return !failed_;
}

void Trace::Failed() {
  if (failed_) return;
  failed_ = true;
  // Taken before logging, which could change errno.
  const std::string why = std::strerror(errno);
  // Said on stderr only: the line has nowhere else to go.
  inLog_ = true;
  Log::Error("Trace: cannot write '" + path_ + "': " + why + "; the trace is incomplete");
  inLog_ = false;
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
  // The type goes beside the value because PrefToJson drops it.
  nlohmann::json fields = {
      {"key", key}, {"type", PrefTypeName(TypeOf(value))}, {"value", PrefToJson(value)}};
  // A write inside a batch is not whole until the batch's pref_commit.
  if (PrefBatch::Open()) fields["batch"] = true;
  Emit("pref", std::move(fields));
}
void Trace::OnPrefSave() {
  Emit("pref_save", nlohmann::json::object());
}
void Trace::OnPrefBatchCommit() {
  Emit("pref_commit", nlohmann::json::object());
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
  // The caller names the second field: ("buy", "sword", "price", 30) gives ev "buy", what "sword"
  // and price 30.
  Emit(ev, {{"what", what}, {std::string(key), value}});
}
void Trace::OnRecord(std::string_view ev, const nlohmann::json& fields) {
  // Emit takes its fields by value and moves them out, so the caller's object is copied here and
  // stays intact.
  Emit(ev, fields);
}

}  // namespace eng
