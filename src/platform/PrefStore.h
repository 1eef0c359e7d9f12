// The device's preference store: string keys mapped to an int, a float or a string that survive
// between runs. Game code reaches it through PlayerPrefs; backends implement this interface.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

enum class PrefType { Int, Float, String };

using PrefValue = std::variant<int, float, std::string>;

// How long opening a store's file waits for a lock that another connection holds: long enough
// to ride out its checkpoint, short enough not to freeze the game for long when another copy of
// it holds the file.
inline constexpr std::chrono::milliseconds kPrefStoreBusyTimeout{1000};

PrefType TypeOf(const PrefValue& value);
std::string_view PrefTypeName(PrefType type);  // "int", "float", "string"

class PrefStore {
 public:
  virtual ~PrefStore() = default;

  // A read of a key that holds another type than asked gives the caller's default.
  virtual std::optional<PrefValue> Get(std::string_view key) const = 0;
  // A write has reached durable storage (or failed with a logged error) when it returns.
  virtual void Set(std::string_view key, const PrefValue& value) = 0;
  virtual void Delete(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Every key with its value, sorted by key: the state document lists them.
  virtual std::vector<std::pair<std::string, PrefValue>> All() const = 0;
  // Forces everything written so far into the main file with a full sync.
  virtual void Save() = 0;
  // True when the store lives in memory only (for example the data folder was unwritable).
  virtual bool IsVolatile() const = 0;
  // Writes between BeginBatch and CommitBatch land together or not at all: a crash in between
  // leaves the store as it was before BeginBatch. Reads inside the batch see its writes. Calls
  // do not nest here; PrefBatch counts the nesting and calls only the outermost pair.
  virtual void BeginBatch() {}
  virtual void CommitBatch() {}
};

}  // namespace eng
