#include "flow/LevelSelectionbtns.h"

#include <string>

#include "core/Constants.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

void LevelSelectionbtns::OnEnable() {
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
