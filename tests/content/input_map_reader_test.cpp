// The input map as the start-up check reads it (data/input.json): the shipped file binds every
// action the game wires, and a broken file is one line per problem naming where.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "content/InputMapReader.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Checks the reading of the key bindings: the shipped file must bind the actions in the order of
// input_content::kActions, and edited copies must give the expected problem lines. A case takes
// the parsed document from Shipped(), changes it and hands its text to LoadProblems. That function
// goes through a temporary file, since the reader takes a path, and removes it as soon as the
// reader returns. A caller that also wants the map that was read passes `out`.
std::vector<std::string> LoadProblems(const std::string& text, eng::InputMap* out = nullptr) {
  const fs::path file = fs::temp_directory_path() / ("input_map_" + std::to_string(::getpid()));
  std::ofstream(file) << text;
  auto result = InputMapReader::Load(file);
  fs::remove(file);
  if (out) *out = result.value;
  return result.Lines();
}

// Parsed anew on each call, so an edit made for one case does not reach the next.
json Shipped() {
  std::ifstream in(fs::path(ARENA_CONTENT_DIR) / "input.json");
  return json::parse(in);
}

TEST(InputMapContent, TheShippedFileBindsEveryActionInTheGamesOrder) {
  const auto result = InputMapReader::Load(fs::path(ARENA_CONTENT_DIR) / "input.json");
  EXPECT_TRUE(result.ok()) << result.Lines().front();
  const eng::InputMap& map = result.value;
  // Fatal, because the loop indexes kActions by the map's size.
  ASSERT_EQ(map.actions.size(), input_content::kActions.size());
  for (size_t i = 0; i < map.actions.size(); ++i) {
    EXPECT_EQ(map.actions[i].name, input_content::kActions[i]);
    EXPECT_FALSE(map.actions[i].keys.empty()) << map.actions[i].name;
  }
  // The order of the keys within a list is kept as well, not just the set of them.
  EXPECT_EQ(map.up, (std::vector<std::string>{"W", "Up"}));
}

TEST(InputMapContent, EachProblemIsOneLineAtItsPointer) {
  // `edit` changes a fresh copy of the shipped document. `expected` is looked for anywhere in the
  // line, because the line begins with the temporary file's path.
  struct Case {
    std::function<void(json&)> edit;
    std::string expected;
  };
  // JSON pointers write a slash inside a key as "~1", so the key "a/b" is reported at /a~1b. A
  // document that is not an object has an empty pointer, which leaves ": : " in its line. For the
  // 65-character key only the place is checked, not the wording.
  const std::vector<Case> cases = {
      {[](json& d) { d["actions"]["punhc"] = {"J"}; }, ": /actions/punhc: unknown action"},
      {[](json& d) { d["actions"].erase("fire"); }, ": /actions/fire: missing"},
      {[](json& d) { d["actions"]["beam"] = "L"; }, ": /actions/beam: must be an array"},
      {[](json& d) {
         // "Space" at index 0 is a valid key, so the pointer has to end in /1.
         d["actions"]["jump"] = {"Space", ""};
       },
       ": /actions/jump/1: must be a key"},
      {[](json& d) { d["actions"]["jump"] = {std::string(65, 'x')}; }, "/actions/jump/0"},
      {[](json& d) { d["move"].erase("left"); }, ": /move/left: missing"},
      {[](json& d) { d["move"]["forward"] = {"W"}; }, ": /move/forward: unknown key"},
      {[](json& d) { d["mvoe"] = json::object(); }, ": /mvoe: unknown key"},
      {[](json& d) { d["a/b"] = 1; }, ": /a~1b: unknown key"},
      {[](json& d) { d.erase("actions"); }, ": /actions: must be an object"},
      {[](json& d) { d = json::array(); }, ": : must be an object"},
  };
  for (const Case& c : cases) {
    json doc = Shipped();
    c.edit(doc);
    const auto problems = LoadProblems(doc.dump());
    // One fault must give one line: with "actions" erased, the reader reports the missing object
    // and not each action in it. The check also guards the problems[0] below.
    ASSERT_EQ(problems.size(), 1u) << doc.dump();
    EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
  }
  // Broken text cannot come from editing a parsed document, so it is passed in directly.
  const auto notJson = LoadProblems("{\"move\": ");
  ASSERT_EQ(notJson.size(), 1u);
  EXPECT_NE(notJson[0].find("not valid JSON"), std::string::npos) << notJson[0];
}

// A name no key or pad button goes by left the action dead without a word.
TEST(InputMapContent, UnknownKeyAndPadButtonNamesAreProblemsAtTheirPlace) {
  struct Case {
    const char* where;  // "actions/<action>" or "move/<direction>"
    std::vector<std::string> keys;
    std::vector<std::string> problems;  // after the file's name
  };
  // The hint for a name with no near match. "Pad Nope" gets this whole list, while "Pad
  // LeftShouldr", one letter short, gets a single suggestion instead.
  const std::string pads =
      "the pad buttons are \"Pad A\", \"Pad B\", \"Pad X\", \"Pad Y\", \"Pad LeftShoulder\", "
      "\"Pad RightShoulder\", \"Pad Start\", \"Pad Back\", \"Pad Up\", \"Pad Down\", "
      "\"Pad Left\", \"Pad Right\", \"Pad LeftStick\", \"Pad RightStick\"";
  const std::string sdl = "keys go by SDL's names (\"J\", \"Left Shift\", \"Keypad 4\")";
  const std::vector<Case> cases = {
      {"actions/jump",
       {"NoSuchKey", "Pad Nope"},
       {": /actions/jump/0: unknown key \"NoSuchKey\"; " + sdl,
        ": /actions/jump/1: unknown pad button \"Pad Nope\"; " + pads}},
      {"actions/sprint",
       {"Left Shft", "Pad LeftShouldr"},
       {": /actions/sprint/0: unknown key \"Left Shft\" (did you mean \"Left Shift\"?)",
        ": /actions/sprint/1: unknown pad button \"Pad LeftShouldr\" (did you mean "
        "\"Pad LeftShoulder\"?)"}},
      {"move/up", {"W", "Upp"}, {": /move/up/1: unknown key \"Upp\" (did you mean \"Up\"?)"}},
      {"actions/punch", {"JK"}, {": /actions/punch/0: unknown key \"JK\"; " + sdl}},
      // Names as the backend reports them, whatever the case, and one character of any layout.
      {"actions/beam", {"l", "left ctrl", "Keypad 7", "Ö", "pad x"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    json doc = Shipped();
    // The pointer reaches both levels at once, "/move/up" for example, and the assignment replaces
    // the whole key list. The indices in the expected lines therefore count within c.keys.
    doc[json::json_pointer(std::string("/") + c.where)] = c.keys;
    eng::InputMap map;
    auto problems = LoadProblems(doc.dump(), &map);
    // Cuts the file's path, leaving for example ": /move/up/1: ...". A line without ": /" makes
    // find return npos, which erases the whole line, so it cannot match an expected one.
    for (std::string& p : problems) p.erase(0, p.find(": /"));
    EXPECT_EQ(problems, c.problems);
  }
}

TEST(InputMapContent, AnEmptyListLeavesAnActionWithoutKeys) {
  json doc = Shipped();
  doc["actions"]["touch_controls"] = json::array();
  eng::InputMap map;
  // An empty list is accepted, whereas an action left out of the file is reported as missing.
  EXPECT_TRUE(LoadProblems(doc.dump(), &map).empty());
  const eng::InputMap::Action* a = map.Find("touch_controls");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->keys.empty());
}

}  // namespace
