// The player input state and the control bridge as their callers use them: by name (the
// driver, data) with the exact fields each operation writes, the sprint button's run-ahead,
// the look switch, the pointer lock, and the texts they log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/PlayerInputState.h"
#include "combat/UICanvasControllerInput.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/device/none/RecordingDevice.h"

namespace {

// Drives a player object that carries both the input state and the control bridge, with a
// recording device in place of a real one. Send reaches operations by name through SendMessage,
// while other tests call the components directly. Results are read from the input state's public
// fields, the device's pointer lock and the captured log. The bridge writes to the input state it
// is pointed at, so the constructor has to link the two.
class PlayerInput : public ::testing::Test {
 protected:
  PlayerInput() {
    eng::Log::SetStderrEnabled(false);
    auto& player = eng::GameObject::Create("Player");
    input = &player.AddComponent<PlayerInputState>();
    bridge = &player.AddComponent<UICanvasControllerInput>();
    bridge->playerInputState = input;
  }
  ~PlayerInput() override { eng::Log::SetStderrEnabled(true); }
  // Calls `op` by name with `args`, as the driver's call step does.
  void Send(const char* op, std::vector<eng::OpValue> args) {
    // Exactly one receiver must answer, though both components sit on the same object. A failed
    // ASSERT leaves only this helper, and the calling test carries on.
    ASSERT_EQ(input->gameObject().SendMessage(eng::OpIdOf(op), args), 1) << op;
  }

  // Declared before `device`, whose initialiser adds a module to it. Both are ready before the
  // constructor body creates the player.
  eng::Engine engine;
  eng::RecordingDevice& device = engine.AddModule(std::make_unique<eng::RecordingDevice>());
  PlayerInputState* input = nullptr;
  UICanvasControllerInput* bridge = nullptr;
};

TEST_F(PlayerInput, EachFlagOperationWritesItsOwnField) {
  struct Case {
    const char* op;
    bool PlayerInputState::*field;
  };
  // The laser operations write laserattack and the beam ones beamattack, whatever the buttons
  // they are wired to show.
  const Case cases[] = {
      {"OnJump", &PlayerInputState::jump},
      {"JumpInput", &PlayerInputState::jump},
      {"VirtualJumpInput", &PlayerInputState::jump},
      {"SprintInput", &PlayerInputState::sprint},
      {"OnMeleAttack", &PlayerInputState::meleattack},
      {"meleInput", &PlayerInputState::meleattack},
      {"VirtualMeleInput", &PlayerInputState::meleattack},
      {"OnlaserAttack", &PlayerInputState::laserattack},
      {"laserInput", &PlayerInputState::laserattack},
      {"VirtuallaserInput", &PlayerInputState::laserattack},
      {"OnjumpAtack", &PlayerInputState::jumpattack},
      {"jumpatackInput", &PlayerInputState::jumpattack},
      {"VirtualjumpAttackInput", &PlayerInputState::jumpattack},
      {"OnBeamAttack", &PlayerInputState::beamattack},
      {"beamInput", &PlayerInputState::beamattack},
      {"VirtualbeamInput", &PlayerInputState::beamattack},
  };
  bool PlayerInputState::*all[] = {&PlayerInputState::jump,       &PlayerInputState::sprint,
                                   &PlayerInputState::meleattack, &PlayerInputState::laserattack,
                                   &PlayerInputState::jumpattack, &PlayerInputState::beamattack};
  for (const Case& c : cases) {
    Send(c.op, {true});
    // Goes through all six flags for each operation, so a write to a wrong or an extra field fails
    // as surely as a missing one.
    for (auto f : all) EXPECT_EQ(input->*f, f == c.field) << c.op;
    // The release also clears the flag for the next row, which expects every field but its own to
    // be false.
    Send(c.op, {false});
    EXPECT_FALSE(input->*c.field) << c.op;
  }
}

TEST_F(PlayerInput, VectorsByNameAndTheLookSwitch) {
  Send("MoveInput", {0.5f, -1.0f});
  EXPECT_EQ(input->move, glm::vec2(0.5f, -1.0f));
  Send("VirtualMoveInput", {1, 0});  // ints from JSON count as numbers
  EXPECT_EQ(input->move, glm::vec2(1, 0));
  Send("OnLook", {3.0f, 4.0f});
  EXPECT_EQ(input->look, glm::vec2(3, 4));
  input->cursorInputForLook = false;
  // The values differ from the 3, 4 already stored, so a write that slipped past the switch would
  // show.
  Send("OnLook", {9.0f, 9.0f});
  EXPECT_EQ(input->look, glm::vec2(3, 4)) << "pointer look is ignored";
  Send("VirtualLookInput", {1.0f, 2.0f});
  EXPECT_EQ(input->look, glm::vec2(1, 2)) << "the on-screen look zone still turns";
}

TEST_F(PlayerInput, SprintActionsRunAheadAndSayWhatTheyDo) {
  eng::LogCapture log;
  input->MoveInput(glm::vec2(-0.5f, 0.2f));
  input->OnSprint(true);
  EXPECT_EQ(input->move, glm::vec2(-0.5f, 1.0f)) << "y forced forward, x kept";
  EXPECT_TRUE(input->sprint);
  EXPECT_TRUE(log.Contains("oper ayaha"));

  // Unlike OnSprint, the bridge replaces the whole vector: x goes from -0.5 to 0 on the press, and
  // the release zeroes both axes.
  bridge->VirtualSprintInput(true);
  EXPECT_EQ(input->move, glm::vec2(0, 1));
  bridge->VirtualSprintInput(false);
  EXPECT_EQ(input->move, glm::vec2(0));
  EXPECT_FALSE(input->sprint);
  EXPECT_TRUE(log.Contains("ayaa haTrue"));
  EXPECT_TRUE(log.Contains("ayaa haFalse"));
}

TEST_F(PlayerInput, PointerLockFollowsFocusAndSetCursorState) {
  input->OnApplicationFocus(true);
  EXPECT_TRUE(device.pointerLocked()) << "cursorLocked defaults to true";
  // Acts on the device at once, without waiting for a focus change.
  input->SetCursorState(false);
  EXPECT_FALSE(device.pointerLocked());
  input->cursorLocked = false;
  // The pointer is already free here, so this shows that gaining focus does not lock it again once
  // cursorLocked is false.
  input->OnApplicationFocus(true);
  EXPECT_FALSE(device.pointerLocked());
}

TEST_F(PlayerInput, BridgeWithoutAnInputStateWarnsOnce) {
  bridge->playerInputState = nullptr;
  eng::LogCapture log;
  // Two different operations share the single warning, and both calls are dropped. The fixture's
  // own `input` pointer still reaches the state, which lets the last check see that jump was not
  // written.
  bridge->VirtualJumpInput(true);
  bridge->VirtualMoveInput(glm::vec2(1, 0));
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
  EXPECT_FALSE(input->jump);
}

}  // namespace
