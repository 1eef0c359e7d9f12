// Observers of what the engine does, for the trace and for tests: activation changes,
// destruction, scene loads, time scale and quality changes, preference writes, sounds and
// device requests. The engine reports; listeners must not change the scene from here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/PrefStore.h"

namespace eng {

class GameObject;
class Scene;

class EngineListener {
 public:
  virtual ~EngineListener() = default;
  virtual void OnActiveChanged(GameObject&, bool) {}
  virtual void OnDestroyed(const std::string& /*path*/) {}
  virtual void OnSceneActive(Scene&) {}
  virtual void OnTimeScale(float) {}
  virtual void OnQuality(int) {}
  virtual void OnPrefWrite(std::string_view /*key*/, const PrefValue&) {}
  virtual void OnPrefSave() {}
  // The outermost PrefBatch ended: its writes have landed together (or are held together).
  virtual void OnPrefBatchCommit() {}
  virtual void OnSound(std::string_view /*source*/, std::string_view /*op*/,
                       std::string_view /*clip*/, bool /*loop*/, float /*volume*/) {}
  virtual void OnDevice(std::string_view /*op*/, std::string_view /*arg*/) {}
  virtual void OnScreenshot(std::string_view /*file*/) {}
  // An ad network was asked something or reported back (network, op, kind, detail as the
  // trace writes them). Main thread only; never carries a device id or other personal data.
  virtual void OnAd(std::string_view /*network*/, std::string_view /*op*/,
                    std::string_view /*kind*/, std::string_view /*detail*/) {}
  // An event the game defines for the trace (a bot's wins, say): `ev` with a text `what` and
  // one whole number under `key`.
  virtual void OnCustom(std::string_view /*ev*/, std::string_view /*what*/,
                        std::string_view /*key*/, int /*value*/) {}
  // An event the game defines with fields of its own (an enemy's wind-up, a hit on the player):
  // `ev` and a JSON object the trace writes beside `t`, `f` and `ev`.
  virtual void OnRecord(std::string_view /*ev*/, const nlohmann::json& /*fields*/) {}
};

class EngineEvents {
 public:
  static void AddListener(EngineListener* listener);
  static void RemoveListener(EngineListener* listener);

  static void ActiveChanged(GameObject& o, bool value);
  static void Destroyed(const std::string& path);
  static void SceneActive(Scene& s);
  static void TimeScaleSet(float v);
  static void QualitySet(int v);
  static void PrefWritten(std::string_view key, const PrefValue& value);
  static void PrefSaved();
  static void PrefBatchCommitted();
  static void Sound(std::string_view source, std::string_view op, std::string_view clip, bool loop,
                    float volume);
  static void Device(std::string_view op, std::string_view arg);
  static void Screenshot(std::string_view file);
  static void Ad(std::string_view network, std::string_view op, std::string_view kind,
                 std::string_view detail);
  static void Custom(std::string_view ev, std::string_view what, std::string_view key, int value);
  // Callers build `fields` only when HasListeners(): a run without a trace pays nothing.
  static void Record(std::string_view ev, const nlohmann::json& fields);
  static bool HasListeners();
};

}  // namespace eng
