// The main menu's handler and the two settings components: quality handlers, the stored
// values on the sliders, the panels, exit and links, and stored values that are out of range.
#include <cmath>
#include <limits>
#include <map>

#include "flow/MainMenuHandler.h"
#include "flow/PausePannelsettings.h"
#include "flow/Setting.h"
#include "flow_fixture.h"
#include "fx/DistanceDrawByLayer.h"
#include "platform/Quality.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace {

using flow_test::FlowTest;

// Highlights are switched by transparency, 1 for lit and 0 for unlit, while the image objects stay
// in place.
float Alpha(const eng::Ref<eng::Image>& image) {
  return image->color.a;
}

class SettingsTest : public FlowTest {
 protected:
  // Volumes use the default range of 0 to 1; the sensitivity sliders pass 0.1 to 3.
  eng::Slider& MakeSlider(const char* name, float lo = 0, float hi = 1) {
    auto& s = eng::GameObject::Create(name).AddComponent<eng::Slider>();
    s.minValue = lo;
    s.maxValue = hi;
    return s;
  }
  // The order matters: position 0, 1 and 2 match quality levels low, medium and high, and the
  // tests index the result by level.
  std::vector<eng::Ref<eng::Image>> MakeHighlights() {
    std::vector<eng::Ref<eng::Image>> out;
    for (const char* n : {"Low", "Med", "High"})
      out.emplace_back(&eng::GameObject::Create(n).AddComponent<eng::Image>());
    return out;
  }
  // Stands in for the menu scene. The sliders call the handler back through listeners, as the
  // scene's own wiring would, so setting a slider from the store also runs ControlMusic or
  // ControlSound.
  MainMenuHandler& MakeHandler() {
    auto& h = eng::GameObject::Create("Canvas").AddComponent<MainMenuHandler>();
    auto& music = MakeSlider("Music");
    auto& sound = MakeSlider("Sound");
    music.onValueChanged.AddListener([&h](float v) { h.ControlMusic(v); });
    sound.onValueChanged.AddListener([&h](float v) { h.ControlSound(v); });
    h.music = &music;
    h.sound = &sound;
    auto images = MakeHighlights();
    h.low = images[0], h.med = images[1], h.high = images[2];
    for (const char* n : {"Exit", "More", "Privacy", "Rate", "Settings", "Levels"}) {
      auto& p = eng::GameObject::Create(n);
      p.SetActive(false);
      panels_[n] = &p;
    }
    h.ExitPannel = panels_["Exit"], h.MoreGamesPannel = panels_["More"];
    h.PrivacyPannel = panels_["Privacy"], h.RateUsPanel = panels_["Rate"];
    h.SettingPannel = panels_["Settings"], h.LevelSelectionPannel = panels_["Levels"];
    return h;
  }
  // The panel is switched off before the component is added, so it first wakes when a test
  // activates it, with its sliders and listeners already in place.
  PausePannelsettings& MakePause() {
    auto& panel = eng::GameObject::Create("PauseSettingsPanel");
    panel.SetActive(false);
    auto& p = panel.AddComponent<PausePannelsettings>();
    p.btns = MakeHighlights();
    p.CamSensX = &MakeSlider("SensX", 0.1f, 3);
    p.CamSensY = &MakeSlider("SensY", 0.1f, 3);
    p.sound = &MakeSlider("SoundP");
    p.music = &MakeSlider("MusicP");
    p.CamSensX->onValueChanged.AddListener([&p](float v) { p.changeSensX(v); });
    p.CamSensY->onValueChanged.AddListener([&p](float v) { p.changeSensY(v); });
    p.sound->onValueChanged.AddListener([&p](float v) { p.ControlSound(v); });
    p.music->onValueChanged.AddListener([&p](float v) { p.ControlMusic(v); });
    return p;
  }
  std::map<std::string, eng::Ref<eng::GameObject>> panels_;
};

TEST_F(SettingsTest, MenuStartOnFreshStoreAppliesQualityVolumesAndMenuMusic) {
  // Moved off the expected level first, so the 1 below must have been applied by the menu's start.
  eng::Quality::SetQualityLevel(0);
  MainMenuHandler& h = MakeHandler();
  recorder_.Clear();
  // The handler's start runs during these frames, not when the component is added.
  Frames();
  EXPECT_EQ(eng::Quality::GetQualityLevel(), 1);
  EXPECT_FLOAT_EQ(h.music->value(), 0.5f);
  EXPECT_FLOAT_EQ(h.sound->value(), 0.5f);
  EXPECT_FLOAT_EQ(SoundManager::instance()->_musicVolume, 0.5f) << "the slider ran its handler";
  EXPECT_EQ(Count("play:MainMenuClip"), 1);
}

// The handlers take a quality argument as well as having a fixed meaning, and the two may differ.
// In the second row medSetting(2) stores quality 2 but uses the medium distance of 150; the menu
// lights medium, while the pause panel lights high.
TEST_F(SettingsTest, QualityHandlersFollowTheArgumentForQualityAndTheHandlerForDistance) {
  MainMenuHandler& h = MakeHandler();
  PausePannelsettings& p = MakePause();
  Frames();
  const struct {
    // Member pointers let each row run the same handler on the menu and on the pause panel with
    // the same argument.
    void (MainMenuHandler::*menu)(int);
    void (PausePannelsettings::*pause)(int);
    int arg;
    float distance;
    int lit;  // 0 low, 1 med, 2 high
  } cases[] = {
      {&MainMenuHandler::lowSetting, &PausePannelsettings::lowSetting, 0, 100, 0},
      {&MainMenuHandler::medSetting, &PausePannelsettings::medSetting, 2, 150, 1},
      {&MainMenuHandler::highSetting, &PausePannelsettings::highSetting, 2, 300, 2},
      {&MainMenuHandler::medSetting, &PausePannelsettings::medSetting, 1, 150, 1},
  };
  for (const auto& c : cases) {
    recorder_.Clear();
    (h.*c.menu)(c.arg);
    EXPECT_EQ(eng::Quality::GetQualityLevel(), c.arg);
    EXPECT_EQ(Constants::Quality(), c.arg);
    EXPECT_FLOAT_EQ(DistanceDrawByLayer::roomPropsLayer, c.distance);
    const eng::Ref<eng::Image> menuImages[] = {h.low, h.med, h.high};
    for (int i = 0; i < 3; ++i)
      EXPECT_FLOAT_EQ(Alpha(menuImages[i]), i == c.lit ? 1.0f : 0.0f) << c.arg << " " << i;
    EXPECT_TRUE(recorder_.sounds.empty()) << "quality handlers play no sound";

    (p.*c.pause)(c.arg);
    EXPECT_EQ(Constants::Quality(), c.arg);
    EXPECT_FLOAT_EQ(DistanceDrawByLayer::roomPropsLayer, c.distance);
    // The pause panel highlights by the argument, the main menu by the handler.
    for (int i = 0; i < 3; ++i)
      EXPECT_FLOAT_EQ(Alpha(p.btns[static_cast<size_t>(i)]), i == c.arg ? 1.0f : 0.0f);
  }
  EXPECT_FLOAT_EQ(DistanceDrawByLayer::ForQuality(0), 100);
  EXPECT_FLOAT_EQ(DistanceDrawByLayer::ForQuality(1), 150);
  EXPECT_FLOAT_EQ(DistanceDrawByLayer::ForQuality(2), 300);
  // A level outside 0 to 2 gets the medium distance, not the nearest end.
  EXPECT_FLOAT_EQ(DistanceDrawByLayer::ForQuality(7), 150);
}

TEST_F(SettingsTest, PauseSettingsShowTheStoreAndASliderAlreadyThereRunsNoHandler) {
  PausePannelsettings& p = MakePause();
  // The first opening, with nothing stored, shows the defaults: 1 for both sensitivities and 0.5
  // for both volumes.
  p.gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(p.CamSensX->value(), 1.0f);
  EXPECT_FLOAT_EQ(p.CamSensY->value(), 1.0f);
  EXPECT_FLOAT_EQ(p.sound->value(), 0.5f);
  EXPECT_FLOAT_EQ(p.music->value(), 0.5f);
  EXPECT_FLOAT_EQ(Alpha(p.btns[1]), 1.0f) << "first start: medium";

  p.gameObject().SetActive(false);
  // Changes the stored music volume behind the panel's back, so on reopening its slider has to
  // move from 0.5 to 0.2 and run its handler.
  Constants::SetMusicVal(0.2f);
  // Changes the live effects volume but not the stored one, so the sound slider still matches the
  // store at 0.5. If its handler ran anyway, it would pull the live volume back from 0.9 to 0.5.
  SoundManager::instance()->SetEffectsVolume(0.9f);
  recorder_.Clear();
  p.gameObject().SetActive(true);
  // The full list of written keys is compared, so a handler run for any unchanged slider would add
  // a key and fail.
  EXPECT_EQ(recorder_.writes, std::vector<std::string>{"MusicVal"})
      << "only the changed music slider ran its handler";
  EXPECT_FLOAT_EQ(SoundManager::instance()->_effectsVolume, 0.9f) << "effects left alone";
  EXPECT_FLOAT_EQ(SoundManager::instance()->_musicVolume, 0.2f);

  // Zero is a valid volume, not a missing one: it reaches the playing background source at once
  // and is stored as 0.
  p.ControlMusic(0);
  EXPECT_FLOAT_EQ(SoundManager::instance()->_BGAudioSource->volume(), 0.0f);
  EXPECT_FLOAT_EQ(Constants::MusicVal(), 0.0f);
}

// Called by name (a scenario, a data file), a volume may be anything: beyond 0 to 1 it is clamped,
// and a number that is not one changes nothing, with a warning naming the object.
TEST_F(SettingsTest, VolumesBeyondTheirRangeAreClampedAndNanChangesNothing) {
  MainMenuHandler& h = MakeHandler();
  PausePannelsettings& p = MakePause();
  Frames();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Too large, too small and in range: 1000 becomes 1, -5 becomes 0 and 0.25 stays. The last row
  // leaves 0.25 in both settings as the value that the non-finite calls must not disturb.
  for (auto [given, stored] : {std::pair{1000.0f, 1.0f}, {-5.0f, 0.0f}, {0.25f, 0.25f}}) {
    h.ControlMusic(given);
    EXPECT_FLOAT_EQ(Constants::MusicVal(), stored) << given;
    EXPECT_FLOAT_EQ(SoundManager::instance()->_musicVolume, stored) << given;
    p.ControlSound(given);
    EXPECT_FLOAT_EQ(Constants::SoundVal(), stored) << given;
    EXPECT_FLOAT_EQ(SoundManager::instance()->_effectsVolume, stored) << given;
  }
  eng::LogCapture log;
  // The components swap roles here: sound through the menu and music through the pause panel, so
  // between them the test covers all four volume handlers.
  h.ControlSound(nan);
  // Infinity is refused like NaN; it is not clamped to 1 as a large finite number would be.
  p.ControlMusic(std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(Constants::SoundVal(), 0.25f);
  EXPECT_FLOAT_EQ(Constants::MusicVal(), 0.25f);
  EXPECT_TRUE(log.Contains("Object '/Canvas': MainMenuHandler.ControlSound: nan is not a number"));
  EXPECT_TRUE(log.Contains("Object '/PauseSettingsPanel': PausePannelsettings.ControlMusic: inf"));
}

TEST_F(SettingsTest, StoredValuesOutOfRangeFallBack) {
  const struct {
    int stored;
    // The highlight expected after limiting the stored level to 0 to 2: 7 lights high and -3
    // lights low, while 2 is already valid.
    int lit;
  } qualities[] = {{7, 2}, {-3, 0}, {2, 2}};
  PausePannelsettings& p = MakePause();
  auto& s = eng::GameObject::Create("SettingPanel").AddComponent<Setting>();
  s.btns = MakeHighlights();
  for (const auto& q : qualities) {
    Constants::SetQuality(q.stored);
    eng::LogCapture log;
    // Both panels read the store when enabled, so each is switched off and on again for every
    // stored value.
    p.gameObject().SetActive(false);
    p.gameObject().SetActive(true);
    s.gameObject().SetActive(false);
    s.gameObject().SetActive(true);
    for (int i = 0; i < 3; ++i) {
      EXPECT_FLOAT_EQ(Alpha(p.btns[static_cast<size_t>(i)]), i == q.lit ? 1.0f : 0.0f);
      EXPECT_FLOAT_EQ(Alpha(s.btns[static_cast<size_t>(i)]), i == q.lit ? 1.0f : 0.0f);
    }
    // Each of the two panels warns once about a value it had to correct, and a valid value gives
    // no warning.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), q.stored == q.lit ? 0 : 2) << q.stored;
  }
  eng::LogCapture log;
  // The limit applies to what is stored, not just to the highlight: after highSetting(9) the saved
  // quality is 2.
  p.highSetting(9);
  EXPECT_EQ(Constants::Quality(), 2) << "a handler argument past the buttons is held too";
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);

  // Non-finite stored volumes and sensitivities read as their defaults.
  store_.Set("SoundVal", eng::PrefValue(std::numeric_limits<float>::quiet_NaN()));
  // Written straight to the store, past the Constants setters, as a damaged save might hold it.
  // Reading it must give the default of 1, not the slider's upper end of 3.
  store_.Set("SensX", eng::PrefValue(std::numeric_limits<float>::infinity()));
  p.gameObject().SetActive(false);
  p.gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(p.sound->value(), 0.5f);
  EXPECT_FLOAT_EQ(p.CamSensX->value(), 1.0f);
}

TEST_F(SettingsTest, PanelButtonsClickThenOpenOrClose) {
  MainMenuHandler& h = MakeHandler();
  Frames();
  const struct {
    void (MainMenuHandler::*open)();
    void (MainMenuHandler::*close)();
    const char* panel;
  } cases[] = {
      {&MainMenuHandler::MoreGamesBtn, &MainMenuHandler::MoreGameClosebtn, "More"},
      {&MainMenuHandler::PrivacyPoilicyBtn, &MainMenuHandler::PrivacPolicyClosebtn, "Privacy"},
      {&MainMenuHandler::RateUs, &MainMenuHandler::RateusClosebtn, "Rate"},
      {&MainMenuHandler::SetttingBtn, &MainMenuHandler::SettingClosebtn, "Settings"},
      {&MainMenuHandler::ExitBtn, &MainMenuHandler::ExitPanelClosebtn, "Exit"},
  };
  for (const auto& c : cases) {
    recorder_.Clear();
    (h.*c.open)();
    EXPECT_TRUE(panels_[c.panel]->activeSelf()) << c.panel;
    (h.*c.close)();
    EXPECT_FALSE(panels_[c.panel]->activeSelf()) << c.panel;
    // One click sound for opening and one for closing; the recorder is cleared for each row so
    // that the counts do not add up.
    EXPECT_EQ(Count("one_shot:ButtonClick"), 2) << c.panel;
  }
  h.Palybtn();
  EXPECT_TRUE(panels_["Levels"]->activeSelf());
}

TEST_F(SettingsTest, LinksWithoutAdManagerWarnAndOpenNothingAndYesQuits) {
  MainMenuHandler& h = MakeHandler();
  Frames();
  const struct {
    void (MainMenuHandler::*yes)();
    const char* panel;
  } cases[] = {{&MainMenuHandler::MoreGameYesbtn, "More"},
               {&MainMenuHandler::PrivacPolicyYesebtn, "Privacy"},
               {&MainMenuHandler::RateusYesbtn, "Rate"}};
  // Answering yes closes the panel even though no link can be opened without the ad manager, and
  // each attempt leaves one warning.
  for (const auto& c : cases) {
    panels_[c.panel]->SetActive(true);
    eng::LogCapture log;
    (h.*c.yes)();
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1) << c.panel;
    EXPECT_FALSE(panels_[c.panel]->activeSelf());
  }
  EXPECT_TRUE(recorder_.device.empty()) << "no link reached the device";
  // Despite its name, this handler quits the application; the device log must hold that request
  // and nothing from the links above.
  h.SettingYesbtn();
  EXPECT_EQ(recorder_.device, std::vector<std::string>{"quit:"});
}

}  // namespace
