// The layout editor as the level builds it: the look zone's copy is an outline beneath the
// button copies, copies carry the captions the player sees, and the toolbar's parts do not run
// into each other.
#include <gtest/gtest.h>

#include <string>

#include "controls/DragWindow.h"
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

}  // namespace
