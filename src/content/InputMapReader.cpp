/*
 * Builds an InputMap from a document with a "move" and an "actions" object. Read refuses other
 * top-level keys, then ReadMove and ReadActions fill their halves, both through Keys, which tests
 * each name with Unknown. Problems are collected while reading goes on, so a faulty file still
 * gives a partial map beside its errors. kActions decides which actions must be present and in
 * what order they are stored.
 */
#include "content/InputMapReader.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "platform/input/KeyNames.h"

namespace {

using input_content::kActions;

using nlohmann::json;
using Pointer = json::json_pointer;

// Longer than any key or pad button name; a longer one is a mistake, not a key.
constexpr size_t kMaxKeyName = 64;

std::string Quoted(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

// What is wrong with a name that no key or pad button goes by, or nothing when one does. A
// bound name the backend never reports would leave the action silently dead.
std::optional<std::string> Unknown(const std::string& name) {
  using eng::KeyNames;
  if (KeyNames::IsKey(name) || KeyNames::IsPadButton(name)) return std::nullopt;
  // Only decides which names to suggest. The prefix counts in any case, so "PAD Q" is compared
  // with pad buttons, while "Keypad 4" does not start with "pad " and stays a key. Just the left
  // side is lowered because the literal already is.
  const bool pad =
      name.size() > 4 && std::equal(name.begin(), name.begin() + 4, "pad ", [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
      });
  const auto names = pad ? KeyNames::PadButtons() : KeyNames::NamedKeys();
  std::string what = (pad ? "unknown pad button " : "unknown key ") + Quoted(name);
  if (auto likely = eng::ContentReader::Likely(name, names))
    return what + " (did you mean " + Quoted(*likely) + "?)";
  // With no close match, a key gets a few examples, while a pad button gets the whole list of
  // names.
  if (!pad) return what + "; keys go by SDL's names (\"J\", \"Left Shift\", \"Keypad 4\")";
  std::string list;
  for (std::string_view b : names) list += (list.empty() ? "" : ", ") + Quoted(b);
  return what + "; the pad buttons are " + list;
}

// An empty array is valid and gives no keys. A bad entry is reported under its index and left out;
// the others keep their order.
std::vector<std::string> Keys(const json& v, const Pointer& at, eng::ContentProblems& p) {
  std::vector<std::string> keys;
  if (!v.is_array()) {
    p.Problem(at, "must be an array of key names");
    return keys;
  }
  for (size_t i = 0; i < v.size(); ++i) {
    const json& k = v[i];
    // The type test must come first, as get<std::string>() throws on any other type. A name of 64
    // bytes passes and one of 65 does not.
    if (!k.is_string() || k.get<std::string>().empty() ||
        k.get<std::string>().size() > kMaxKeyName) {
      p.Problem(at / i, "must be a key name (\"J\", \"Left Shift\", \"Pad X\")");
      continue;
    }
    const std::string& name = k.get_ref<const std::string&>();
    if (auto unknown = Unknown(name)) {
      p.Problem(at / i, *unknown);
      continue;
    }
    keys.push_back(name);
  }
  return keys;
}

bool Known(std::string_view name) {
  for (std::string_view a : kActions)
    if (a == name) return true;
  return false;
}

std::string ActionList() {
  std::string list;
  for (std::string_view a : kActions) list += (list.empty() ? "" : ", ") + std::string(a);
  return list;
}

// Member pointers let one loop fill the four direction lists. A missing direction is reported and
// its list stays as the map had it.
void ReadMove(const json& doc, eng::InputMap& map, eng::ContentProblems& p) {
  const Pointer at("/move");
  auto it = doc.find("move");
  if (it == doc.end() || !it->is_object()) return p.Problem(at, "must be an object");
  struct Direction {
    const char* name;
    std::vector<std::string> eng::InputMap::*keys;
  };
  const Direction directions[] = {{"up", &eng::InputMap::up},
                                  {"down", &eng::InputMap::down},
                                  {"left", &eng::InputMap::left},
                                  {"right", &eng::InputMap::right}};
  for (const auto& d : directions) {
    auto k = it->find(d.name);
    if (k == it->end())
      p.Problem(at / d.name, "missing");
    else
      map.*d.keys = Keys(*k, at / d.name, p);
  }
  // Goes over the file's own keys, which the loop above cannot notice. A misspelt "lef" gives two
  // problems: "left" is missing and "lef" is unknown.
  for (const auto& [key, _] : it->items()) {
    bool known = false;
    for (const auto& d : directions) known = known || key == d.name;
    if (!known) p.Problem(at / key, "unknown key; the directions are up, down, left and right");
  }
}

void ReadActions(const json& doc, eng::InputMap& map, eng::ContentProblems& p) {
  const Pointer at("/actions");
  auto it = doc.find("actions");
  if (it == doc.end() || !it->is_object()) return p.Problem(at, "must be an object");
  // Unknown actions are only reported; the loop below never stores them, as it asks for the names
  // in kActions.
  for (const auto& [name, _] : it->items())
    if (!Known(name)) p.Problem(at / name, "unknown action; the actions are " + ActionList());
  // The game's order, not the file's: the events of one frame run alike whatever the file.
  for (std::string_view name : kActions) {
    const std::string key(name);
    auto a = it->find(key);
    if (a == it->end()) {
      p.Problem(at / key, "missing (an empty list leaves the action without keys)");
      continue;
    }
    // An action with an empty list, or with all its names refused, still gets an entry; only a
    // missing one gets none.
    map.actions.push_back({key, Keys(*a, at / key, p)});
  }
}

}  // namespace

eng::InputMap InputMapReader::Read(const json& doc, eng::ContentReader& reader) {
  eng::ContentProblems& problems = reader.problems();
  eng::InputMap map;
  // Returning here gives one message for the whole document. Going on would report both halves as
  // missing and, for an array, its indices as unknown keys.
  if (!doc.is_object()) {
    problems.Problem("", "must be an object with \"move\" and \"actions\"");
    return map;
  }
  for (const auto& [key, _] : doc.items())
    if (key != "move" && key != "actions")
      problems.Problem(Pointer() / key, "unknown key; the file holds move and actions");
  ReadMove(doc, map, problems);
  ReadActions(doc, map, problems);
  return map;
}

eng::ContentResult<eng::InputMap> InputMapReader::Load(const std::filesystem::path& file) {
  return eng::ContentReader::LoadTable(file, Read);
}
