/*
 * Runs the timed reveal of an experience panel as one coroutine started by OnEnable. It first has
 * XpController spend the stored experience on level-ups, then raises onLevelUp, and after that
 * shows experience, health, speed and power in turn. Statistics are read from the controller anew
 * at each step, so a level stored in between shows in the steps still to come. Without a
 * controller the reveal ends, while an unset text or bar is warned about and the sequence goes on.
 */
#include "progression/XpPanel.h"

#include <string>

#include "core/Constants.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/LevelStats.h"
#include "progression/PanelFx.h"
#include "progression/XpController.h"

namespace {

constexpr float kBeforeUpdateSeconds = 3.0f;
constexpr float kStepSeconds = 1.0f;
constexpr float kHealthTextSeconds = 0.1f;
constexpr float kSpeedTextSeconds = 0.1f;
constexpr float kPowerTextSeconds = 0.5f;
// The text and bar tweens are shorter than kStepSeconds, so one statistic settles before the next
// starts.
constexpr float kStatBarSeconds = 0.2f;

}  // namespace

void XpPanel::OnEnable() {
  StartCoroutine(Reveal());
}

// The controller is looked up again after every wait: a pointer kept across frames could
// outlive it.
eng::Routine XpPanel::Reveal() {
  co_await eng::WaitSeconds(kBeforeUpdateSeconds);
  XpController* xp = Controller();
  if (!xp) co_return;
  // xpUpdate takes references, so one unset field skips the whole call, level-ups included;
  // onLevelUp still runs.
  if (xpbar && cxp && txp && lvlnum) {
    xp->xpUpdate(*xpbar, *cxp, *txp, *lvlnum);
  } else {
    WarnUnset("xpbar, cxp, txp or lvlnum");
  }
  onLevelUp.Invoke();
  eng::Log::Info("yaha ata ha 5sec ");
  co_await eng::WaitSeconds(kStepSeconds);
  // A hold of 0 puts the experience text at 3 + 1 = 4 s, a hold of 1 at 5 s.
  if (holdAfterUpdate_ > 0) co_await eng::WaitSeconds(holdAfterUpdate_);

  // Experience earned since the level-up shows here.
  if (cxp)
    cxp->SetText(LevelStats::Number(Constants::PlayerXp()));
  else
    WarnUnset("cxp");
  co_await eng::WaitSeconds(kStepSeconds);

  if (!(xp = Controller())) co_return;
  LevelStats stats = xp->CurrentStats();
  RevealStat(PH, "PH", stats.healthText, kHealthTextSeconds, phbar, "phbar", stats.healthFill);
  co_await eng::WaitSeconds(kStepSeconds);

  if (!(xp = Controller())) co_return;
  stats = xp->CurrentStats();
  RevealStat(PS, "PS", stats.speedText, kSpeedTextSeconds, psbar, "psbar", stats.speedFill);
  co_await eng::WaitSeconds(kStepSeconds);

  if (!(xp = Controller())) co_return;
  stats = xp->CurrentStats();
  RevealStat(PD, "PD", stats.powerText, kPowerTextSeconds, pdbar, "pdbar", stats.powerFill);
}

XpController* XpPanel::Controller() const {
  XpController* xp = XpController::instance();
  if (!xp)
    eng::Log::Warning(std::string(TypeName()) + " '" + gameObject().Path() +
                      "': no XpController exists; the experience display stops");
  return xp;
}

void XpPanel::RevealStat(eng::Ref<eng::Text>& text, const char* textField, std::string_view value,
                         float textSeconds, eng::Ref<eng::Image>& bar, const char* barField,
                         float fill) {
  if (eng::Text* t = text.Get())
    PanelFx::TextTo(*t, value, textSeconds);
  else
    WarnUnset(textField);
  // The sound plays even if the text or the bar is unset.
  PanelFx::PlayXpGain();
  if (eng::Image* b = bar.Get())
    PanelFx::FillTo(*b, fill, kStatBarSeconds);
  else
    WarnUnset(barField);
}

void XpPanel::WarnUnset(const char* field) const {
  eng::Log::Warning(std::string(TypeName()) + " '" + gameObject().Path() + "': " + field +
                    " is not set; that part of the display is skipped");
}
