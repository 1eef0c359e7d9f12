// The play canvas as the scene builds it: keyboard, game pad and the on-screen controls all
// land in the same player input state, the beam and fire inputs cross as the game wires them,
// H hides and shows the touch controls and Escape gives the locked pointer up, all as the input
// map binds them.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "combat/PlayerInputState.h"
#include "content/ContentLoader.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/controls/DesktopControls.h"
#include "platform/device/none/RecordingDevice.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "scenes/gameplay/GameplayHud.h"

namespace {

// The tests drive raw input through eng::Input, step the engine, and read the outcome from the
// player's PlayerInputState, from the Controls object or from a recording device. SetUp builds a
// player and the HUD from the loaded content, so the key bindings are the shipped ones unless a
// test replaces them. Input and preferences are global, so the fixture resets them around every
// test. The Key and Touch helpers step a frame themselves; after a direct eng::Input call the test
// has to do it.
constexpr float kDt = 1.0f / 60;
using glm::vec2;

// input and canvas point into objects owned by engine_ and are good only until TearDown resets it.
class GameplayHud : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetStderrEnabled(false);
    eng::PlayerPrefs::Install(&store_);
    eng::Input::Reset();
    eng::Screen::SetSize(1920, 1080);
    std::vector<std::string> problems;
    content_ = ContentLoader::Load(ARENA_CONTENT_DIR, problems);
    // A fatal failure in SetUp skips the test body, so content_ is never dereferenced empty.
    ASSERT_TRUE(content_) << (problems.empty() ? "" : problems.front());
    engine_.emplace();
    engine_->AddModule(std::make_unique<eng::EventSystem>());
    auto& player = eng::GameObject::Create("Player");
    player.SetTag("Player");
    // BuildGameplayHud is handed only the content, so the tagged player and its input state have
    // to exist before it runs.
    input = &player.AddComponent<PlayerInputState>();
    BuildGameplayHud(*content_);
    canvas = engine_->FindByName("PlayCanvas");
    ASSERT_NE(canvas, nullptr);
    // One frame passes here so that no test's first input falls into the HUD's first frame.
    Frames(1);
  }
  void TearDown() override {
    // The engine goes while the preference store is still installed; the global pointer is then
    // cleared before store_ is destroyed with the fixture.
    engine_.reset();
    eng::Input::Reset();
    eng::PlayerPrefs::Install(nullptr);
    eng::Log::SetStderrEnabled(true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(kDt);
  }
  // The key stays down over later frames until a second call releases it, which lets tests hold
  // several at once.
  void Key(const char* name, bool down) {
    eng::Input::SetKey(name, down);
    Frames(1);
  }
  // ASSERT needs a void function, so a missing control is reported with EXPECT and the point (0,
  // 0) is returned instead of following a null pointer.
  vec2 Centre(const char* control) {
    eng::GameObject* o = canvas->FindChild(std::string("Controls/") + control);
    EXPECT_NE(o, nullptr) << control;
    return o ? o->GetComponent<eng::RectTransform>()->ScreenRect().center() : vec2(0);
  }
  void Touch(const char* control, bool down) {
    // Press and release carry the same pointer id, so the two calls describe one finger.
    eng::Input::PointerEvent(3, down ? eng::PointerPhase::Down : eng::PointerPhase::Up,
                             Centre(control));
    Frames(1);
  }

  eng::MemoryPrefStore store_;
  std::optional<Content> content_;
  std::optional<eng::Engine> engine_;
  PlayerInputState* input = nullptr;
  eng::GameObject* canvas = nullptr;
};

TEST_F(GameplayHud, KeysPadAndTouchButtonsSetTheSameFlags) {
  struct Case {
    const char* key;
    const char* pad;
    const char* button;
    bool PlayerInputState::*flag;
  };
  // The last two rows cross: BeamButton sets laserattack, while FireButton sets beamattack.
  const Case cases[] = {
      {"Space", "Pad A", "JumpButton", &PlayerInputState::jump},
      {"J", "Pad X", "PunchButton", &PlayerInputState::meleattack},
      {"K", "Pad Y", "JumpAttackButton", &PlayerInputState::jumpattack},
      {"L", "Pad B", "BeamButton", &PlayerInputState::laserattack},
      {"I", "Pad RightShoulder", "FireButton", &PlayerInputState::beamattack},
  };
  for (const Case& c : cases) {
    // Each input is released and its flag seen to clear before the next is tried, so a flag left
    // on cannot pass for the next input's work.
    for (const char* key : {c.key, c.pad}) {
      Key(key, true);
      EXPECT_TRUE(input->*c.flag) << key;
      Key(key, false);
      EXPECT_FALSE(input->*c.flag) << key;
    }
    Touch(c.button, true);
    EXPECT_TRUE(input->*c.flag) << c.button;
    Touch(c.button, false);
    EXPECT_FALSE(input->*c.flag) << c.button;
  }
}

TEST_F(GameplayHud, KeyboardPadAndStickMoveTheSameWay) {
  Key("W", true);
  EXPECT_EQ(input->move, vec2(0, 1));
  // W is still held, so the two keys add up to (1, 1); the diagonal is not scaled to length one.
  Key("D", true);
  EXPECT_EQ(input->move, vec2(1, 1));
  Key("W", false);
  Key("D", false);
  EXPECT_EQ(input->move, vec2(0));

  eng::Input::SetAxis("LeftY", 1.0f);
  Frames(1);
  EXPECT_EQ(input->move, vec2(0, 1));
  eng::Input::SetAxis("LeftY", 0.05f);  // inside the dead zone
  Frames(1);
  EXPECT_EQ(input->move, vec2(0));

  const vec2 centre = Centre("Joystick");
  eng::Input::PointerEvent(1, eng::PointerPhase::Down, centre);
  Frames(1);
  // Screen y grows downwards, so an offset of -400 has to come out as move.y = +1, a full push and
  // no more.
  eng::Input::PointerEvent(1, eng::PointerPhase::Move, centre + vec2(0, -400));  // up, far
  Frames(1);
  EXPECT_NEAR(input->move.x, 0.0f, 1e-4f);
  EXPECT_NEAR(input->move.y, 1.0f, 1e-4f);
  eng::Input::PointerEvent(1, eng::PointerPhase::Up, centre);
  Frames(1);
  EXPECT_EQ(input->move, vec2(0));
}

TEST_F(GameplayHud, SprintButtonRunsAheadWhileShiftOnlySprints) {
  Touch("SprintButton", true);
  EXPECT_TRUE(input->sprint);
  // The touch button gives the forward move by itself, with no direction held, and its release
  // must clear both.
  EXPECT_EQ(input->move, vec2(0, 1));
  Touch("SprintButton", false);
  EXPECT_FALSE(input->sprint);
  EXPECT_EQ(input->move, vec2(0));

  Key("A", true);
  Key("Left Shift", true);
  EXPECT_TRUE(input->sprint);
  EXPECT_EQ(input->move, vec2(-1, 0)) << "the keys keep steering";
}

TEST_F(GameplayHud, LockedMouseAndRightStickLook) {
  eng::Input::SetPointerLocked(true);
  eng::Input::AddMouseDelta(10.0f, -5.0f);
  Frames(1);
  // Look is a rate in degrees per second, so one frame's pixels are divided by the frame time: 10
  // pixels in 1/60 s count as 600 pixels a second, times the degrees per pixel.
  const float perPixel = content_->world.mouseDegreesPerPixel / kDt;
  EXPECT_NEAR(input->look.x, 10.0f * perPixel, 1e-2f);
  EXPECT_NEAR(input->look.y, -5.0f * perPixel, 1e-2f);
  // The mouse delta must last a single frame, or the view would go on turning after the mouse
  // stops.
  Frames(1);
  EXPECT_EQ(input->look, vec2(0)) << "no movement, no look";

  eng::Input::SetPointerLocked(false);
  eng::Input::SetAxis("RightY", 1.0f);  // stick up looks up: negative pitch
  Frames(1);
  // The stick's setting is already a rate per second, so the frame time plays no part here.
  EXPECT_NEAR(input->look.y, -content_->world.padLookDegreesPerSecond, 1e-3f);
  eng::Input::SetAxis("RightY", 0.0f);
  Frames(1);
  EXPECT_EQ(input->look, vec2(0));
}

TEST_F(GameplayHud, HHidesAndShowsTheTouchControls) {
  eng::GameObject* controls = canvas->FindChild("Controls");
  ASSERT_NE(controls, nullptr);
  for (const char* name : {"Joystick", "LookZone", "JumpButton", "SprintButton", "PunchButton",
                           "JumpAttackButton", "BeamButton", "FireButton"})
    EXPECT_NE(controls->FindChild(name), nullptr) << name;
  Key("W", true);  // other input does not hide them
  EXPECT_TRUE(controls->activeSelf());
  Key("H", true);
  EXPECT_FALSE(controls->activeSelf());
  // Released first, so that the next call is a new press and toggles the controls back.
  Key("H", false);
  Key("H", true);
  EXPECT_TRUE(controls->activeSelf());
}

}  // namespace

namespace {

TEST_F(GameplayHud, EscapeGivesTheLockedPointerUpAndTheMapDecidesTheKeys) {
  auto& device = engine_->AddModule(std::make_unique<eng::RecordingDevice>());
  Key("Escape", true);  // an unlocked pointer: nothing to give up
  Key("Escape", false);
  EXPECT_TRUE(device.calls().empty());
  eng::Input::SetPointerLocked(true);
  Key("Escape", true);
  // The whole list is compared, so exactly one unlock request may have been recorded.
  EXPECT_EQ(device.calls(), (std::vector<eng::RecordingDevice::Call>{{"pointer_lock", "false"}}));
  Key("Escape", false);

  // Bound elsewhere by the map, the same actions follow their new keys.
  content_->input.actions = {{"punch", {"P"}}, {"touch_controls", {"T"}}};
  auto* desk = canvas->GetComponent<eng::DesktopControls>();
  ASSERT_NE(desk, nullptr);
  // The assignment above replaced all the actions, so punch and touch_controls are the only ones
  // left in the map handed over here.
  desk->SetInputMap(content_->input);
  Key("P", true);
  EXPECT_TRUE(input->meleattack);
  Key("P", false);
  eng::GameObject* controls = canvas->FindChild("Controls");
  Key("T", true);
  EXPECT_FALSE(controls->activeSelf());
}

}  // namespace
