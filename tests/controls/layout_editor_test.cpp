// The control layout editor built by the game's own builder against a stand-in play canvas:
// press, drag (lock, canvas scale factor), save, reset and exit with the stored keys, and
// loading stored layouts, including missing and non-finite entries.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>

#include "controls/DragWindow.h"
#include "controls/UICustomization.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "scenes/mainmenu/LayoutEditor.h"
#include "scenes/ui/UiKit.h"

namespace {

constexpr float kFrame = 1.0f / 60;
// Home places in anchored canvas units, y up. All three differ, so a mix-up between controls
// shows, and they double as the default layout that a reset or an unreadable entry falls back to.
const glm::vec2 kHome[] = {{-600, -300}, {500, -300}, {650, -150}};

// Open builds the scene, Control(i) is the play control and Replica(i) its draggable copy in the
// editor. The preference store belongs to the fixture and not to the scene, which is what lets a
// test save in one scene and load in the next.
class LayoutEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetStderrEnabled(false);
    eng::PlayerPrefs::Install(&store_);
    eng::Screen::SetSize(1920, 1080);
  }
  // The scene goes first, while the store is still installed. The screen size and the log switch
  // are global and would carry over into later tests if they were not put back.
  void TearDown() override {
    engine_.reset();
    eng::PlayerPrefs::Install(nullptr);
    eng::Screen::SetSize(1920, 1080);
    eng::Log::SetStderrEnabled(true);
  }
  // A fresh scene: three play controls, then the editor, as the gameplay scene builds them.
  UICustomization& Open() {
    // Ends the earlier scene but keeps the store. A reference taken from a previous Open, such as
    // the editor or a replica, must not be used after this point.
    engine_.reset();
    engine_.emplace();
    engine_->AddModule(std::make_unique<eng::EventSystem>());
    // The builder runs inside Instantiate below, and that is where controls_ and editor_ get
    // filled. It clears the list first, so it holds the three controls of the current scene.
    engine_->RegisterTemplate("Scene", [this]() -> eng::GameObject& {
      auto& play = ui_kit::Canvas("PlayCanvas", 0);
      auto& list = eng::GameObject::Create("Controls", &play);
      list.AddComponent<eng::RectTransform>().Stretch();
      controls_.clear();
      for (int i = 0; i < 3; ++i) {
        auto& c =
            ui_kit::Box(list, "Control" + std::to_string(i), kHome[i], {160, 160}, {1, 0, 0, 1});
        controls_.push_back(c.gameObject().GetComponent<eng::RectTransform>());
      }
      // The editor gets the controls in creation order, and that order is the index used for
      // replicas, for stored keys and for the selected control.
      std::vector<eng::RectTransform*> raw;
      for (auto& c : controls_) raw.push_back(c.Get());
      editor_ = &BuildLayoutEditor(&play, raw);
      return play;
    });
    engine_->Instantiate("Scene", glm::vec3(0), glm::quat(1, 0, 0, 0));
    engine_->Frame(kFrame);
    return *editor_;
  }
  // The index is not checked here; callers pass 0 to 2.
  eng::RectTransform& Replica(int i) {
    return *editor_->uiButtons[static_cast<size_t>(i)].dragableButton;
  }
  eng::RectTransform& Control(int i) { return *controls_[static_cast<size_t>(i)]; }
  // Child 1 of a replica is the handle that takes the press and carries the DragWindow and the
  // Image; child 0 is the highlight.
  glm::vec2 ScreenCentre(eng::RectTransform& rt) {
    return rt.transform()
        .GetChild(1)
        .gameObject()
        .GetComponent<eng::RectTransform>()
        ->ScreenRect()
        .center();
  }
  // Press the replica's handle and move by `pixels` (y down) over a few events, then release.
  void Drag(int i, glm::vec2 pixels) {
    // The start is read once and every move is measured from it. With pixels {200, -100} the moves
    // land at offsets (50, -25), (100, -50), (150, -75) and (200, -100). With {0, 0} the gesture
    // is a plain press and release, which tests use to select a control.
    glm::vec2 at = ScreenCentre(Replica(i));
    eng::Input::PointerEvent(0, eng::PointerPhase::Down, at);
    // Each event gets its own frame, so the press, the four moves and the release are handled one
    // after another.
    engine_->Frame(kFrame);
    for (int step = 1; step <= 4; ++step) {
      eng::Input::PointerEvent(0, eng::PointerPhase::Move, at + pixels * (step / 4.0f));
      engine_->Frame(kFrame);
    }
    // The release is at the place of the last move, so it adds no distance of its own.
    eng::Input::PointerEvent(0, eng::PointerPhase::Up, at + pixels);
    engine_->Frame(kFrame);
  }
  // A missing entry reads as -999, a value no test expects, so an unwritten key cannot pass for a
  // stored one.
  float Stored(int i, const char* suffix) {
    return eng::PlayerPrefs::GetFloat(UICustomization::Key(i, suffix), -999);
  }

  // Declared before the engine and so destroyed after it.
  eng::MemoryPrefStore store_;
  std::optional<eng::Engine> engine_;
  std::vector<eng::Ref<eng::RectTransform>> controls_;
  // Points into the current scene; null until the first Open and replaced by each later one.
  UICustomization* editor_ = nullptr;
};

TEST_F(LayoutEditorTest, FirstStartLoadsNothingAndCustomizeSwapsTheCanvases) {
  UICustomization& e = Open();
  EXPECT_EQ(UICustomization::Instance(), &e);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Control(i).anchoredPosition, kHome[i]);
  EXPECT_FALSE(e.drageableUICanvas->activeSelf());
  e.CustomizeControll();
  EXPECT_TRUE(e.drageableUICanvas->activeSelf());
  EXPECT_FALSE(e.playerControllCanvas->activeSelf());
  // The button that opens the editor sits on the play canvas, so it is hidden along with the
  // controls while editing.
  EXPECT_TRUE(e.playerControllCanvas->FindChild("CustomizeButton"));
}

TEST_F(LayoutEditorTest, SaveStoresTheSixEntriesAndTheNextSceneLoadsThem) {
  UICustomization& e = Open();
  e.CustomizeControll();
  engine_->Frame(kFrame);
  // The selection has to come before the slider moves, because the size goes to the control that
  // index names.
  Drag(2, {0, 0});  // a press selects it
  EXPECT_EQ(e.index, 2);
  // Set directly on the copy, without a drag: saving reads the copy's current place, not a record
  // of drag events.
  Replica(2).anchoredPosition = {120, -40};
  e.buttonSize->SetValue(1.3f);
  e.SaveData();
  EXPECT_EQ(eng::PlayerPrefs::GetInt("IsPositionChanged"), 1);
  EXPECT_FLOAT_EQ(Stored(2, "positionX"), 120);
  EXPECT_FLOAT_EQ(Stored(2, "positionY"), -40);
  for (const char* s : {"scaleX", "scaleY", "scaleZ"}) EXPECT_FLOAT_EQ(Stored(2, s), 1.3f) << s;
  // The transparency was not changed here, yet it is written with its full value.
  EXPECT_FLOAT_EQ(Stored(2, "Transparency"), 1.0f);
  EXPECT_FLOAT_EQ(Stored(0, "positionX"), kHome[0].x) << "every control is written";
  // Saving also moves and scales the play control at once, without waiting for the next scene.
  EXPECT_EQ(Control(2).anchoredPosition, glm::vec2(120, -40));
  EXPECT_FLOAT_EQ(Control(2).transform().localScale.x, 1.3f);
  EXPECT_TRUE(e.playerControllCanvas->activeSelf());
  EXPECT_FALSE(e.drageableUICanvas->activeSelf());

  // The new scene puts the controls at kHome again, so the values checked below can only have come
  // from the store.
  Open();
  EXPECT_EQ(Control(2).anchoredPosition, glm::vec2(120, -40));
  EXPECT_EQ(Replica(2).anchoredPosition, glm::vec2(120, -40));
  EXPECT_FLOAT_EQ(Control(2).transform().localScale.z, 1.3f);
}

TEST_F(LayoutEditorTest, DragFollowsTheFingerInCanvasUnitsAndTheLockHoldsY) {
  // Pointer events are in pixels and anchored positions in canvas units. At 3840x2160 the factor
  // is 2, so a drag of {200, -100} moves the copy 100 units right and 50 up; the y sign flips
  // because screen y runs down.
  const struct {
    int width, height;
    float factor;
  } screens[] = {{1920, 1080, 1}, {3840, 2160, 2}};
  for (const auto& s : screens) {
    // The size is set before the scene is built, so the canvas starts with the scale factor under
    // test.
    eng::Screen::SetSize(s.width, s.height);
    UICustomization& e = Open();
    e.CustomizeControll();
    engine_->Frame(kFrame);
    ASSERT_FLOAT_EQ(Replica(0).canvas()->scaleFactor(), s.factor);
    const glm::vec2 before = Replica(0).anchoredPosition;
    Drag(0, {200, -100});  // right and up on the screen
    EXPECT_NEAR(Replica(0).anchoredPosition.x, before.x + 200 / s.factor, 0.01f) << s.factor;
    EXPECT_NEAR(Replica(0).anchoredPosition.y, before.y + 100 / s.factor, 0.01f) << s.factor;
    EXPECT_FALSE(Replica(0).transform().GetChild(0).gameObject().activeSelf())
        << "the highlight is hidden after the drag";
  }
  // Back to factor 1, so the pixels of the next drag equal canvas units.
  eng::Screen::SetSize(1920, 1080);
  Open().CustomizeControll();
  engine_->Frame(kFrame);
  auto* handle = Replica(1).transform().GetChild(1).gameObject().GetComponent<DragWindow>();
  // LockIndexValue is the lowest anchored y a drag may reach. From y 60, moving 300 down would end
  // at -240, so y stops at 50, while x is free and goes from 500 to 540.
  handle->LockIndexValue = 50;
  Replica(1).anchoredPosition = {500, 60};
  Drag(1, {40, 300});  // down past the lock
  EXPECT_FLOAT_EQ(Replica(1).anchoredPosition.y, 50);
  EXPECT_NEAR(Replica(1).anchoredPosition.x, 540, 0.01f);
}

TEST_F(LayoutEditorTest, ResetWritesDefaultsAndExitPutsReplicasBackOnTheControls) {
  UICustomization& e = Open();
  e.CustomizeControll();
  Replica(1).anchoredPosition = {10, 10};
  // The index is set by hand in place of a press, so the next two calls act on control 1.
  e.index = 1;
  e.ButtonSize(1.7f);
  e.ButtonTranparency(0.4f);
  e.SaveData();
  // Saving closed the editor, so it has to be opened again before there is anything to exit from.
  e.CustomizeControll();
  // This move is never saved. Exit must drop it and put the copy back where its play control
  // stands.
  Replica(0).anchoredPosition = {-5, -5};
  e.Exit();
  EXPECT_EQ(Replica(0).anchoredPosition, Control(0).anchoredPosition);
  EXPECT_FLOAT_EQ(Control(1).transform().localScale.x, 1.7f) << "exit keeps the saved size";
  EXPECT_FLOAT_EQ(Replica(1).transform().localScale.x, 1.7f) << "and the copy matches it";
  // The saved alpha of 0.4 does not survive as the working value: Exit sets the working colour,
  // the handle image and both sliders to 1, while the saved size and position of control 1 remain.
  EXPECT_FLOAT_EQ(e.color.a, 1.0f) << "exit resets the working alpha";
  EXPECT_FLOAT_EQ(
      Replica(1).transform().GetChild(1).gameObject().GetComponent<eng::Image>()->color.a, 1.0f);
  EXPECT_EQ(Control(1).anchoredPosition, glm::vec2(10, 10)) << "positions stay as saved";
  EXPECT_FLOAT_EQ(e.transparency->value(), 1.0f);
  EXPECT_FLOAT_EQ(e.buttonSize->value(), 1.0f);

  e.CustomizeControll();
  // Unlike Exit, a reset also changes the play controls and the store: all three return to kHome
  // with scale and transparency 1, and this overwrites the layout saved above.
  e.ResetData();
  EXPECT_TRUE(e.drageableUICanvas->activeSelf()) << "reset keeps the editor open";
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Replica(i).anchoredPosition, kHome[i]);
    EXPECT_EQ(Control(i).anchoredPosition, kHome[i]);
    EXPECT_FLOAT_EQ(Stored(i, "positionX"), kHome[i].x);
    EXPECT_FLOAT_EQ(Stored(i, "scaleY"), 1.0f);
    EXPECT_FLOAT_EQ(Stored(i, "Transparency"), 1.0f);
  }
}

TEST_F(LayoutEditorTest, MissingOrNonFiniteEntriesLoadTheDefaultPlaceAndSizeOne) {
  // The flag that SaveData sets, telling the loader that a stored layout exists.
  eng::PlayerPrefs::SetInt("IsPositionChanged", 1);
  // Control 0 saved; control 1 never saved (added later); control 2 holds garbage.
  eng::PlayerPrefs::SetFloat("0positionX", 30);
  eng::PlayerPrefs::SetFloat("0positionY", 40);
  for (const char* s : {"0scaleX", "0scaleY", "0scaleZ"}) eng::PlayerPrefs::SetFloat(s, 0.8f);
  // NaN and infinity are put straight into the store, as a damaged preference file could hold
  // them.
  store_.Set("2positionX", eng::PrefValue(std::numeric_limits<float>::quiet_NaN()));
  store_.Set("2scaleX", eng::PrefValue(std::numeric_limits<float>::infinity()));
  eng::PlayerPrefs::SetFloat("2positionY", 77);
  Open();
  EXPECT_EQ(Control(0).anchoredPosition, glm::vec2(30, 40));
  EXPECT_FLOAT_EQ(Control(0).transform().localScale.x, 0.8f);
  // With the flag set but no entries of its own, a control keeps its home place and scale 1
  // instead of dropping to the origin or shrinking to nothing.
  EXPECT_EQ(Control(1).anchoredPosition, kHome[1]);
  EXPECT_EQ(Replica(1).transform().localScale, glm::vec3(1.0f));
  // Each entry is judged by itself: the NaN x falls back to 650, while the valid y of 77 stored
  // beside it is kept.
  EXPECT_EQ(Control(2).anchoredPosition, glm::vec2(kHome[2].x, 77));
  EXPECT_FLOAT_EQ(Control(2).transform().localScale.x, 1.0f);
}

TEST_F(LayoutEditorTest, SavedTransparencyShowsOnThePlayControlsNowAndAfterALoad) {
  UICustomization& e = Open();
  e.CustomizeControll();
  e.index = 2;
  e.ButtonTranparency(0.4f);
  e.SaveData();
  // A control without a CanvasGroup counts as fully opaque, so the checks hold whether or not one
  // was added to an unchanged control.
  auto groupAlpha = [&](int i) {
    const auto* g = Control(i).gameObject().GetComponent<eng::CanvasGroup>();
    return g ? g->alpha : 1.0f;
  };
  EXPECT_FLOAT_EQ(groupAlpha(2), 0.4f);
  EXPECT_FLOAT_EQ(groupAlpha(0), 1.0f);
  Open();
  EXPECT_FLOAT_EQ(groupAlpha(2), 0.4f) << "loading a layout applies its transparency";
  // Loading runs through the controls in order, so the working alpha ends as that of control 2,
  // the last one. The earlier two were saved at 1.
  EXPECT_FLOAT_EQ(editor_->color.a, 0.4f) << "the last control's alpha is the working alpha";
  // Goes through editor_ because e belonged to the scene that the second Open ended.
  editor_->ResetData();
  EXPECT_FLOAT_EQ(groupAlpha(2), 1.0f);
}

TEST_F(LayoutEditorTest, NoAnchorLetsACopyOffTheScreenWhileDraggedSavedOrLoaded) {
  UICustomization& e = Open();
  // Anchored bottom-right like the game's buttons: the lock on anchored y alone would let
  // it go below the bottom edge.
  for (auto* rt : {&Replica(2), &Control(2)}) {
    rt->anchorMin = rt->anchorMax = {1, 0};
    rt->anchoredPosition = {-200, 200};
  }
  e.CustomizeControll();
  engine_->Frame(kFrame);
  // From {-200, 200} off the bottom-right corner this would end at {200, -700}, past both edges,
  // so the copy must be stopped at each of them.
  Drag(2, {400, 900});  // far right and down
  const eng::Rect r = Replica(2).CanvasRect();
  const glm::vec2 size = Replica(2).canvas()->CanvasSize();
  EXPECT_GE(r.min.x, -0.01f);
  EXPECT_GE(r.min.y, -0.01f);
  EXPECT_LE(r.max.x, size.x + 0.01f);
  EXPECT_LE(r.max.y, size.y + 0.01f);
  EXPECT_NEAR(r.max.x, size.x, 0.01f) << "pushed against the right edge";
  EXPECT_NEAR(r.min.y, 0, 0.01f) << "and the bottom one";
  e.index = 2;
  // The copy already touches both edges, so doubling its size forces it to be moved inwards as
  // well.
  e.ButtonSize(2.0f);  // growing at the corner keeps it whole too
  EXPECT_LE(Replica(2).CanvasRect().max.x, size.x + 0.01f);
  e.SaveData();
  EXPECT_LE(Control(2).CanvasRect().max.x, size.x + 0.01f);

  // A layout stored off-screen (an older build, a larger screen) comes back on screen.
  eng::PlayerPrefs::SetFloat("0positionX", 5000);
  eng::PlayerPrefs::SetFloat("0positionY", -5000);
  Open();
  const eng::Rect c = Control(0).CanvasRect();
  EXPECT_LE(c.max.x, size.x + 0.01f);
  EXPECT_GE(c.min.y, -0.01f);
}

TEST_F(LayoutEditorTest, APressedCopyComesToTheFrontButAnAreaCopyStaysBeneath) {
  UICustomization& e = Open();
  e.CustomizeControll();
  engine_->Frame(kFrame);
  eng::Transform& replicas = *Replica(0).transform().parent();
  Drag(0, {0, 0});
  // The last sibling is drawn on top, so the pressed copy cannot be covered by another one.
  EXPECT_EQ(&replicas.GetChild(replicas.childCount() - 1), &Replica(0).transform());
  EXPECT_EQ(e.index, 0);
  auto* handle = Replica(1).transform().GetChild(1).gameObject().GetComponent<DragWindow>();
  // With keepBehind set, a press still selects the copy but leaves the sibling order alone, so a
  // large area does not cover the smaller buttons.
  handle->keepBehind = true;
  const int before = Replica(1).transform().GetSiblingIndex();
  Drag(1, {0, 0});
  EXPECT_EQ(Replica(1).transform().GetSiblingIndex(), before);
  EXPECT_EQ(e.index, 1) << "it is still selected";
}

}  // namespace

// SaveDataToPrefs is a named operation, so the driver can hand it any object and any number:
// whatever is not a control's replica is refused with a warning naming it, and nothing is stored.
// A size or a transparency called by name with a number beyond reason (it became a NaN layout)
// changes nothing and says so, naming the editor.
TEST_F(LayoutEditorTest, SizeAndTransparencyBeyondTheirRangeChangeNothing) {
  UICustomization& e = Open();
  e.CustomizeControll();
  e.index = 1;
  // Valid values that differ from the default of 1 come first, so a refused call that reset the
  // layout would be noticed.
  e.ButtonSize(1.5f);
  e.ButtonTranparency(0.5f);
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  eng::LogCapture log;
  // 0 and -1 are below the lower limit of 0.1, and 3.5e37 is finite but far above 10, so a check
  // for finite numbers alone would not do. These six calls and the four below give one warning
  // each, ten in total.
  for (float v : {inf, -inf, nan, 0.0f, -1.0f, 3.5e37f}) e.ButtonSize(v);
  for (float v : {inf, nan, -0.1f, 1.5f}) e.ButtonTranparency(v);
  EXPECT_EQ(Replica(1).transform().localScale, glm::vec3(1.5f));
  EXPECT_FLOAT_EQ(e.color.a, 0.5f);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 10);
  EXPECT_TRUE(log.Contains("UICustomization.ButtonSize: nan is not a number from 0.1 to 10"));
  EXPECT_TRUE(log.Contains("UICustomization.ButtonTranparency: 1.5 is not a number from 0 to 1"));
  EXPECT_TRUE(log.Contains(e.gameObject().Path()));
}

TEST_F(LayoutEditorTest, SaveDataToPrefsRefusesWhatIsNotAReplica) {
  UICustomization& e = Open();
  eng::LogCapture log;
  struct Case {
    eng::GameObject* object;
    int index;
    const char* why;
  };
  // A bare object with no RectTransform, so the operation has to check for the parts of a replica
  // before reading them.
  eng::GameObject& plain = eng::GameObject::Create("Plain", nullptr);
  const Case cases[] = {
      {&plain, 0, "is not a control's replica"},                       // no RectTransform
      {&Control(0).gameObject(), 0, "is not a control's replica"},     // no image on child 1
      {&Replica(1).gameObject(), -1, "is not one of the 3 controls"},  // index out of range
      {&Replica(1).gameObject(), 3, "is not one of the 3 controls"},
  };
  for (const Case& c : cases) {
    e.SaveDataToPrefs(*c.object, c.index);
    EXPECT_TRUE(log.Contains(c.why)) << c.object->Path() << " " << c.index;
    EXPECT_TRUE(log.Contains(c.object->Path())) << c.object->Path();
  }
  EXPECT_TRUE(store_.All().empty()) << "nothing is written for a refused object";
  // The matching replica and index are accepted, which shows that the refusals above were about
  // the arguments. It stores the entries without SaveData being called.
  e.SaveDataToPrefs(Replica(1).gameObject(), 1);
  EXPECT_FLOAT_EQ(Stored(1, "positionX"), kHome[1].x);
}
