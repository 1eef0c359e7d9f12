// Which language the game speaks: the stored choice of the Language setting, else the device's
// preferred language (English when the game has none of the user's); a run's --locale goes
// before both without being stored.
#pragma once

#include <string>
#include <string_view>

class Languages {
 public:
  static constexpr std::string_view kKey = "Language";  // stored code, "de" or "pt-BR"

  // At start, after the store and the string tables are in place. A non-empty `runOverride`
  // that names no language is a warning and the stored or device choice holds.
  static void Start(std::string_view runOverride);
  // The Language setting: switches at once and stores the choice. An unknown code is a warning.
  static void Choose(std::string_view code);
  // The next installed language after the one in use, round to the first (the setting's tap).
  static std::string Next();
  // The language in use and its own name ("Deutsch").
  static const std::string& Current();
  static const std::string& CurrentName();
};
