/*
 * Routes typed reads and writes to whichever store is installed, or to an in-memory one when none
 * is. A read fetches the stored variant and takes it only if it holds the asked type. The setters
 * write to the store first and then announce the same value through EngineEvents, so a listener
 * that reads the key back finds it already written.
 */
#include "platform/PlayerPrefs.h"

#include <cassert>
#include <cmath>
#include <memory>

#include "platform/EngineEvents.h"
#include "platform/Log.h"
#include "platform/prefs/MemoryPrefStore.h"

namespace eng {
namespace {

// Nothing here deletes it, so whoever installs a store keeps it alive while it is in use.
PrefStore* g_store = nullptr;

PrefStore& Current() {
  if (!g_store) {
    // Nothing installed (a unit test that does not care): keep values for this process only.
    static MemoryPrefStore fallback;
    // Remembered until the next Install. Installing null leads back to this same object, with its
    // earlier values.
    g_store = &fallback;
  }
  return *g_store;
}

// The result points into `holder`, so the caller's optional must outlive it. Nothing is converted:
// an int read as a float gives null.
template <class T>
const T* Read(std::string_view key, std::optional<PrefValue>& holder) {
  holder = Current().Get(key);
  return holder ? std::get_if<T>(&*holder) : nullptr;
}

}  // namespace

void PlayerPrefs::Install(PrefStore* store) {
  g_store = store;
}
PrefStore* PlayerPrefs::Store() {
  return &Current();
}

int PlayerPrefs::GetInt(std::string_view key, int def) {
  std::optional<PrefValue> v;
  const int* i = Read<int>(key, v);
  return i ? *i : def;
}

float PlayerPrefs::GetFloat(std::string_view key, float def) {
  std::optional<PrefValue> v;
  const float* f = Read<float>(key, v);
  if (!f) return def;
  // SetFloat refuses such values, but the store can also be written without it.
  if (!std::isfinite(*f)) {
    Log::Warning("Preference '" + std::string(key) + "' holds a non-finite number; using default");
    return def;
  }
  return *f;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
  std::optional<PrefValue> v;
  const std::string* s = Read<std::string>(key, v);
  return s ? *s : std::string(def);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  PrefValue v(value);
  Current().Set(key, v);
  EngineEvents::PrefWritten(key, v);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  // Returning here keeps the old value and sends no event.
  if (!std::isfinite(value)) {
    Log::Warning("Preference '" + std::string(key) + "': refused a non-finite number");
    return;
  }
  PrefValue v(value);
  Current().Set(key, v);
  EngineEvents::PrefWritten(key, v);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  PrefValue v{std::string(value)};
  Current().Set(key, v);
  EngineEvents::PrefWritten(key, v);
}

// Going through the typed setters keeps SetFloat's check: a variant holding NaN is refused here
// too.
void PlayerPrefs::Set(std::string_view key, const PrefValue& value) {
  if (auto* i = std::get_if<int>(&value))
    SetInt(key, *i);
  else if (auto* f = std::get_if<float>(&value))
    SetFloat(key, *f);
  else
    SetString(key, std::get<std::string>(value));
}

// True for a value of any type, so GetInt can still give its default for a key that exists.
bool PlayerPrefs::HasKey(std::string_view key) {
  return Current().Get(key).has_value();
}
void PlayerPrefs::DeleteKey(std::string_view key) {
  Current().Delete(key);
}
void PlayerPrefs::DeleteAll() {
  Current().DeleteAll();
}

void PlayerPrefs::Save() {
  Current().Save();
  EngineEvents::PrefSaved();
}

}  // namespace eng
