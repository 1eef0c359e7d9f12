// The on-screen stick, look zone and buttons driven through the event system the way fingers
// (and the automation driver) drive them: values, clamping, release, and two fingers at once.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/controls/OnScreenButton.h"
#include "platform/controls/OnScreenLookZone.h"
#include "platform/controls/OnScreenStick.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

using eng::PointerPhase;
using glm::vec2;

// Also the divisor in the expected look values, which are degrees per second and not per frame.
constexpr float kDt = 1.0f / 60;

// Builds a canvas with a look zone, a stick and a button, and logs what each sends to its
// listeners. Fingers go in through Input and reach the controls when a frame runs.
class OnScreenControls : public ::testing::Test {
 protected:
  void SetUp() override {
    // Input outlives a test, and the last test here ends with a finger still down.
    eng::Input::Reset();
    eng::Screen::SetSize(1920, 1080);  // canvas units are pixels at the reference size
    auto& canvas = eng::GameObject::Create("Canvas");
    canvas.AddComponent<eng::RectTransform>();
    canvas.AddComponent<eng::Canvas>();

    // Covers the right half of the screen, x from 960 to 1920 over the full height.
    auto& lookObject = Element(canvas, "LookZone", vec2(960, 0), vec2(960, 1080));
    look = &lookObject.AddComponent<eng::OnScreenLookZone>();
    look->onLook.AddListener([this](vec2 v) { looks.push_back(v); });

    // From (100, 100) with a size of 300, so the centre is (250, 250), where the tests put the
    // finger down.
    auto& ring = Element(canvas, "Joystick", vec2(100, 100), vec2(300, 300));
    auto& knobObject = eng::GameObject::Create("Knob", &ring);
    knob = &knobObject.AddComponent<eng::RectTransform>();
    stick = &ring.AddComponent<eng::OnScreenStick>();
    stick->knob = knob;
    // A drag of 100 units gives a full value of 1, so 50 units give 0.5.
    stick->movementRange = 100;
    stick->onValueChanged.AddListener([this](vec2 v) { moves.push_back(v); });

    // Covers x 1600 to 1750 and y 100 to 250, with its centre at (1675, 175). This lies within the
    // look zone's area, and a press there goes to the button, which is created later.
    auto& buttonObject = Element(canvas, "JumpButton", vec2(1600, 100), vec2(150, 150));
    button = &buttonObject.AddComponent<eng::OnScreenButton>();
    button->onPressedChanged.AddListener([this](bool b) { presses.push_back(b); });
  }

  // An image with its bottom-left corner at `at`, canvas units (y up).
  eng::GameObject& Element(eng::GameObject& parent, const char* name, vec2 at, vec2 size) {
    auto& o = eng::GameObject::Create(name, &parent);
    auto& rt = o.AddComponent<eng::RectTransform>();
    // With anchors and pivot at zero, the position runs from the parent's bottom-left corner to
    // the element's own.
    rt.anchorMin = rt.anchorMax = rt.pivot = vec2(0);
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    o.AddComponent<eng::Image>();
    return o;
  }
  // Canvas point (y up) to screen pixels (y down).
  static vec2 Px(vec2 canvas) { return vec2(canvas.x, 1080 - canvas.y); }
  // One event, then one frame. Events that must fall in the same frame have to go to
  // Input::PointerEvent directly.
  void Finger(int id, PointerPhase phase, vec2 canvasPoint) {
    eng::Input::PointerEvent(id, phase, Px(canvasPoint));
    engine.Frame(kDt);
  }

  eng::Engine engine;
  // Uses `engine` in its initializer, so it must stay declared after it.
  eng::EventSystem& events = engine.AddModule(std::make_unique<eng::EventSystem>());
  eng::OnScreenLookZone* look = nullptr;
  eng::OnScreenStick* stick = nullptr;
  eng::RectTransform* knob = nullptr;
  eng::OnScreenButton* button = nullptr;
  std::vector<vec2> looks, moves;
  std::vector<bool> presses;
};

TEST_F(OnScreenControls, StickFollowsTheKnobClampsToTheRingAndReturnsOnRelease) {
  const vec2 centre(250, 250);
  Finger(0, PointerPhase::Down, centre);
  EXPECT_EQ(stick->value(), vec2(0));
  Finger(0, PointerPhase::Move, centre + vec2(50, 0));
  EXPECT_FLOAT_EQ(stick->value().x, 0.5f);
  EXPECT_FLOAT_EQ(stick->value().y, 0.0f);
  EXPECT_FLOAT_EQ(knob->anchoredPosition.x, 50.0f);

  // The pull of 400 units is cut to the range of 100, which gives a value of 1.
  Finger(0, PointerPhase::Move, centre + vec2(0, 400));  // far outside the ring
  EXPECT_FLOAT_EQ(stick->value().x, 0.0f);
  EXPECT_FLOAT_EQ(stick->value().y, 1.0f);
  // The pull is about 424 units long. Cut to 100 with its direction kept, it leaves -70.71 on each
  // axis, where a clamp per axis would give -100.
  Finger(0, PointerPhase::Move, centre + vec2(-300, -300));
  EXPECT_NEAR(stick->value().x, -0.7071f, 1e-3f) << "clamped to the ring, not to a square";
  EXPECT_NEAR(stick->value().y, -0.7071f, 1e-3f);
  EXPECT_NEAR(knob->anchoredPosition.x, -70.71f, 0.01f);

  // The finger lifts far outside the ring, and the stick still gets the release.
  Finger(0, PointerPhase::Up, centre + vec2(-300, -300));
  EXPECT_EQ(stick->value(), vec2(0));
  EXPECT_EQ(knob->anchoredPosition, vec2(0));
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.back(), vec2(0)) << "the release is reported";
}

TEST_F(OnScreenControls, LookZoneReportsEachFramesDragAndZeroAfter) {
  Finger(0, PointerPhase::Down, vec2(1400, 500));
  Finger(0, PointerPhase::Move, vec2(1420, 500));  // past the drag threshold: 20 units right
  ASSERT_EQ(looks.size(), 1u);
  // 20 units in a sixtieth of a second: 1200 times degreesPerUnit per second.
  EXPECT_NEAR(looks[0].x, 20 * look->degreesPerUnit / kDt, 1e-3f);
  EXPECT_FLOAT_EQ(looks[0].y, 0.0f);
  Finger(0, PointerPhase::Move, vec2(1420, 510));  // up on the screen: y is negative
  ASSERT_EQ(looks.size(), 2u);
  EXPECT_FLOAT_EQ(looks[1].x, 0.0f);
  EXPECT_NEAR(looks[1].y, -10 * look->degreesPerUnit / kDt, 1e-3f);
  // A resting finger sends no event, so the zone has to notice the frame without a drag and report
  // one zero, or a listener would go on turning at the last rate.
  engine.Frame(kDt);  // the finger rests
  ASSERT_EQ(looks.size(), 3u);
  EXPECT_EQ(looks[2], vec2(0));
  engine.Frame(kDt);
  EXPECT_EQ(looks.size(), 3u) << "nothing more while nothing changes";
}

TEST_F(OnScreenControls, StickAndLookZoneWorkWithTwoFingersAtOnce) {
  Finger(0, PointerPhase::Down, vec2(250, 250));
  Finger(1, PointerPhase::Down, vec2(1400, 500));
  // Both moves go in before the single frame below, so the two controls must sort out their
  // fingers within it. Finger() would put a frame between them.
  eng::Input::PointerEvent(0, PointerPhase::Move, Px(vec2(250, 350)));
  eng::Input::PointerEvent(1, PointerPhase::Move, Px(vec2(1430, 500)));
  engine.Frame(kDt);
  EXPECT_FLOAT_EQ(stick->value().y, 1.0f);
  EXPECT_GT(look->value().x, 0.0f);
  Finger(1, PointerPhase::Up, vec2(1430, 500));
  EXPECT_FLOAT_EQ(stick->value().y, 1.0f) << "lifting the look finger leaves the stick held";
  Finger(0, PointerPhase::Up, vec2(250, 350));
  EXPECT_EQ(stick->value(), vec2(0));
}

TEST_F(OnScreenControls, ButtonIsPressedWhileHeldEvenWhenTheFingerDrifts) {
  Finger(0, PointerPhase::Down, vec2(1675, 175));
  EXPECT_TRUE(button->pressed());
  // (1800, 400) is past the button on both axes, but the press belongs to the finger until it
  // lifts.
  Finger(0, PointerPhase::Move, vec2(1800, 400));  // off the button
  EXPECT_TRUE(button->pressed());
  Finger(0, PointerPhase::Up, vec2(1800, 400));
  EXPECT_FALSE(button->pressed());
  EXPECT_EQ(presses, (std::vector<bool>{true, false}));

  Finger(2, PointerPhase::Down, vec2(1675, 175));
  // No frame runs between this and the check, so the release must be sent from within the
  // switch-off itself.
  button->gameObject().SetActive(false);  // hidden while held: released, not stuck
  EXPECT_EQ(presses, (std::vector<bool>{true, false, true, false}));
}

// Each control belongs to the finger that went down on it: a second finger on it changes
// nothing, and switching the control off while held lets go at once.
TEST_F(OnScreenControls, EachControlKeepsItsFirstFingerAndLetsGoWhenSwitchedOff) {
  Finger(0, PointerPhase::Down, vec2(250, 250));
  // 50 units to the right of the centre, so the value is 0.5.
  Finger(0, PointerPhase::Move, vec2(300, 250));
  Finger(1, PointerPhase::Down, vec2(200, 250));  // a second finger on the held stick
  // Were this finger followed, its 100 units upward would show as y = 1.
  Finger(1, PointerPhase::Move, vec2(200, 350));
  EXPECT_FLOAT_EQ(stick->value().x, 0.5f);
  EXPECT_FLOAT_EQ(stick->value().y, 0.0f);
  Finger(1, PointerPhase::Up, vec2(200, 350));
  EXPECT_FLOAT_EQ(stick->value().x, 0.5f) << "the second finger's lift leaves the stick held";
  // The value, the knob and the listener are checked without a frame in between, so the reset
  // cannot wait for the next one.
  stick->gameObject().SetActive(false);
  EXPECT_EQ(stick->value(), vec2(0));
  EXPECT_EQ(knob->anchoredPosition, vec2(0));
  EXPECT_EQ(moves.back(), vec2(0));
  Finger(0, PointerPhase::Up, vec2(300, 250));

  Finger(2, PointerPhase::Down, vec2(1675, 175));
  // Also inside the button, so it is the first finger's hold, not the place, that keeps this one
  // out.
  Finger(3, PointerPhase::Down, vec2(1700, 200));
  Finger(3, PointerPhase::Up, vec2(1700, 200));
  EXPECT_TRUE(button->pressed()) << "the second finger's lift does not release the button";
  EXPECT_EQ(presses, (std::vector<bool>{true}));
  Finger(2, PointerPhase::Up, vec2(1675, 175));

  Finger(4, PointerPhase::Down, vec2(1400, 500));
  Finger(4, PointerPhase::Move, vec2(1440, 500));
  EXPECT_GT(look->value().x, 0.0f);
  look->gameObject().SetActive(false);
  EXPECT_EQ(look->value(), vec2(0));
  EXPECT_EQ(looks.back(), vec2(0)) << "the stop is reported at once";
  look->gameObject().SetActive(true);
  // Finger 4 has been down since before the switch-off. Its 40 units of movement must not count,
  // as its hold ended then; turning again takes a new press.
  Finger(4, PointerPhase::Move, vec2(1480, 500));
  EXPECT_EQ(look->value(), vec2(0)) << "the finger from before the switch-off no longer turns";
}

}  // namespace
