// What the simulated networks put on the screen: a banner strip at the bottom, and full-screen
// ads that say they are advertisements, count down their length and have a skip or close
// button. A canvas above everything, kept across scene loads, so it covers the game.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace eng {

// Hazards: the objects are built on first use, in whatever scene is current, and moved to the
// kept-across-loads set at once; if something destroys them they are built again. Button
// listeners call back into this overlay, which the networks' module owns: the module outlives
// every object, so the listeners never see a dead overlay.
class AdOverlay {
 public:
  struct FullScreen {
    std::string title;                          // what the ad is, for example "Video ad"
    float seconds = 5;                          // length of the ad
    bool skippable = true;                      // "Skip" before the end; else "Close" throughout
    std::function<void(bool completed)> onEnd;  // completed: it ran to its end
  };
  static constexpr int kSortingOrder = 32000;  // above every game canvas
  static constexpr float kBannerHeight = 90;   // canvas units at 1080 high: a phone's 32 dp

  // Starts a full-screen ad; false, changing nothing, while another one covers the screen.
  bool Begin(FullScreen ad);
  bool busy() const { return showing_.has_value(); }
  // Counts the full-screen ad down by `seconds` of real frame time.
  void Tick(float seconds);
  // The skip or close button. Before the end it skips (not completed); after it closes.
  void Press();

  void ShowBanner(std::function<void()> onTap);
  void HideBanner();
  bool bannerShown() const;

  // True: an ad ends by itself at the end of its countdown (headless runs). False: it waits
  // for the close button, as a phone does.
  bool autoClose = true;

 private:
  // Builds the objects, or builds them afresh when something destroyed any of them.
  void Build();
  void End(bool completed);
  void SetCountdown(int seconds);
  void SetButton(const char* label);
  // Tells the screen how many pixels the banner's strip takes, so game canvases sit above it.
  void UpdateInset();

  Ref<GameObject> root_;
  Ref<GameObject> banner_;
  Ref<GameObject> fullScreen_;
  Ref<Text> title_;
  Ref<Text> countdown_;
  Ref<Text> buttonLabel_;
  Ref<Button> button_;
  std::optional<FullScreen> showing_;
  float remaining_ = 0;
  int shownSeconds_ = -1;  // the countdown text is rewritten only when this changes
  std::function<void()> bannerTap_;
};

}  // namespace eng
