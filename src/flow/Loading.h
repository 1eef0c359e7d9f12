// The loading screen: shows its panel, waits a moment, loads a scene asynchronously and shows
// the progress on a bar and as a percentage until the load is done, then removes the panel.
#pragma once

#include <memory>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class Loading : public eng::Behaviour {
  ENG_COMPONENT(Loading)

 public:
  // Empty bar and the text "0", whatever the panel showed before.
  void OnEnable() override;
  void Update() override;

  // Activate the panel and start loading after `delay` seconds of game time; no ad.
  void LoadLevel(std::string level, float delay);
  void LoadLevel(int level, float delay);
  // Asks the ad manager for an interstitial first, when there is one; then loads after 1 s.
  void LoadLevel(int level);

  // The counter text for a progress: progress × 100 as general decimal text (at most 7
  // significant digits, no exponent, no trailing zeros), cut to 4 characters, then "%".
  static std::string PercentText(float progress);

  eng::Ref<eng::Image> loadingBar;  // fill 0 empty, 1 full
  eng::Ref<eng::Text> LoadingCounter;

 private:
  eng::Routine loadLevel(int level, float delay);
  eng::Routine loadLevel(std::string level, float delay);
  void KeepThroughTheLoad();

  std::shared_ptr<eng::AsyncLoad> a;  // absent until a routine's wait is over
  std::string counter_;               // reused, so a steady frame does not allocate
};
