// Writes what a run did as JSON Lines: one object per line with the game time `t`, the frame
// `f` and the event `ev`. Play-tests, bug reports and soak tests read it; it is flushed each
// frame so a crash loses at most the frame in progress.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/EngineEvents.h"

namespace eng {

class Trace final : public EngineListener {
 public:
  // Opens the file for writing; false (with an error line) when it cannot be created.
  bool Open(const std::string& path);
  ~Trace() override;

  bool isOpen() const { return file_ != nullptr; }
  void Emit(std::string_view ev, nlohmann::json fields);
  // Pushes the buffered lines to the file. False once any write has failed (a full disk): the
  // first failure is logged as an error, and the run must not end as a success.
  bool Flush();
  bool failed() const { return failed_; }

  void OnActiveChanged(GameObject& o, bool value) override;
  void OnDestroyed(const std::string& path) override;
  void OnSceneActive(Scene& s) override;
  void OnTimeScale(float v) override;
  void OnQuality(int v) override;
  void OnPrefWrite(std::string_view key, const PrefValue& value) override;
  void OnPrefSave() override;
  void OnPrefBatchCommit() override;
  void OnSound(std::string_view source, std::string_view op, std::string_view clip, bool loop,
               float volume) override;
  void OnDevice(std::string_view op, std::string_view arg) override;
  void OnScreenshot(std::string_view file) override;
  void OnAd(std::string_view network, std::string_view op, std::string_view kind,
            std::string_view detail) override;
  void OnCustom(std::string_view ev, std::string_view what, std::string_view key,
                int value) override;
  void OnRecord(std::string_view ev, const nlohmann::json& fields) override;

 private:
  void Failed();

  std::FILE* file_ = nullptr;
  std::string path_;
  bool failed_ = false;
  int logSink_ = -1;
  bool inLog_ = false;  // a failing write must not log into itself forever
};

}  // namespace eng
