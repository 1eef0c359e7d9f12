// Shared by the menu tests: the game fixture with a headless scene's modules and a sound manager
// whose menu clips are stand-ins.
#pragma once

#include "support/GameTest.h"

namespace flow_test {

using game_test::kFrame;

class FlowTest : public game_test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    AddModules();
    AddSoundManager({"ButtonClick", "BackButtonClip", "MainMenuClip", "GamePlayClip", "xpgain"});
  }
};

}  // namespace flow_test
