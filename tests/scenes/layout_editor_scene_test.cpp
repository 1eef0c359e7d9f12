// The layout editor as the level builds it: the look zone's copy is an outline beneath the
// button copies, copies carry the captions the player sees, and the toolbar's parts do not run
// into each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "controls/ControlsPortrait.h"
#include "controls/DragWindow.h"
#include "controls/UICustomization.h"
#include "platform/input/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/menu_scene_fixture.h"

namespace {

const std::string kEditor = "GamePlay/CustomizeCanvas/";

class LayoutEditorScene : public ::testing::Test, protected scene_test::MenuScene {
 protected:
  void SetUp() override { Start(2); }
  void TearDown() override { Stop(); }
  eng::Rect RectOf(const std::string& path) {
    eng::GameObject* o = Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->GetComponent<eng::RectTransform>()->CanvasRect() : eng::Rect{};
  }
};

TEST_F(LayoutEditorScene, TheLookZoneCopyIsAnOutlineBeneathTheButtonCopies) {
  eng::GameObject* look = Find(kEditor + "Replicas/LookZone");
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(look->transform().GetSiblingIndex(), 0);
  eng::GameObject* handle = look->FindChild("Handle");
  EXPECT_EQ(handle->GetComponent<eng::Image>()->sprite, "frame");
  EXPECT_TRUE(handle->GetComponent<DragWindow>()->keepBehind);
  EXPECT_EQ(look->FindChild("Label")->GetComponent<eng::Text>()->text(), "LOOK");
}

TEST_F(LayoutEditorScene, CopiesCarryTheCaptionsOfTheirControls) {
  for (const auto& b : content_->world.buttons) {
    eng::GameObject* copy = Find(kEditor + "Replicas/" + b.name + "/Label");
    ASSERT_NE(copy, nullptr) << b.name;
    EXPECT_EQ(copy->GetComponent<eng::Text>()->text(), b.label) << b.name;
  }
  EXPECT_EQ(Find(kEditor + "Replicas/Joystick/Label")->GetComponent<eng::Text>()->text(), "MOVE");
}

// WCAG's relative luminance of an sRGB colour, and the contrast of two.
float Luminance(glm::vec4 c) {
  auto lin = [](float v) {
    return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float Contrast(glm::vec4 a, glm::vec4 b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

TEST_F(LayoutEditorScene, EveryButtonCopysCaptionReadsOnItsFace) {
  for (const auto& b : content_->world.buttons) {
    eng::GameObject* copy = Find(kEditor + "Replicas/" + b.name);
    ASSERT_NE(copy, nullptr) << b.name;
    const glm::vec4 face = copy->FindChild("Handle")->GetComponent<eng::Image>()->color;
    const glm::vec4 caption = copy->FindChild("Label")->GetComponent<eng::Text>()->color;
    EXPECT_GE(Contrast(face, caption), 4.5f) << b.name;
  }
}

TEST_F(LayoutEditorScene, ToolbarPartsLineUpAndKeepApart) {
  const std::string bar = kEditor + "Toolbar/";
  const eng::Rect save = RectOf(bar + "SaveButton"), reset = RectOf(bar + "ResetButton"),
                  exit = RectOf(bar + "ExitButton"), toolbar = RectOf(kEditor + "Toolbar");
  EXPECT_GE(reset.min.x - save.max.x, 20.0f);
  EXPECT_GE(exit.min.x - reset.max.x, 20.0f) << "RESET and EXIT run together";
  EXPECT_LE(exit.max.x, toolbar.max.x);
  for (const char* row : {"Size", "Alpha"}) {
    const eng::Rect label = RectOf(bar + row + "Label");
    const eng::Rect slider =
        RectOf(bar + (std::string(row) == "Size" ? "SizeSlider" : "TransparencySlider"));
    EXPECT_LE(label.max.x, slider.min.x + 0.5f) << row << " label runs into its slider";
    EXPECT_NEAR(label.center().y, slider.center().y, 0.5f)
        << row << " label is off its slider's line";
    EXPECT_LE(slider.max.x, save.min.x) << row;
  }
}

// A layout saved before the dodge button existed: the eight controls of then, by their numbers.
class StoredLayoutFromBefore : public ::testing::Test, protected scene_test::MenuScene {
 protected:
  void TearDown() override { Stop(); }
};

TEST_F(StoredLayoutFromBefore, LoadsAsSavedAndTheDodgeButtonTakesTheNextNumber) {
  const char* const before[] = {"LookZone",    "Joystick",         "JumpButton", "SprintButton",
                                "PunchButton", "JumpAttackButton", "BeamButton", "FireButton"};
  // The stick hangs from the bottom-left corner, the buttons from the bottom-right one.
  auto savedX = [](int i) { return i == 1 ? 300.0f : -300.0f - 10.0f * static_cast<float>(i); };
  eng::PlayerPrefs::Install(&store_);
  store_.Set("IsPositionChanged", 1);
  for (int i = 0; i < 8; ++i) {
    store_.Set(UICustomization::Key(i, "positionX"), savedX(i));
    store_.Set(UICustomization::Key(i, "positionY"), 200.0f + 10.0f * i);
    for (const char* axis : {"scaleX", "scaleY", "scaleZ"})
      store_.Set(UICustomization::Key(i, axis), 1.2f);
    store_.Set(UICustomization::Key(i, "Transparency"), 0.6f);
  }
  Start(2);
  UICustomization* editor = UICustomization::Instance();
  ASSERT_NE(editor, nullptr);
  ASSERT_GE(editor->uiButtons.size(), 9u);
  for (int i = 0; i < 8; ++i) {
    eng::RectTransform* control = editor->uiButtons[static_cast<size_t>(i)].controllButton.Get();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->gameObject().name(), before[i]) << i;
    const glm::vec2 at = control->anchoredPosition;
    // The look zone spans half the screen, so keeping it on screen may move it; the rest sit
    // well inside.
    if (i > 0) {
      EXPECT_FLOAT_EQ(at.x, savedX(i)) << before[i];
      EXPECT_FLOAT_EQ(at.y, 200.0f + 10.0f * i) << before[i];
    }
    EXPECT_FLOAT_EQ(control->transform().localScale.x, 1.2f) << before[i];
  }
  const UIButtons& dodge = editor->uiButtons[8];
  EXPECT_EQ(dodge.controllButton->gameObject().name(), "DodgeButton");
  EXPECT_EQ(dodge.controllButton->anchoredPosition,
            glm::vec2(dodge.vectorPosition.x, dodge.vectorPosition.y));
  EXPECT_FLOAT_EQ(dodge.controllButton->transform().localScale.x, 1.0f);
  EXPECT_EQ(store_.Get(UICustomization::Key(8, "positionX")), std::nullopt)
      << "loading writes nothing";
}

// On a portrait screen the controls take portrait places of their own, and their editor copies
// and RESET follow; a layout the player stored wins there as in landscape.
TEST_F(StoredLayoutFromBefore, PortraitHasItsOwnDefaultsAndAStoredLayoutStillWins) {
  Start(2);
  UICustomization* editor = UICustomization::Instance();
  ASSERT_NE(editor, nullptr);
  auto* portrait = Find("GamePlay/PlayCanvas")->GetComponent<ControlsPortrait>();
  ASSERT_NE(portrait, nullptr);
  const UIButtons& jump = editor->uiButtons[2];
  ASSERT_EQ(jump.controllButton->gameObject().name(), "JumpButton");
  const glm::vec2 landscape = jump.controllButton->anchoredPosition;
  eng::Screen::SetSize(720, 1280);
  Frames(1);
  EXPECT_TRUE(portrait->portrait());
  const glm::vec2 tall = jump.controllButton->anchoredPosition;
  EXPECT_NE(tall, landscape) << "portrait kept the landscape place";
  EXPECT_EQ(jump.dragableButton->anchoredPosition, tall) << "the editor's copy stayed behind";
  // Dragged in the editor and reset: back to the portrait default.
  jump.dragableButton->anchoredPosition = {-400, 600};
  editor->ResetData();
  EXPECT_EQ(jump.controllButton->anchoredPosition, tall);
  eng::Screen::SetSize(1920, 1080);
  Frames(1);
  EXPECT_EQ(jump.controllButton->anchoredPosition, landscape);
  Stop();

  // A stored layout, in portrait from the start.
  store_.Set("IsPositionChanged", 1);
  store_.Set(UICustomization::Key(2, "positionX"), -250.0f);
  store_.Set(UICustomization::Key(2, "positionY"), 700.0f);
  eng::Screen::SetSize(720, 1280);
  Start(2);
  Frames(1);
  editor = UICustomization::Instance();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->uiButtons[2].controllButton->anchoredPosition, glm::vec2(-250, 700));
  EXPECT_EQ(editor->uiButtons[2].dragableButton->anchoredPosition, glm::vec2(-250, 700));
}

}  // namespace
