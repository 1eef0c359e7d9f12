// Every menu panel at phone and desktop shapes, with and without the banner: each button lies
// whole on the screen, 16 px or more above the banner's strip and inside its window's margin,
// and a tap at its centre reaches it (nothing covers it). The layouts are the scene builders' own,
// so a moved button shows up here.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/ControlsPortrait.h"
#include "flow/SettingsPages.h"
#include "platform/Accessibility.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/ads/sim/AdOverlay.h"
#include "platform/audio/none/NullAudioBackend.h"
#include "platform/device/none/RecordingDevice.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PortraitLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/BuildList.h"
#include "scenes/Content.h"
#include "scenes/menu_scene_fixture.h"
#include "scenes/ui/UiKit.h"

namespace {

struct Size {
  int w, h;
};
// 16:9 desktop and phone, 19.5:9, 20:9, 20:9 at high density, 4:3, and two portrait windows.
constexpr Size kSizes[] = {{1280, 720},  {1920, 1080}, {2340, 1080}, {2400, 1080},
                           {3200, 1440}, {1024, 768},  {720, 1280},  {1080, 2340}};

// Panels of the main menu scene, each shown on its own over the menu, as the buttons open them.
const char* const kPanels[] = {
    "MainMenu/Canvas/Menu",
    "MainMenu/Canvas/LevelSelectionPanel",
    "MainMenu/Canvas/SettingsPanel",
    "MainMenu/Canvas/MoreGamesPanel",
    "MainMenu/Canvas/PrivacyPanel",
    "MainMenu/Canvas/RateUsPanel",
    "MainMenu/Canvas/ExitPanel",
    "DontDestroyOnLoad/GenericPopup/FailPanel",
    "DontDestroyOnLoad/GenericPopup/SuccessPanel",
};

// Pixels between a button's bottom and the banner's top: a thumb near the banner must not open
// an advert.
constexpr float kBannerGap = 16.0f;

// The window or box a button sits in (the nearest ancestor in the window colour), or null.
const eng::RectTransform* WindowOf(const eng::Button& b) {
  for (const eng::GameObject* o = b.gameObject().parent(); o; o = o->parent())
    if (const auto* image = o->GetComponent<eng::Image>(); image && image->color == ui_kit::kWindow)
      return o->GetComponent<eng::RectTransform>();
  return nullptr;
}

class ScreenFit : public ::testing::TestWithParam<bool>, protected scene_test::MenuScene {
 protected:
  void SetUp() override { Start(); }
  void TearDown() override {
    overlay_.HideBanner();
    Stop();
  }

  // Checks every active button under `panel`; returns how many it saw.
  int CheckButtons(eng::GameObject& panel, const std::string& where) {
    std::vector<eng::Button*> buttons;
    panel.GetComponentsInChildren(buttons);
    const float w = static_cast<float>(eng::Screen::width());
    const float free = static_cast<float>(eng::Screen::height() - eng::Screen::bottomInset());
    int seen = 0;
    for (eng::Button* b : buttons) {
      if (!b->gameObject().activeInHierarchy()) continue;
      ++seen;
      const std::string name = where + " " + b->gameObject().Path();
      const eng::Rect r = b->gameObject().GetComponent<eng::RectTransform>()->ScreenRect();
      EXPECT_GE(r.min.x, -0.5f) << name << " off the left edge";
      EXPECT_GE(r.min.y, -0.5f) << name << " off the top edge";
      EXPECT_LE(r.max.x, w + 0.5f) << name << " off the right edge";
      EXPECT_LE(r.max.y, free + 0.5f) << name << " under the banner or off the bottom";
      if (eng::Screen::bottomInset() > 0) {
        EXPECT_LE(r.max.y, free - kBannerGap + 0.5f)
            << name << " is " << free - r.max.y << " px above the banner";
      }
      if (const eng::RectTransform* window = WindowOf(*b)) {
        // The margin in pixels of 24 canvas units at this screen's scale.
        const float margin = 24.0f * window->ScreenRect().width() / window->rect().width();
        const eng::Rect wr = window->ScreenRect();
        EXPECT_TRUE(r.min.x >= wr.min.x + margin - 0.5f && r.max.x <= wr.max.x - margin + 0.5f &&
                    r.min.y >= wr.min.y + margin - 0.5f && r.max.y <= wr.max.y - margin + 0.5f)
            << name << " reaches into its window's margin";
      }
      eng::GameObject* hit = eng::EventSystem::Current()->Raycast(r.center());
      bool reached = false;
      for (eng::GameObject* o = hit; o; o = o->parent()) reached |= o == &b->gameObject();
      EXPECT_TRUE(reached) << name << ": a tap at its centre reaches "
                           << (hit ? hit->Path() : std::string("nothing"));
      // Readable: the caption is at least 12 pixels high on the screen, scales included.
      if (auto* label = b->gameObject().GetComponentInChildren<eng::Text>()) {
        const eng::RectTransform* lr = label->rectTransform();
        const float px = static_cast<float>(label->fontSize) * lr->ScreenRect().height() /
                         std::max(lr->rect().height(), 1.0f);
        EXPECT_GE(px, 12.0f) << name << " caption is " << px << " px";
      }
    }
    return seen;
  }

  // A settings panel's second page, turned to as its button does, and back.
  void CheckAccessPage(eng::GameObject& panel, const std::string& where) {
    auto* pages = panel.GetComponent<SettingsPages>();
    if (!pages) return;
    pages->ShowAccessibility();
    EXPECT_GE(CheckButtons(panel, where + " accessibility page:"), 7) << panel.Path();
    pages->ShowGeneral();
  }

  eng::AdOverlay overlay_;
};

TEST_P(ScreenFit, EveryButtonOfEveryPanelIsWholeAboveTheBannerAndReachable) {
  const bool banner = GetParam();
  if (banner) overlay_.ShowBanner([] {});
  for (const Size s : kSizes) {
    eng::Screen::SetSize(s.w, s.h);
    if (banner) overlay_.Tick(0);  // the strip follows the screen size, as each frame does
    // A portrait screen takes the menu's portrait layout (as the next frame would lay it out).
    Find("MainMenu/Canvas")->GetComponent<eng::PortraitLayout>()->Apply();
    EXPECT_EQ(eng::Screen::bottomInset() > 0, banner);
    for (const char* path : kPanels) {
      eng::GameObject* panel = Find(path);
      ASSERT_NE(panel, nullptr) << path;
      panel->SetActive(true);
      const std::string where =
          std::to_string(s.w) + "x" + std::to_string(s.h) + (banner ? " with banner:" : ":");
      EXPECT_GT(CheckButtons(*panel, where), 0) << where << " " << path << " has no button";
      CheckAccessPage(*panel, where);
      if (std::string(path) != "MainMenu/Canvas/Menu") panel->SetActive(false);
    }
  }
}

// The level's panels and its play canvas, as the gameplay scene builds them.
class LevelScreenFit : public ScreenFit {
 protected:
  void SetUp() override { Start(2); }
};

TEST_P(LevelScreenFit, EveryButtonOfTheLevelsPanelsIsWholeAboveTheBannerAndReachable) {
  const char* const panels[] = {
      "GamePlay/PlayCanvas",
      "GamePlay/LevelCanvas/PausePanel",
      "GamePlay/LevelCanvas/LevelWinPannel",
      "GamePlay/LevelCanvas/LevelOverPannel",
      "GamePlay/LevelCanvas/LevelAlertPanel",
      "GamePlay/LevelCanvas/PauseSettingsPanel",
  };
  const bool banner = GetParam();
  if (banner) overlay_.ShowBanner([] {});
  for (const Size s : kSizes) {
    eng::Screen::SetSize(s.w, s.h);
    if (banner) overlay_.Tick(0);
    // A portrait screen takes the level's portrait layout (as the next frame would lay it out).
    for (const char* canvas : {"GamePlay/PlayCanvas", "GamePlay/LevelCanvas"})
      Find(canvas)->GetComponent<eng::PortraitLayout>()->Apply();
    for (const char* path : panels) {
      eng::GameObject* panel = Find(path);
      ASSERT_NE(panel, nullptr) << path;
      const bool was = panel->activeSelf();
      panel->SetActive(true);
      const std::string where =
          std::to_string(s.w) + "x" + std::to_string(s.h) + (banner ? " with banner:" : ":");
      EXPECT_GT(CheckButtons(*panel, where), 0) << where << " " << path << " has no button";
      CheckAccessPage(*panel, where);
      panel->SetActive(was);
    }
  }
}

// The touch controls and the HUD's buttons at every shape: each whole on the screen and 16 px
// or more above the banner, none on another; on a portrait phone each control a thumb can hit
// (44 dp, a phone's short side taken as 360 dp) and the move buttons low on the screen.
TEST_P(LevelScreenFit, TheTouchControlsAreWholeApartAndAThumbWide) {
  const char* const controls[] = {"Joystick",    "JumpButton",       "SprintButton",
                                  "PunchButton", "JumpAttackButton", "BeamButton",
                                  "FireButton",  "DodgeButton",      "LockButton"};
  const char* const hud[] = {"PauseButton", "CustomizeButton", "PlayerHealth", "PlayerLevelBadge"};
  const bool banner = GetParam();
  if (banner) overlay_.ShowBanner([] {});
  eng::GameObject* canvas = Find("GamePlay/PlayCanvas");
  ASSERT_NE(canvas, nullptr);
  // Both hands' default layouts.
  for (const bool leftHanded : {false, true})
    for (const Size s : kSizes) {
      eng::Accessibility::leftHanded = leftHanded;
      eng::Screen::SetSize(s.w, s.h);
      if (banner) overlay_.Tick(0);
      // As the next frame would lay the canvas out for this shape.
      canvas->GetComponent<ControlsPortrait>()->Apply();
      const bool tall = s.h > s.w;
      const std::string where = std::to_string(s.w) + "x" + std::to_string(s.h) +
                                (leftHanded ? " left-handed" : "") +
                                (banner ? " with banner: " : ": ");
      const float free = static_cast<float>(s.h - eng::Screen::bottomInset());
      const float thumb = 44.0f * static_cast<float>(std::min(s.w, s.h)) / 360.0f;
      std::vector<std::pair<std::string, eng::Rect>> placed;
      for (const char* name : controls) {
        eng::GameObject* o = canvas->FindChild(std::string("Controls/") + name);
        ASSERT_NE(o, nullptr) << name;
        const eng::Rect r = o->GetComponent<eng::RectTransform>()->ScreenRect();
        EXPECT_TRUE(r.min.x >= -0.5f && r.min.y >= -0.5f && r.max.x <= s.w + 0.5f)
            << where << name << " leaves the screen";
        EXPECT_LE(r.max.y, free - kBannerGap + 0.5f) << where << name << " is on the banner";
        if (tall) {
          EXPECT_GE(std::min(r.width(), r.height()), thumb) << where << name << " is too small";
          EXPECT_GE(r.min.y, free * 0.5f) << where << name << " is out of the thumb's reach";
        }
        placed.emplace_back(name, r);
      }
      for (const char* name : hud) {
        eng::GameObject* o = canvas->FindChild(name);
        ASSERT_NE(o, nullptr) << name;
        const eng::Rect r = o->GetComponent<eng::RectTransform>()->ScreenRect();
        EXPECT_TRUE(r.min.x >= -0.5f && r.min.y >= -0.5f && r.max.x <= s.w + 0.5f)
            << where << name << " leaves the screen";
        placed.emplace_back(name, r);
      }
      for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j) {
          const eng::Rect& a = placed[i].second;
          const eng::Rect& b = placed[j].second;
          const bool apart = a.max.x <= b.min.x + 0.5f || b.max.x <= a.min.x + 0.5f ||
                             a.max.y <= b.min.y + 0.5f || b.max.y <= a.min.y + 0.5f;
          EXPECT_TRUE(apart) << where << placed[i].first << " overlaps " << placed[j].first;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Banner, LevelScreenFit, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Shown" : "Hidden"; });

INSTANTIATE_TEST_SUITE_P(Banner, ScreenFit, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Shown" : "Hidden"; });

}  // namespace
