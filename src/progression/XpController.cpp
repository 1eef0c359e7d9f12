#include "progression/XpController.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <string>

#include "core/Constants.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PrefBatch.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/PanelFx.h"

eng::Ref<XpController> XpController::instance_;

namespace {

constexpr float kXpBarTweenSeconds = 0.5f;

// Truncates towards zero like a cast, without the undefined result of a float beyond int range.
int TruncateToInt(float value) {
  constexpr float kLowest = static_cast<float>(std::numeric_limits<int>::min());  // -2^31
  constexpr float kBeyond = -kLowest;                                             // 2^31
  if (std::isnan(value)) return 0;
  if (value <= kLowest) return std::numeric_limits<int>::min();
  if (value >= kBeyond) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

}  // namespace

XpController* XpController::instance() {
  return instance_.Get();
}

void XpController::Awake() {
  if (instance()) {
    eng::Destroy(gameObject());
    return;
  }
  instance_ = this;
  eng::DontDestroyOnLoad(gameObject());
}

void XpController::Start() {
  // A duplicate created during a scene load is only destroyed at the end of its first frame;
  // it must not touch the shared value before then.
  if (instance() != this) return;
  PlayerHealth = TruncateToInt(CurrentRow().Health);
}

void XpController::OnDestroy() {
  if (instance_.Get() == this) instance_ = nullptr;
}

int XpController::RowIndex(int level) const {
  assert(!Palyerlevels.empty() && "XpController needs its level table before it is read");
  const int last = static_cast<int>(Palyerlevels.size()) - 1;
  const int index = std::clamp(level, 0, std::max(last, 0));
  if (index != level && !warnedClamp_) {
    warnedClamp_ = true;
    eng::Log::Warning("XpController '" + gameObject().Path() + "': player level " +
                      std::to_string(level) + " is outside the level table (" +
                      std::to_string(Palyerlevels.size()) + " rows); reading row " +
                      std::to_string(index));
  }
  return index;
}

const PlayersLevel& XpController::LevelRow(int level) const {
  if (Palyerlevels.empty()) {
    static const PlayersLevel kNoRow;
    assert(false && "XpController needs its level table before it is read");
    return kNoRow;
  }
  return Palyerlevels[static_cast<size_t>(RowIndex(level))];
}

const PlayersLevel& XpController::CurrentRow() const {
  return LevelRow(Constants::PlayerLvl());
}

float XpController::FullHealth() const {
  return LevelRow(static_cast<int>(PlayersLevel::kHealthReferenceRow)).Health;
}

LevelStats XpController::CurrentStats() const {
  return LevelStats::Of(CurrentRow(), FullHealth());
}

void XpController::xpUpdate(eng::Image& XpBar, eng::Text& currentXp, eng::Text& targetXp,
                            eng::Text& LevelNum) {
  PanelFx::PlayXpGain();
  // The store is the only state: both values are read again at every use, as the rest of the
  // game may write them between calls. Every level-up of the call lands in one batch: a crash
  // must not keep the experience taken off and lose the level it paid for.
  eng::PrefBatch levelUps;
  while (Constants::PlayerXp() >= CurrentRow().TargetXpToNewLevel) {
    const int level = RowIndex(Constants::PlayerLvl());
    if (level >= static_cast<int>(Palyerlevels.size()) - 1) {
      // There is no row to advance to; the experience waits (the shipped table's last target
      // is out of reach, so only edited content gets here).
      if (!warnedTableEnd_) {
        warnedTableEnd_ = true;
        eng::Log::Warning("XpController '" + gameObject().Path() + "': experience " +
                          LevelStats::Number(Constants::PlayerXp()) +
                          " covers the last level's target; staying at player level " +
                          std::to_string(level));
      }
      break;
    }
    eng::Log::Info("XP UPDATES");
    Constants::SetPlayerXp(Constants::PlayerXp() - LevelRow(level).TargetXpToNewLevel);
    Constants::SetPlayerLvl(level + 1);
    XpBar.SetFillAmount(Constants::PlayerXp() / CurrentRow().TargetXpToNewLevel);
  }
  PanelFx::FillTo(XpBar, Constants::PlayerXp() / CurrentRow().TargetXpToNewLevel,
                  kXpBarTweenSeconds);
  LevelNum.SetText(LevelStats::LevelNumber(Constants::PlayerLvl()));
  targetXp.SetText(LevelStats::Number(CurrentRow().TargetXpToNewLevel));
  currentXp.SetText(LevelStats::Number(Constants::PlayerXp()));
}

// xpUpdate takes UI objects, which a call by name cannot pass; the panels call it directly.
const eng::OpTable& XpController::Ops() const {
  static const eng::OpTable t;
  return t;
}
