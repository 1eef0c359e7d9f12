// SDL events, pushed as a device would send them, reach the key state, the pad axes, the
// locked-mouse delta, the UI event system and the app's focus and background handling.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/audio/none/NullAudioBackend.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/input/sdl/SdlInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

// Drives an engine through SDL's own event queue, with no window or device needed. The fixture
// starts SDL's event subsystem, then an engine holding silent audio, SDL input and the UI event
// system. Helpers fill zeroed SDL_Event values; a test queues them with Push, runs Frame so that
// the engine takes them in, and then checks the result. Events pushed together land in the same
// frame, which several tests rely on.
class FocusWatcher : public eng::Behaviour {
  ENG_COMPONENT(FocusWatcher)
 public:
  // Appends every call in order, so comparing the whole vector also catches a doubled or missing
  // notification.
  void OnApplicationFocus(bool hasFocus) override { seen.push_back(hasFocus); }
  std::vector<bool> seen;
};
const eng::OpTable& FocusWatcher::Ops() const {
  static const eng::OpTable t;
  return t;
}

class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // Drops whatever start-up put in the queue, so the first Frame sees just the test's own
    // events.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    engine_ = std::make_unique<eng::Engine>();
    // The engine owns the module; audio_ only borrows it and is valid until TearDown resets the
    // engine.
    audio_ = &engine_->AddModule(std::make_unique<eng::NullAudioBackend>());
    engine_->AddModule(std::make_unique<eng::SdlInput>());
    engine_->AddModule(std::make_unique<eng::EventSystem>());
    eng::Screen::SetSize(1280, 720);
  }
  void TearDown() override {
    // The engine goes first, so its SDL input module is destroyed while SDL is still up.
    engine_.reset();
    SDL_Quit();
  }
  // SDL copies the event into its queue and returns 1 when it was added, 0 when a filter dropped
  // it. A failed ASSERT here leaves only this helper, not the test that called it.
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void Frame() { engine_->Frame(1.0f / 60); }

  // A button in the middle of a 1280x720 screen; returns its click count.
  int* AddButton() {
    auto& canvas = eng::GameObject::Create("Canvas");
    canvas.AddComponent<eng::Canvas>().referenceResolution = {1280, 720};
    auto& o = eng::GameObject::Create("Button", &canvas);
    // The canvas reference equals the screen size, so units are pixels: centred on (640, 360), the
    // button spans x 540 to 740 and y 310 to 410.
    o.AddComponent<eng::RectTransform>().sizeDelta = {200, 100};
    o.AddComponent<eng::Image>();
    auto& b = o.AddComponent<eng::Button>();
    // The count is never reset within a test, so later checks expect running totals.
    b.onClick.AddListener([this] { ++clicks_; });
    return &clicks_;
  }

  std::unique_ptr<eng::Engine> engine_;
  eng::NullAudioBackend* audio_ = nullptr;
  int clicks_ = 0;
};

// The scancode stays zero, so the keycode alone identifies the key.
SDL_Event Key(Uint32 type, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

// Fills the button member of the event union, so it suits button events and not motion. Passing
// SDL_TOUCH_MOUSEID as the source marks an event as one SDL made from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// SDL gives touch positions as fractions of the window: (0.5, 0.5) on the 1280x720 screen is (640,
// 360), the middle of the button.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

TEST_F(SdlInputTest, KeysArriveBySdlNameWithEdgesAndRepeatsIgnored) {
  Push(Key(SDL_KEYDOWN, SDLK_w));
  Push(Key(SDL_KEYDOWN, SDLK_LSHIFT));
  Frame();
  EXPECT_TRUE(eng::Input::GetKey("W"));
  EXPECT_TRUE(eng::Input::GetKeyDown("Left Shift"));
  SDL_Event repeat = Key(SDL_KEYDOWN, SDLK_w);
  // Only this field tells an auto-repeat from a real press, as both arrive as SDL_KEYDOWN.
  repeat.key.repeat = 1;
  Push(repeat);
  Frame();
  EXPECT_FALSE(eng::Input::GetKeyDown("W")) << "auto-repeat is not a new press";
  EXPECT_TRUE(eng::Input::GetKey("W"));
  Push(Key(SDL_KEYUP, SDLK_w));
  Frame();
  EXPECT_TRUE(eng::Input::GetKeyUp("W"));
  EXPECT_FALSE(eng::Input::GetKey("W"));
}

TEST_F(SdlInputTest, MouseIsFingerZeroAndClicksAButton) {
  AddButton();
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 640, 360));
  Frame();
  // Released 2 pixels right and 1 down from the press, still on the button, so a small slip counts
  // as a click.
  Push(Mouse(SDL_MOUSEBUTTONUP, 642, 361));
  Frame();
  EXPECT_EQ(clicks_, 1);
  ASSERT_TRUE(eng::SdlInput::HeldFingers().empty());

  // Off the button: pressed there, released there, nothing.
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 50, 50));
  Frame();
  Push(Mouse(SDL_MOUSEBUTTONUP, 50, 50));
  Frame();
  EXPECT_EQ(clicks_, 1);
}

TEST_F(SdlInputTest, TouchesAreFingersAndMirroredMouseEventsAreIgnored) {
  AddButton();
  Push(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
  // SDL's mouse copy of the same touch. Taken as finger 0 it would make two held fingers here and
  // a second pointer on the button.
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 640, 360, SDL_TOUCH_MOUSEID));
  Frame();
  ASSERT_EQ(eng::SdlInput::HeldFingers().size(), 1u);
  EXPECT_EQ(eng::SdlInput::HeldFingers()[0].id, 1) << "touches count from 1; 0 is the mouse";
  EXPECT_EQ(eng::EventSystem::Current()->PointerCount(), 1u);
  Push(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
  Push(Mouse(SDL_MOUSEBUTTONUP, 640, 360, SDL_TOUCH_MOUSEID));
  Frame();
  EXPECT_EQ(clicks_, 1) << "one tap, one click";

  // Two fingers at once are independent.
  Push(Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f));
  // Finger 6 is on the button while finger 5, at (128, 72), is off it. Lifting 6 adds one click
  // and leaves 5 as the one remaining pointer.
  Push(Finger(SDL_FINGERDOWN, 6, 0.5f, 0.5f));
  Frame();
  EXPECT_EQ(eng::EventSystem::Current()->PointerCount(), 2u);
  Push(Finger(SDL_FINGERUP, 6, 0.5f, 0.5f));
  Frame();
  EXPECT_EQ(clicks_, 2);
  EXPECT_EQ(eng::EventSystem::Current()->PointerCount(), 1u);
}

TEST_F(SdlInputTest, PadButtonsAreKeysAndSticksAreAxesWithYUp) {
  SDL_Event b{};
  b.type = SDL_CONTROLLERBUTTONDOWN;
  b.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  Push(b);
  b.cbutton.button = SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
  Push(b);
  // SDL's stick y grows downwards, so -32768 reads as +1. The value 16384 is half of full travel
  // but reads -0.41, not -0.5: the result is not the plain fraction of travel.
  struct AxisCase {
    Uint8 axis;
    Sint16 value;
    const char* name;
    float expected;
  } axes[] = {
      {SDL_CONTROLLER_AXIS_LEFTY, -32768, "LeftY", 1.0f},  // pushed up
      {SDL_CONTROLLER_AXIS_LEFTX, 32767, "LeftX", 1.0f},
      {SDL_CONTROLLER_AXIS_RIGHTX, 2000, "RightX", 0.0f},  // inside the dead zone
      {SDL_CONTROLLER_AXIS_RIGHTY, 16384, "RightY", -0.41f},
      {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, "TriggerRight", 1.0f},
  };
  for (const auto& a : axes) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = a.axis;
    e.caxis.value = a.value;
    Push(e);
  }
  Frame();
  EXPECT_TRUE(eng::Input::GetKeyDown("Pad A"));
  EXPECT_TRUE(eng::Input::GetKey("Pad RightShoulder"));
  for (const auto& a : axes) EXPECT_NEAR(eng::Input::GetAxis(a.name), a.expected, 0.01f) << a.name;
  b.type = SDL_CONTROLLERBUTTONUP;
  // The event still names the shoulder button from its last use, so the button must be set again.
  b.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  Push(b);
  Frame();
  EXPECT_TRUE(eng::Input::GetKeyUp("Pad A"));
}

TEST_F(SdlInputTest, LockedMouseMotionIsADeltaForOneFrameNotAFinger) {
  eng::Input::SetPointerLocked(true);
  // Two motions in one frame must add up: 2 x (5, -3) = (10, -6), with y keeping SDL's sign.
  for (int i = 0; i < 2; ++i) {
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.xrel = 5;
    m.motion.yrel = -3;
    Push(m);
  }
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 640, 360));
  Frame();
  EXPECT_EQ(eng::Input::mouseDelta(), glm::vec2(10, -6));
  EXPECT_EQ(eng::EventSystem::Current()->PointerCount(), 0u) << "a locked click touches no UI";
  Frame();
  EXPECT_EQ(eng::Input::mouseDelta(), glm::vec2(0, 0)) << "reset each frame";
  // The lock is set through a static call rather than on the fixture's engine, so it is undone
  // here and not left for the next test.
  eng::Input::SetPointerLocked(false);
}

TEST_F(SdlInputTest, FocusReachesLiveBehavioursAndMinimisingPausesSound) {
  auto& live = eng::GameObject::Create("Live").AddComponent<FocusWatcher>();
  auto& asleep = eng::GameObject::Create("Asleep").AddComponent<FocusWatcher>();
  asleep.gameObject().SetActive(false);
  SDL_Event w{};
  w.type = SDL_WINDOWEVENT;
  w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(w);
  w.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  // Loss and gain share one frame; both must be delivered, in order, rather than merged into the
  // final state.
  Push(w);
  Frame();
  EXPECT_EQ(live.seen, (std::vector<bool>{false, true}));
  EXPECT_TRUE(asleep.seen.empty());

  w.window.event = SDL_WINDOWEVENT_MINIMIZED;
  Push(w);
  Frame();
  EXPECT_TRUE(audio_->paused());
  w.window.event = SDL_WINDOWEVENT_RESTORED;
  Push(w);
  Frame();
  EXPECT_FALSE(audio_->paused());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  Frame();
  EXPECT_TRUE(engine_->quitRequested());
}

TEST_F(SdlInputTest, PhoneBackKeyIsEscape) {
  Push(Key(SDL_KEYDOWN, SDLK_AC_BACK));
  Frame();
  EXPECT_TRUE(eng::Input::GetKeyDown("Escape"));
  Push(Key(SDL_KEYUP, SDLK_AC_BACK));
  Frame();
  EXPECT_FALSE(eng::Input::GetKey("Escape"));
}

TEST_F(SdlInputTest, AppLifecycleEventsReachTheEngine) {
  auto& live = eng::GameObject::Create("Live").AddComponent<FocusWatcher>();
  Frame();
  // The two events describe one trip to the background, so a single focus loss is expected, not
  // two.
  for (Uint32 type : {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND}) {
    SDL_Event e{};
    e.type = type;
    Push(e);
  }
  Frame();
  EXPECT_TRUE(engine_->inBackground());
  EXPECT_TRUE(audio_->paused());
  EXPECT_EQ(live.seen, (std::vector<bool>{false}));
  // The foreground pair likewise gives one focus gain, and the low-memory event adds no focus
  // call.
  for (Uint32 type : {SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND, SDL_APP_LOWMEMORY}) {
    SDL_Event e{};
    e.type = type;
    Push(e);
  }
  Frame();
  EXPECT_FALSE(engine_->inBackground());
  EXPECT_FALSE(audio_->paused());
  EXPECT_EQ(live.seen, (std::vector<bool>{false, true}));
}

}  // namespace
