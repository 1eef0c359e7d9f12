/*
 * Passes each engine report on to the registered listeners, one after another in the order they
 * were added, and returns once the last has heard it. The reporting functions share one
 * process-wide list and take no lock. Nothing is queued, so a listener hears only what is reported
 * after it is added.
 */
#include "platform/EngineEvents.h"

#include <algorithm>

namespace eng {
namespace {

// Built on first use, so a listener can be added from another file's static initialiser whatever
// order those run in.
std::vector<EngineListener*>& Listeners() {
  static std::vector<EngineListener*> listeners;
  return listeners;
}

// Loops over the list itself, not a copy: a callback must not add or remove listeners, as that
// would invalidate the iterators in use.
template <class F>
void Each(F&& f) {
  for (EngineListener* l : Listeners()) f(*l);
}

}  // namespace

void EngineEvents::AddListener(EngineListener* l) {
  // The pointer is not owned, and duplicates are kept: a listener added twice hears each report
  // twice.
  Listeners().push_back(l);
}
void EngineEvents::RemoveListener(EngineListener* l) {
  auto& v = Listeners();
  // Drops every entry for this pointer, so one call undoes two adds; an unknown pointer changes
  // nothing.
  v.erase(std::remove(v.begin(), v.end(), l), v.end());
}
bool EngineEvents::HasListeners() {
  return !Listeners().empty();
}

void EngineEvents::ActiveChanged(GameObject& o, bool v) {
  Each([&](EngineListener& l) { l.OnActiveChanged(o, v); });
}
void EngineEvents::Destroyed(const std::string& path) {
  Each([&](EngineListener& l) { l.OnDestroyed(path); });
}
void EngineEvents::SceneActive(Scene& s) {
  Each([&](EngineListener& l) { l.OnSceneActive(s); });
}
void EngineEvents::TimeScaleSet(float v) {
  Each([&](EngineListener& l) { l.OnTimeScale(v); });
}
void EngineEvents::QualitySet(int v) {
  Each([&](EngineListener& l) { l.OnQuality(v); });
}
void EngineEvents::PrefWritten(std::string_view key, const PrefValue& value) {
  Each([&](EngineListener& l) { l.OnPrefWrite(key, value); });
}
void EngineEvents::PrefSaved() {
  Each([&](EngineListener& l) { l.OnPrefSave(); });
}
void EngineEvents::PrefBatchCommitted() {
  Each([&](EngineListener& l) { l.OnPrefBatchCommit(); });
}
void EngineEvents::Sound(std::string_view source, std::string_view op, std::string_view clip,
                         bool loop, float volume) {
  Each([&](EngineListener& l) { l.OnSound(source, op, clip, loop, volume); });
}
void EngineEvents::Device(std::string_view op, std::string_view arg) {
  Each([&](EngineListener& l) { l.OnDevice(op, arg); });
}
void EngineEvents::Screenshot(std::string_view file) {
  Each([&](EngineListener& l) { l.OnScreenshot(file); });
}
void EngineEvents::Ad(std::string_view network, std::string_view op, std::string_view kind,
                      std::string_view detail) {
  Each([&](EngineListener& l) { l.OnAd(network, op, kind, detail); });
}

void EngineEvents::Custom(std::string_view ev, std::string_view what, std::string_view key,
                          int value) {
  Each([&](EngineListener& l) { l.OnCustom(ev, what, key, value); });
}

void EngineEvents::Record(std::string_view ev, const nlohmann::json& fields) {
  Each([&](EngineListener& l) { l.OnRecord(ev, fields); });
}

}  // namespace eng
