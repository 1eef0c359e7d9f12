/*
 * Redraws the level buttons at each activation: the stars come first, then all markers are stopped
 * and the selected one is started. An out-of-range selection therefore costs only the marker, not
 * the stars.
 */
#include "flow/LevelSelectionbtns.h"

#include <string>

#include "core/Constants.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

std::string LevelSelectionbtns::StarsMarkup(int stars) {
  std::string out;
  // For 2 stars, positions 0 and 1 take the bright colour and the rest the dark one; 0 or less
  // leaves all of them dark.
  for (int i = 0; i < Constants::totalStars; ++i)
    out += i < stars ? "<color=#ffcc33>\u2605</color>" : "<color=#4a4d58>\u2605</color>";
  return out;
}

void LevelSelectionbtns::ShowStars() {
  Constants progress;
  for (size_t i = 0; i < stars.size(); ++i)
    if (eng::Text* t = stars[i].Get())
      t->SetText(StarsMarkup(progress.GetLevelStars(static_cast<int>(i))));
}

void LevelSelectionbtns::OnEnable() {
  ShowStars();
  for (auto& icon : redIcon)
    if (MarkerAnimator* a = icon.Get()) a->SetBool("start", false);
  const int level = Constants::selectedLevel;
  if (level < 0 || static_cast<size_t>(level) >= redIcon.size()) {
    eng::Log::Warning(gameObject().Path() + " (LevelSelectionbtns): selected level " +
                      std::to_string(level) + " has no marker");
    return;
  }
  if (MarkerAnimator* a = redIcon[static_cast<size_t>(level)].Get()) a->SetBool("start", true);
}

ENG_NO_OPS(LevelSelectionbtns)
