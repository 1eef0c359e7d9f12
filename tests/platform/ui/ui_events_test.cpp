// The event system: what catches a touch, clicks, drags, sliders and independent fingers,
// driven the way the automation driver does it (queue finger events, run frames).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/counting_allocator.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

using eng::PointerPhase;
using glm::vec2;

// One fixed step per frame, so the simulated time in a test depends on its number of frames and
// not on how fast the machine runs.
constexpr float kDt = 1.0f / 60;

// Takes whichever events it is told to and writes them down as "Name:Event".
class Catcher : public eng::UIBehaviour {
  // The macro has to declare Ops(), because its definition stands outside the class below.
  ENG_COMPONENT(Catcher)
 public:
  // The return value says whether the event was taken. Press, release and click share the takeDown
  // switch while the three drag events share takeDrag, so a test can build an object that ignores
  // presses yet takes drags, as a scrolling list does.
  bool OnPointerDown(eng::PointerData& d) override { return Note("Down", d, takeDown); }
  bool OnPointerUp(eng::PointerData& d) override { return Note("Up", d, takeDown); }
  bool OnPointerClick(eng::PointerData& d) override { return Note("Click", d, takeDown); }
  bool OnBeginDrag(eng::PointerData& d) override { return Note("BeginDrag", d, takeDrag); }
  bool OnDrag(eng::PointerData& d) override { return Note("Drag", d, takeDrag); }
  bool OnEndDrag(eng::PointerData& d) override { return Note("EndDrag", d, takeDrag); }

  bool takeDown = true;
  bool takeDrag = false;
  std::vector<std::string> events;
  // Runs parallel to `events`: data[i] is a copy of the pointer data that came with events[i].
  // Being a copy, it keeps the delta and positions of that moment even if the caller changes its
  // own data later. Clear both together when a test needs the indexes to match afterwards.
  std::vector<eng::PointerData> data;

 private:
  // Refusing returns before anything is recorded, so an event that was offered and turned down
  // leaves no trace in either list.
  bool Note(const char* what, eng::PointerData& d, bool take) {
    if (!take) return false;
    events.push_back(gameObject().name() + ":" + what);
    data.push_back(d);
    return true;
  }
};
// An empty table built on the first call and shared by every Catcher. The returned reference stays
// valid because the table is static.
const eng::OpTable& Catcher::Ops() const {
  static const eng::OpTable t;
  return t;
}

// Each test gets a new engine with an EventSystem as its module. The usual course is to build a
// canvas with Canvas(), fill it with Box() or ButtonAt(), queue finger events through eng::Input,
// and run Frames() so that the event system handles them.
class UiEvents : public ::testing::Test {
 protected:
  // The screen size is process-wide; other suites in the same process leave theirs behind.
  UiEvents() : events(engine.AddModule(std::make_unique<eng::EventSystem>())) {
    eng::Screen::SetSize(1920, 1080);
  }

  // Queued finger events have no effect on the UI until a frame runs, so tests call this between
  // queueing an event and checking its result.
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }
  // Size 1920x1080 gives a scale factor of 1, which is why the positions below can be read as
  // pixels. The sorting order matters when a test has more than one canvas.
  eng::GameObject& Canvas(const char* name = "Canvas", int sortingOrder = 0) {
    auto& o = eng::GameObject::Create(name);
    o.AddComponent<eng::RectTransform>();
    o.AddComponent<eng::Canvas>().sortingOrder = sortingOrder;
    return o;
  }
  // An image with its bottom-left corner at `at` (canvas units, 1 unit = 1 pixel here).
  eng::Image& Box(eng::GameObject& parent, const char* name, vec2 at, vec2 size = {200, 100}) {
    // With both anchors and the pivot at (0, 0), anchoredPosition is the offset between the
    // parent's bottom-left corner and the box's own. A default box at {100, 100} covers x 100 to
    // 300 and y 100 to 200 in canvas units; screen y runs downwards, so its centre is at pixel
    // (200, 930).
    auto& o = eng::GameObject::Create(name, &parent);
    auto& rt = o.AddComponent<eng::RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    return o.AddComponent<eng::Image>();
  }
  // The listener holds the pointer to the caller's counter, so the counter must live as long as
  // clicks can still arrive. It is the first listener on the button; tests that add more rely on
  // it having counted too.
  eng::Button& ButtonAt(eng::GameObject& parent, const char* name, vec2 at, int* clicks) {
    auto& b = Box(parent, name, at).gameObject().AddComponent<eng::Button>();
    b.onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
  // Gives pixels with y downwards, the same space pointer events use, so the result can be queued
  // as it is. The component's object must have a RectTransform: the pointer is used without a
  // check.
  static vec2 Centre(eng::Component& c) {
    return c.gameObject().GetComponent<eng::RectTransform>()->ScreenRect().center();
  }
  // A press and a release at the same spot, each followed by a frame of its own, so the press has
  // been handled before the release arrives. Two frames have passed when it returns.
  void Tap(vec2 at, int id = 0) {
    eng::Input::PointerEvent(id, PointerPhase::Down, at);
    Frames();
    eng::Input::PointerEvent(id, PointerPhase::Up, at);
    Frames();
  }

  // Must stay declared above `events`: members are initialised in the order of declaration, and
  // the constructor gets `events` by adding a module to this engine.
  eng::Engine engine;
  eng::EventSystem& events;
};

// Follows one finger through its life: it is counted while down, dropped in the frame that handles
// the release, and the click comes in that same frame.
TEST_F(UiEvents, TapOnButtonRunsItsListenerOnceOnRelease) {
  auto& canvas = Canvas();
  int clicks = 0;
  auto& button = ButtonAt(canvas, "Play", {100, 100}, &clicks);
  EXPECT_EQ(eng::EventSystem::Current(), &events);
  EXPECT_EQ(events.Raycast(Centre(button)), &button.gameObject());

  eng::Input::PointerEvent(0, PointerPhase::Down, Centre(button));
  Frames();
  EXPECT_EQ(clicks, 0) << "a click needs the finger to lift";
  EXPECT_EQ(events.PointerCount(), 1u);
  eng::Input::PointerEvent(0, PointerPhase::Up, Centre(button));
  Frames();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(events.PointerCount(), 0u);
  // Idle frames after the release show that a handled click is not delivered again.
  Frames(3);
  EXPECT_EQ(clicks, 1);
}

// The button covers pixels x 100 to 300 and y 880 to 980, so a release at (1500, 200) is well
// outside it.
TEST_F(UiEvents, ReleaseAwayFromTheButtonIsNoClick) {
  auto& canvas = Canvas();
  int clicks = 0;
  auto& button = ButtonAt(canvas, "Play", {100, 100}, &clicks);
  eng::Input::PointerEvent(0, PointerPhase::Down, Centre(button));
  Frames();
  eng::Input::PointerEvent(0, PointerPhase::Up, {1500, 200});
  Frames();
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiEvents, LaterSiblingThatCatchesTouchesTakesTheClick) {
  auto& canvas = Canvas();
  int clicks = 0;
  auto& button = ButtonAt(canvas, "Play", {100, 100}, &clicks);
  // Covers canvas units 0 to 600 both ways, which includes the button's centre at (200, 150).
  // Being created after the button, it is the later sibling and lies on top.
  auto& cover = Box(canvas, "Cover", {0, 0}, {600, 600});
  auto& catcher = cover.gameObject().AddComponent<Catcher>();
  EXPECT_EQ(events.Raycast(Centre(button)), &cover.gameObject());
  Tap(Centre(button));
  EXPECT_EQ(clicks, 0);
  // Fixes the order too: the release is reported before the click.
  EXPECT_EQ(catcher.events, (std::vector<std::string>{"Cover:Down", "Cover:Up", "Cover:Click"}));

  // Moved before the button in sibling order, the cover is drawn under it.
  cover.transform().SetAsFirstSibling();
  Tap(Centre(button));
  EXPECT_EQ(clicks, 1);
}

// Two covers are created after the button and so lie above it: an image with raycastTarget
// switched off and a text stretched over the whole canvas. The touch has to pass both.
TEST_F(UiEvents, CoverThatDoesNotCatchTouchesLetsTheTouchThrough) {
  auto& canvas = Canvas();
  int clicks = 0;
  auto& button = ButtonAt(canvas, "Play", {100, 100}, &clicks);
  Box(canvas, "Glass", {0, 0}, {600, 600}).raycastTarget = false;
  auto& label = eng::GameObject::Create("Label", &canvas).AddComponent<eng::Text>();
  label.SetText("over the button");
  label.rectTransform()->Stretch();  // texts catch nothing by default
  Tap(Centre(button));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiEvents, InactiveDisabledAndNonInteractableButtonsGetNoClick) {
  auto& canvas = Canvas();
  // Created before the button, so it lies beneath and works as a detector: its list tells a touch
  // that fell through the button from one the button swallowed.
  auto& under = Box(canvas, "Under", {0, 0}, {600, 600}).gameObject().AddComponent<Catcher>();
  int clicks = 0;
  auto& button = ButtonAt(canvas, "Play", {100, 100}, &clicks);
  // Taken while the button is active and kept, so the later taps hit the same pixel whatever state
  // the button is in.
  const vec2 at = Centre(button);

  button.gameObject().SetActive(false);
  EXPECT_EQ(events.Raycast(at), &under.gameObject()) << "an inactive button catches nothing";
  Tap(at);
  EXPECT_EQ(clicks, 0);
  // Down, Up and Click: the whole tap reached the object beneath.
  EXPECT_EQ(under.events.size(), 3u);

  button.gameObject().SetActive(true);
  button.interactable = false;
  under.events.clear();
  Tap(at);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(under.events.empty()) << "a non-interactable button still takes the touch";

  button.interactable = true;
  // With `interactable` back to true, the canvas is the one thing that can still stop the click.
  canvas.GetComponent<eng::Canvas>()->SetEnabled(false);
  Tap(at);
  EXPECT_EQ(clicks, 0) << "a disabled canvas catches nothing";
  canvas.GetComponent<eng::Canvas>()->SetEnabled(true);
  // The same button works again once everything is switched back, so the earlier zeros came from
  // the states under test and not from a bad position.
  Tap(at);
  EXPECT_EQ(clicks, 1);
}

// The image under the finger belongs to Icon, which has no handler of its own. The press and click
// must travel up to the parent that carries the Button.
TEST_F(UiEvents, TouchOnAChildGraphicGoesUpToTheButton) {
  auto& canvas = Canvas();
  auto& buttonObject = eng::GameObject::Create("Play", &canvas);
  buttonObject.AddComponent<eng::RectTransform>().sizeDelta = {300, 120};
  int clicks = 0;
  buttonObject.AddComponent<eng::Button>().onClick.AddListener([&] { ++clicks; });
  auto& icon = Box(buttonObject, "Icon", {0, 0}, {50, 50});
  Tap(Centre(icon));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiEvents, HigherSortingOrderCanvasIsOnTop) {
  // Created before the menu, so the popup cannot win by being the newest canvas; its order of 10
  // against 0 has to decide.
  auto& popups = Canvas("Popups", 10);
  auto& popup = Box(popups, "Popup", {0, 0}, {1920, 1080}).gameObject().AddComponent<Catcher>();
  auto& menu = Canvas("Menu", 0);
  int clicks = 0;
  auto& button = ButtonAt(menu, "Play", {100, 100}, &clicks);
  Tap(Centre(button));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(popup.events.size(), 3u);
  // Changed on a live canvas: at -1 the popup falls below the menu's 0, and the very next tap has
  // to respect the new order.
  popups.GetComponent<eng::Canvas>()->sortingOrder = -1;
  Tap(Centre(button));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiEvents, DragGoesToTheHandlerThatBeganItEvenAfterLeavingIt) {
  auto& canvas = Canvas();
  auto& knob = Box(canvas, "Stick", {100, 100}, {100, 100}).gameObject().AddComponent<Catcher>();
  // takeDown is true by default, so the knob takes presses as well as drags. That is why Up and
  // EndDrag both appear in the expected list.
  knob.takeDrag = true;
  auto& other = Box(canvas, "Other", {1000, 100}).gameObject().AddComponent<Catcher>();
  const vec2 start = Centre(knob);

  eng::Input::PointerEvent(0, PointerPhase::Down, start);
  Frames();
  // Three pixels are too few to begin a drag, but the move still updates the finger's last
  // position, which the delta check further down depends on.
  eng::Input::PointerEvent(0, PointerPhase::Move, start + vec2(3, 0));
  Frames();
  EXPECT_EQ(knob.events, (std::vector<std::string>{"Stick:Down"})) << "under the threshold";
  // One long move yields two events in the same frame, BeginDrag and then the first Drag.
  eng::Input::PointerEvent(0, PointerPhase::Move, Centre(other));
  Frames();
  eng::Input::PointerEvent(0, PointerPhase::Move, Centre(other) + vec2(10, 0));
  Frames();
  eng::Input::PointerEvent(0, PointerPhase::Up, Centre(other) + vec2(10, 0));
  Frames();
  EXPECT_EQ(knob.events, (std::vector<std::string>{"Stick:Down", "Stick:BeginDrag", "Stick:Drag",
                                                   "Stick:Drag", "Stick:Up", "Stick:EndDrag"}));
  EXPECT_TRUE(other.events.empty());
  // An ASSERT, because the lines after it index into the vector and a shorter one would be read
  // out of bounds.
  ASSERT_EQ(knob.data.size(), 6u);
  // The delta runs from the previous position and not from the press. The press was at x 150, the
  // small move went to 153 and the finger is now at 1100, so the first Drag reports 947.
  EXPECT_EQ(knob.data[2].delta, Centre(other) - start - vec2(3, 0));
  EXPECT_EQ(knob.data[3].delta, vec2(10, 0));
  EXPECT_EQ(knob.data[3].pressPosition, start);
  EXPECT_EQ(knob.data[3].pressed, &knob.gameObject());
}

// The list refuses the press, so the button inside it gets that, while the drag goes up to the
// list. Once a drag has begun on the parent, the release must not click the button.
TEST_F(UiEvents, DraggingAParentOffAButtonCancelsTheClick) {
  auto& canvas = Canvas();
  auto& list = Box(canvas, "List", {0, 0}, {800, 800}).gameObject().AddComponent<Catcher>();
  list.takeDown = false;
  list.takeDrag = true;
  int clicks = 0;
  auto& button = ButtonAt(list.gameObject(), "Item", {100, 100}, &clicks);
  const vec2 at = Centre(button);
  eng::Input::PointerEvent(0, PointerPhase::Down, at);
  Frames();
  // The finger goes from y 930 to 960, still inside the button's 880 to 980, and is released where
  // it was pressed. The position would allow a click, so it is the drag that cancels it.
  eng::Input::PointerEvent(0, PointerPhase::Move, at + vec2(0, 30));
  Frames();
  // The release is 30 pixels away from the last move, so the list gets a second Drag before
  // EndDrag. It gets no Up because takeDown is false.
  eng::Input::PointerEvent(0, PointerPhase::Up, at);
  Frames();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(list.events,
            (std::vector<std::string>{"List:BeginDrag", "List:Drag", "List:Drag", "List:EndDrag"}));
}

TEST_F(UiEvents, SliderFollowsTheFingerAndNotifiesOnlyOnChange) {
  auto& canvas = Canvas();
  // Track from x 100 to x 1100 pixels.
  auto& track = Box(canvas, "Volume", {100, 100}, {1000, 40});
  auto& slider = track.gameObject().AddComponent<eng::Slider>();
  auto& fill =
      eng::GameObject::Create("Fill", &track.gameObject()).AddComponent<eng::RectTransform>();
  // The slider shows its value by moving this rect's right anchor, so anchorMax.x equals the value
  // while the range is 0 to 1.
  slider.fillRect = &fill;
  std::vector<float> heard;
  slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  const float y = Centre(track).y;

  // A press alone sets the value, without any move: (350 - 100) / 1000 = 0.25.
  eng::Input::PointerEvent(0, PointerPhase::Down, {350, y});
  Frames();
  EXPECT_FLOAT_EQ(slider.value(), 0.25f);
  EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.25f);
  // 600 gives 0.5 and its repeat changes nothing. 1100 gives 1.0; 1500 and 1600 lie past the end
  // of the track and clamp to the same 1.0.
  for (float x : {600.0f, 600.0f, 1100.0f, 1500.0f, 1600.0f}) {
    eng::Input::PointerEvent(0, PointerPhase::Move, {x, y});
    Frames();
  }
  eng::Input::PointerEvent(0, PointerPhase::Up, {1600, y});
  Frames();
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);
  EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.5f, 1.0f})) << "repeats and clamps are silent";

  heard.clear();
  slider.SetValue(1.0f);
  // Clamping comes before the comparison: 7 becomes 1, which is the value already held.
  slider.SetValue(7.0f);
  EXPECT_TRUE(heard.empty()) << "setting the same (clamped) value runs no listener";
  // Skips the listeners but still moves the fill.
  slider.SetValueWithoutNotify(0.5f);
  EXPECT_TRUE(heard.empty());
  EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.5f);
  slider.minValue = 0;
  slider.maxValue = 10;
  slider.wholeNumbers = true;
  // Whole numbers round 3.4 to 3, and the listener hears the rounded value. Normalised over the
  // range 0 to 10 that is 0.3.
  slider.SetValue(3.4f);
  EXPECT_EQ(heard, (std::vector<float>{3.0f}));
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.3f);
}

TEST_F(UiEvents, TwoFingersAreIndependent) {
  auto& canvas = Canvas();
  int clicksA = 0, clicksB = 0;
  auto& a = ButtonAt(canvas, "A", {100, 100}, &clicksA);
  auto& b = ButtonAt(canvas, "B", {1000, 100}, &clicksB);
  auto& track = Box(canvas, "Slider", {100, 600}, {1000, 40});
  auto& slider = track.gameObject().AddComponent<eng::Slider>();
  const float y = Centre(track).y;

  // Two presses are queued for one frame; both must be handled, each under its own finger id.
  eng::Input::PointerEvent(0, PointerPhase::Down, Centre(a));
  eng::Input::PointerEvent(1, PointerPhase::Down, {100, y});
  Frames();
  // Finger 1 drags the slider to (850 - 100) / 1000 = 0.75 in the same frame in which finger 2
  // presses B.
  eng::Input::PointerEvent(1, PointerPhase::Move, {850, y});
  eng::Input::PointerEvent(2, PointerPhase::Down, Centre(b));
  Frames();
  EXPECT_EQ(events.PointerCount(), 3u);
  // The last finger to arrive leaves first, so releases need not follow the order of the presses.
  eng::Input::PointerEvent(2, PointerPhase::Up, Centre(b));
  Frames();
  EXPECT_EQ(clicksB, 1);
  EXPECT_EQ(clicksA, 0) << "finger 0 is still down on A";
  EXPECT_FLOAT_EQ(slider.value(), 0.75f);
  eng::Input::PointerEvent(0, PointerPhase::Up, Centre(a));
  eng::Input::PointerEvent(1, PointerPhase::Up, {850, y});
  Frames();
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(clicksB, 1);
  EXPECT_EQ(events.PointerCount(), 0u);
}

TEST_F(UiEvents, DraggingASliderAllocatesNothing) {
  auto& canvas = Canvas();
  auto& track = Box(canvas, "Volume", {100, 100}, {1000, 40});
  auto& slider = track.gameObject().AddComponent<eng::Slider>();
  int heard = 0;
  slider.onValueChanged.AddListener([&](float) { ++heard; });
  const float y = Centre(track).y;
  eng::Input::PointerEvent(0, PointerPhase::Down, {100, y});
  Frames();
  // Moves the value to 0.01 and is the first change heard. The drag begins before counting starts,
  // so the count covers a drag already under way.
  eng::Input::PointerEvent(0, PointerPhase::Move, {110, y});
  Frames();  // begins the drag
  counting_allocator::Start();
  for (int i = 0; i < 60; ++i) {
    // Runs from x 120 to 710 in steps of 10, so the value changes in every frame. Those 60 changes
    // and the one before the loop make 61.
    eng::Input::PointerEvent(0, PointerPhase::Move, {120.0f + 10.0f * static_cast<float>(i), y});
    Frames();
  }
  EXPECT_EQ(counting_allocator::Stop(), 0);
  EXPECT_EQ(heard, 61) << "the press at the left end left the value at 0: no change";
}

// The first listener empties the list it is being called from and adds another. The running call
// must neither break nor reach the new one.
TEST_F(UiEvents, ListenersMayChangeTheListWhileTheyRun) {
  eng::UIEvent<> event;
  int first = 0, added = 0;
  event.AddListener([&] {
    ++first;
    event.RemoveAllListeners();
    event.AddListener([&] { ++added; });
  });
  event.Invoke();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(added, 0) << "added during the call, runs from the next one";
  // The first listener is gone and its replacement runs, which shows that both changes made during
  // the first call took effect.
  event.Invoke();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST_F(UiEvents, ClickingMayDestroyTheButton) {
  auto& canvas = Canvas();
  int clicks = 0;
  auto& button = ButtonAt(canvas, "Close", {100, 100}, &clicks);
  // The listener below needs the address of the object itself. `ref` watches the same object and
  // turns false once it has been destroyed, where the raw pointer would dangle.
  eng::GameObject* object = &button.gameObject();
  button.onClick.AddListener([object] { eng::Destroy(*object); });
  eng::Ref<eng::GameObject> ref(object);
  // Read before the first tap, because afterwards there is no button left to ask.
  const vec2 at = Centre(button);
  Tap(at);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(ref);
  // The second tap lands where the button was and must find nothing to call.
  Tap(at);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
