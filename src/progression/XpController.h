// The one experience controller of the process: it holds the player-level table and turns
// gathered experience into level-ups. Every reader of the table asks it for rows (LevelRow).
#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "progression/LevelStats.h"
#include "progression/PlayersLevel.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class XpController : public eng::Behaviour {
  ENG_COMPONENT(XpController)

 public:
  // The first controller becomes the instance and is kept across scene loads; a later one
  // destroys its whole object (at the end of the frame), so the first one's table stays in use.
  void Awake() override;
  // Sets PlayerHealth from the stored level's row. The instance survives loads, so this runs
  // once per process.
  void Start() override;
  void OnDestroy() override;

  // Levels up while PlayerXp covers the target of the stored level's row, carrying the surplus
  // over, and stops at the table's last row. Then tweens the bar and writes experience, target
  // and level into the calling panel's texts. Plays xpgain first.
  void xpUpdate(eng::Image& XpBar, eng::Text& currentXp, eng::Text& targetXp, eng::Text& LevelNum);

  // The row for a player level (stored, or computed from experience), clamped into the table:
  // below 0 reads row 0, past the end reads the last row. The first clamp of this controller is
  // a warning; stored values come from outside, so a bad one must not index past the table.
  const PlayersLevel& LevelRow(int level) const;
  // The row of the stored player level; what level-dependent statistics are read from.
  const PlayersLevel& CurrentRow() const;
  // Health that fills the health bar: row 9's.
  float FullHealth() const;
  // CurrentRow shown as health, speed and power texts and fills.
  LevelStats CurrentStats() const;

  // The live controller, or null before the first one is created.
  static XpController* instance();

  // Health of the stored level's row when the controller started, truncated to an integer.
  static inline int PlayerHealth = 0;
  // One row per stored player level; at least 10 rows (content checks it). Set by the scene.
  std::vector<PlayersLevel> Palyerlevels;

 private:
  int RowIndex(int level) const;

  static eng::Ref<XpController> instance_;
  mutable bool warnedClamp_ = false;
  bool warnedTableEnd_ = false;
};
