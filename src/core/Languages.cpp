/*
 * Chooses the language in a fixed order, the run's override, the stored code, then the match for
 * the device's preferred locales, and applies it through Localization. Choose is what writes the
 * stored code; Start leaves an unusable one in place. Next only works out a code, so a caller
 * passes it to Choose to switch.
 */
#include "core/Languages.h"

#include <algorithm>
#include <vector>

#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/device/DeviceServices.h"

using eng::Localization;

void Languages::Start(std::string_view runOverride) {
  if (!runOverride.empty()) {
    if (Localization::Knows(runOverride)) {
      Localization::Use(runOverride);
      return;
    }
    eng::Log::Warning("Languages: --locale '" + std::string(runOverride) +
                      "' is no language of the game; using the stored or the device's");
  }
  const std::string stored = eng::PlayerPrefs::GetString(kKey);
  // Unlike the override above, the store may not select the pseudo-locale; a stored one ends in
  // the device's language.
  if (!stored.empty() && stored != Localization::kPseudo && Localization::Knows(stored)) {
    Localization::Use(stored);
    return;
  }
  if (!stored.empty())
    eng::Log::Warning("Languages: the stored language '" + stored +
                      "' is not one of the game's; using the device's");
  const std::vector<std::string> preferred = eng::DeviceServices::Current().PreferredLocales();
  Localization::Use(Localization::Match(preferred));
}

void Languages::Choose(std::string_view code) {
  // The pseudo-locale is tested first so that Use is not called for it. A code that Use refuses is
  // not stored either.
  if (code == Localization::kPseudo || !Localization::Use(code)) {
    if (code == Localization::kPseudo)
      eng::Log::Warning("Languages: the pseudo-locale is for runs (--locale), not a setting");
    return;
  }
  eng::PlayerPrefs::SetString(kKey, code);
}

std::string Languages::Next() {
  const std::vector<std::string>& codes = Localization::Codes();
  if (codes.empty()) return std::string(Localization::kSource);
  auto it = std::find(codes.begin(), codes.end(), Localization::Current());
  // The increment runs only if the current code was found. The last language, or one outside the
  // list, leads to the first.
  if (it == codes.end() || ++it == codes.end()) return codes.front();
  return *it;
}

const std::string& Languages::Current() {
  return Localization::Current();
}

const std::string& Languages::CurrentName() {
  return Localization::NameOf(Localization::Current());
}
