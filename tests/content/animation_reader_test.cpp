// The animation reader: clips and controllers load by name, and each problem names its pointer.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "content/AnimationReader.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"

namespace {

// Parses one document that mixes sound and broken entries, then checks what is kept and what is
// reported. A bad entry is left out on its own: "Punch" loads although its neighbour "Bad" does
// not.
TEST(AnimationLibrary, LoadsClipsAndControllersAndReportsProblemsByPointer) {
  const auto result = AnimationReader::Parse(R"({
    "clips": [
      {"name": "Punch", "length": 1.0, "loop": false,
       "tracks": [{"path": "Arm", "property": "euler", "interpolation": "smooth",
                   "keys": [[0, 0, 0, 0], [0.5, 0, 90, 0]]}],
       "events": [{"time": 0.4, "op": "MeleeAttackStart"}, {"time": 0.6, "op": "Hit", "arg": 3}]},
      {"name": "Bad", "length": -1, "tracks": [{"property": "spin", "keys": [[0, 1]]}]}
    ],
    "controllers": [
      {"name": "Player", "default": "Idle",
       "parameters": [{"name": "Attack", "type": "trigger"}],
       "states": [{"name": "Idle"}, {"name": "Punch", "clip": "Punch"}],
       "transitions": [{"from": "any", "to": "Punch",
                        "conditions": [{"parameter": "Attack", "mode": "if"}]},
                       {"from": "Punch", "to": "Idle", "exitTime": 1.0, "duration": 0.1},
                       {"from": "Idle", "to": "Nowhere", "exitTime": 1}]}
    ]})",
                                             "monster.json");
  const eng::AnimationLibrary& lib = result.value;
  const std::vector<std::string> problems = result.Lines();
  // Must stop the test on failure, as the next lines dereference the clip.
  ASSERT_NE(lib.Clip("Punch"), nullptr);
  EXPECT_EQ(lib.Clip("Punch")->events().size(), 2u);
  // The argument is held in a variant, and std::get<int> throws if the number was stored as
  // another type.
  EXPECT_EQ(std::get<int>(lib.Clip("Punch")->events()[1].arg), 3);
  EXPECT_EQ(lib.Clip("Bad"), nullptr);
  EXPECT_EQ(lib.Controller("Player"), nullptr);  // it has a problem, so it is left out
  // The order counts: clips come before controllers, and the three faults of "Bad" are all listed
  // rather than just the first. The key [0, 1] is reported even though its track's property is
  // unknown as well. "Idle" without a clip and "any" as a source give no line, so both are
  // allowed.
  const std::vector<std::string> expected = {
      "monster.json: /clips/1/length: must be greater than 0",
      "monster.json: /clips/1/tracks/0/property: must be \"position\", \"euler\", \"rotation\", "
      "\"scale\" or \"fill\"",
      "monster.json: /clips/1/tracks/0/keys/0: must be [time, x, y, z]",
      "monster.json: /controllers/0/transitions/2/to: no state named 'Nowhere'",
  };
  EXPECT_EQ(problems, expected);
}

}  // namespace
