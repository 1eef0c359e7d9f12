// The preference store as game code sees it: typed reads with a default, writes that reach the
// store at once. A read of a key holding another type, or a non-finite float, gives the default.
#pragma once

#include <string>
#include <string_view>

#include "platform/PrefStore.h"

namespace eng {

class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int def = 0);
  static float GetFloat(std::string_view key, float def = 0);
  static std::string GetString(std::string_view key, std::string_view def = "");
  static void SetInt(std::string_view key, int value);
  // Non-finite values are refused with a warning: they would come back as garbage.
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  // Writes a value of whichever type it holds, through the typed setter of that type.
  static void Set(std::string_view key, const PrefValue& value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Forces everything written so far to disk (quit, going to the background).
  static void Save();

  // The store behind these calls; the app installs one at start, tests install their own.
  static void Install(PrefStore* store);
  static PrefStore* Store();
};

}  // namespace eng
