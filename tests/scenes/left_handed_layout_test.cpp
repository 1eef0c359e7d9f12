// The left-handed setting mirrors the default touch layout left to right at every screen shape
// (the stick to the right corner, the buttons and the look area to the left), follows a change
// made during the level, and keeps a layout the player stored as it was made.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/Accessibility.h"
#include "platform/ui/RectTransform.h"
#include "scenes/menu_scene_fixture.h"

namespace {

// The tests take the controls' screen rectangles by name, change a setting, step a frame so the
// layout can follow, and compare the new rectangles with the old. Accessibility::leftHanded is
// global and read while the level runs, so switching it needs no rebuild.
const char* const kControls[] = {"Joystick",   "JumpButton", "SprintButton", "PunchButton",
                                 "BeamButton", "FireButton", "DodgeButton",  "LockButton"};

class LeftHandedLayout : public ::testing::Test, protected scene_test::MenuScene {
 protected:
  void TearDown() override { Stop(); }
  eng::Rect On(const std::string& name) {
    return Find("GamePlay/PlayCanvas/Controls/" + name)
        ->GetComponent<eng::RectTransform>()
        ->ScreenRect();
  }
  // The rectangles are copied by value, so a snapshot keeps its numbers after the layout moves.
  std::map<std::string, eng::Rect> All() {
    std::map<std::string, eng::Rect> out;
    for (const char* c : kControls) out[c] = On(c);
    out["LookZone"] = On("LookZone");
    return out;
  }
};

TEST_F(LeftHandedLayout, TheDefaultsMirrorAtEveryShapeAndFollowAChangeAtOnce) {
  const struct { int w, h; } sizes[] = {{1280, 720}, {2340, 1080}, {1024, 768}, {720, 1280}};
  Start(2);
  for (const auto s : sizes) {
    const std::string where = std::to_string(s.w) + "x" + std::to_string(s.h) + " ";
    eng::Screen::SetSize(s.w, s.h);
    // The previous pass left the setting on, so it is turned off before the right-handed reference
    // is taken.
    eng::Accessibility::leftHanded = false;
    Frames(1);
    const auto right = All();
    eng::Accessibility::leftHanded = true;
    Frames(1);
    const auto left = All();
    const float w = static_cast<float>(s.w);
    for (const auto& [name, r] : right) {
      const eng::Rect& l = left.at(name);
      // Mirroring swaps the edges: on a screen 1280 wide, a control from 100 to 300 must land at
      // 980 to 1180, its new left edge coming from the old right one.
      EXPECT_NEAR(l.min.x, w - r.max.x, 1.0f) << where << name << " is not mirrored";
      EXPECT_NEAR(l.max.x, w - r.min.x, 1.0f) << where << name;
      EXPECT_NEAR(l.min.y, r.min.y, 0.5f) << where << name << " changed height";
    }
    EXPECT_LT(left.at("Joystick").min.x, w) << where;
    EXPECT_GT(left.at("Joystick").center().x, w * 0.5f) << where << "the stick is on the right";
    EXPECT_LT(left.at("PunchButton").center().x, w * 0.5f) << where;
  }
  eng::Accessibility::leftHanded = false;
  Frames(1);
  EXPECT_LT(On("Joystick").center().x, static_cast<float>(eng::Screen::width()) * 0.5f)
      << "turned off, the stick goes back to the left";
}

TEST_F(LeftHandedLayout, AStoredLayoutIsKeptAsThePlayerMadeIt) {
  Start(2);
  Frames(1);
  const auto made = All();
  // Only the flag is set and no positions are stored, so the places the controls have now count as
  // the player's own and must survive the switch.
  eng::PlayerPrefs::SetInt("IsPositionChanged", 1);
  eng::Accessibility::leftHanded = true;
  Frames(1);
  // The look zone is in the map too, so it must stay put along with the buttons and the stick.
  for (const auto& [name, r] : All()) {
    EXPECT_NEAR(r.min.x, made.at(name).min.x, 0.5f) << name << " moved";
    EXPECT_NEAR(r.min.y, made.at(name).min.y, 0.5f) << name << " moved";
  }
}

}  // namespace
