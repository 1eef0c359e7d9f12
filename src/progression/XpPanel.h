// What the two experience panels share: their texts and bars, and the timed reveal that runs
// each time the panel's object becomes active (level-up at 3 s, then one statistic a second).
#pragma once

#include <string_view>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/ui/UIEvent.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class XpController;

class XpPanel : public eng::Behaviour {
 public:
  // Starts the sequence from its first step; hiding the panel ends it, so every showing
  // replays it in full.
  void OnEnable() override;

  eng::Ref<eng::Text> cxp;     // current experience
  eng::Ref<eng::Text> txp;     // experience target of the current level
  eng::Ref<eng::Text> lvlnum;  // player level, "00" format
  eng::Ref<eng::Text> PS;      // speed
  eng::Ref<eng::Text> PH;      // health
  eng::Ref<eng::Text> PD;      // power
  eng::Ref<eng::Image> xpbar;  // experience towards the next level
  eng::Ref<eng::Image> phbar;  // health
  eng::Ref<eng::Image> pdbar;  // power
  eng::Ref<eng::Image> psbar;  // speed
  // Runs right after the level-up step, so what else shows the level (the HUD) follows it.
  eng::UIEvent<> onLevelUp;

 protected:
  // `holdAfterUpdate` is an extra pause, in seconds, between the level-up and the experience
  // text; the panels differ only in it.
  explicit XpPanel(float holdAfterUpdate) : holdAfterUpdate_(holdAfterUpdate) {}

 private:
  eng::Routine Reveal();
  // The live controller, or null after a warning naming this panel; the reveal then ends.
  XpController* Controller() const;
  // Tweens one statistic's text over `textSeconds` and its bar, with the xpgain sound.
  void RevealStat(eng::Ref<eng::Text>& text, const char* textField, std::string_view value,
                  float textSeconds, eng::Ref<eng::Image>& bar, const char* barField, float fill);
  void WarnUnset(const char* field) const;

  float holdAfterUpdate_;
};
