// The desktop controls with a map the test makes up: the engine binds whatever names and keys
// the game's map holds, and knows no action or key of its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/controls/DesktopControls.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace {

using glm::vec2;

// Records what the controls send to their listeners, so the tests can compare whole sequences of
// calls and also see calls that should not happen.
class DesktopControlsMap : public ::testing::Test {
 protected:
  void SetUp() override {
    // Input is shared by the whole process and some tests end with keys held, so it is cleared
    // here and again in TearDown.
    eng::Input::Reset();
    engine_.AddModule(std::make_unique<eng::EventSystem>());
    eng::InputMap map;
    map.up = {"I"};
    map.down = {"K"};
    map.left = {"J"};
    map.right = {"L"};
    map.actions = {{"hop", {"Q", "Pad Y"}}, {"unbound", {}}};
    desk = &eng::GameObject::Create("Desk").AddComponent<eng::DesktopControls>();
    desk->SetInputMap(map);
    desk->onMove.AddListener([this](vec2 v) { moves.push_back(v); });
    desk->Action("hop").AddListener([this](bool held) { hops.push_back(held); });
    Frame();
  }
  void TearDown() override { eng::Input::Reset(); }
  void Frame() { engine_.Frame(1.0f / 60); }
  // Runs a frame after each change, so two keys pressed in turn are seen as two changes.
  void Key(const char* name, bool down) {
    eng::Input::SetKey(name, down);
    Frame();
  }

  eng::Engine engine_;
  eng::DesktopControls* desk = nullptr;
  std::vector<vec2> moves;
  std::vector<bool> hops;
};

TEST_F(DesktopControlsMap, ActionsRunOnTheMapsKeysAndOnNoOthers) {
  // "J" is in the map, but as a steering key, so it must not run "hop".
  for (const char* other : {"Space", "J", "Pad A", "W"}) Key(other, true);
  EXPECT_TRUE(hops.empty());
  Key("Q", true);
  Key("Pad Y", true);  // a second key of a held action changes nothing
  // "Pad Y" is still down, so the action stays held; false arrives when its last key is released.
  Key("Q", false);
  EXPECT_EQ(hops, std::vector<bool>{true});
  Key("Pad Y", false);
  EXPECT_EQ(hops, (std::vector<bool>{true, false}));
}

TEST_F(DesktopControlsMap, TheMapsKeysSteerAndWASDDoesNot) {
  Key("W", true);
  EXPECT_TRUE(moves.empty());
  Key("I", true);
  Key("L", true);
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0], vec2(0, 1));
  // Two directions add up to (1, 1); the diagonal is not shortened to length 1.
  EXPECT_EQ(moves[1], vec2(1, 1));
}

TEST_F(DesktopControlsMap, ANewMapKeepsTheListenersAndAnUnknownActionHasNoKeys) {
  eng::InputMap rebound;
  rebound.actions = {{"hop", {"E"}}};
  // The listener was added under the old map and still hears "hop", now from "E" and no longer
  // from "Q".
  desk->SetInputMap(rebound);
  Key("Q", true);
  EXPECT_TRUE(hops.empty());
  Key("E", true);
  EXPECT_EQ(hops, std::vector<bool>{true});

  bool ran = false;
  // Asking for an unlisted name still gives something to listen to; it just has no key to run it.
  desk->Action("never-bound").AddListener([&](bool) { ran = true; });
  for (const char* key : {"A", "Escape", "Pad X"}) Key(key, true);
  EXPECT_FALSE(ran);
}

}  // namespace
