/*
 * Carries out the main menu's buttons, volume sliders and quality choices, whose handlers can be
 * called by name through the Ops table. Most handlers play the click and then open or close one
 * panel; the link handlers also open a page before closing theirs. Start brings back the stored
 * quality and volumes and switches the music to the menu's clip. The volume handlers pass a new
 * value to the SoundManager, when there is one, and store it through Constants, where the next
 * Start reads it.
 */
#include "flow/MainMenuHandler.h"

#include "ads/AdsBridge.h"
#include "audio/GameSound.h"
#include "audio/SoundManager.h"
#include "core/Constants.h"
#include "flow/QualitySettings.h"
#include "platform/Log.h"
#include "platform/Ops.h"
#include "platform/Quality.h"
#include "platform/device/DeviceServices.h"

void MainMenuHandler::Start() {
  eng::Quality::SetQualityLevel(
      quality_settings::Nearest(Constants::Quality(), gameObject().Path()));
  if (eng::Slider* s = music.Get()) s->SetValue(Constants::MusicVal());
  if (eng::Slider* s = sound.Get()) s->SetValue(Constants::SoundVal());
  // The gameplay clip is stopped before the menu clip starts, so that the two do not overlap after
  // a return from a level.
  game_sound::StopMusic(&AudioClipsSource::GamePlayClip);
  game_sound::PlayMusic(&AudioClipsSource::MainMenuClip);
}

void MainMenuHandler::Click() const {
  game_sound::Effect(&AudioClipsSource::ButtonClick);
}

// Loads no scene: it opens level selection, and LevelManager::btnplay there starts the gameplay
// scene.
void MainMenuHandler::Palybtn() {
  Click();
  eng::SetActive(LevelSelectionPannel, true);
}
void MainMenuHandler::MoreGamesBtn() {
  Click();
  eng::SetActive(MoreGamesPannel, true);
}
void MainMenuHandler::PrivacyPoilicyBtn() {
  Click();
  eng::SetActive(PrivacyPannel, true);
}
void MainMenuHandler::RateUs() {
  Click();
  eng::SetActive(RateUsPanel, true);
}
void MainMenuHandler::SetttingBtn() {
  Click();
  eng::SetActive(SettingPannel, true);
}
void MainMenuHandler::ExitBtn() {
  // The ad comes first so that it covers the menu while the exit panel opens behind it.
  ads_bridge::ShowInterstitial();
  Click();
  eng::SetActive(ExitPannel, true);
}
void MainMenuHandler::MoreGameClosebtn() {
  Click();
  eng::SetActive(MoreGamesPannel, false);
}
void MainMenuHandler::PrivacPolicyClosebtn() {
  Click();
  eng::SetActive(PrivacyPannel, false);
}
void MainMenuHandler::RateusClosebtn() {
  Click();
  eng::SetActive(RateUsPanel, false);
}
void MainMenuHandler::ExitPanelClosebtn() {
  Click();
  eng::SetActive(ExitPannel, false);
}
void MainMenuHandler::SettingClosebtn() {
  Click();
  eng::SetActive(SettingPannel, false);
}

// The field is handed to FetchLink as text, so the spellings used by the callers below matter, the
// lower-case start of "moreGamesLink" included. When no link comes back nothing is opened, and the
// caller still closes its panel.
void MainMenuHandler::OpenLink(const char* field) {
  if (auto link = ads_bridge::FetchLink(field, gameObject().Path()))
    eng::DeviceServices::Current().OpenURL(*link);
}

void MainMenuHandler::MoreGameYesbtn() {
  Click();
  OpenLink("moreGamesLink");
  eng::SetActive(MoreGamesPannel, false);
}
void MainMenuHandler::PrivacPolicyYesebtn() {
  Click();
  OpenLink("PrivacyPolicyLink");
  eng::SetActive(PrivacyPannel, false);
}
void MainMenuHandler::RateusYesbtn() {
  Click();
  OpenLink("RateUsLink");
  eng::SetActive(RateUsPanel, false);
  eng::Log::Info("RateUs");
}
void MainMenuHandler::ExitYesbtn() {
  Click();
  // Ends the application without a further question; the exit panel opened by ExitBtn is where the
  // player is asked.
  eng::DeviceServices::Current().Quit();
}
// Quits just as ExitYesbtn does. The click sound comes from there too, so a Click here would play
// it twice.
void MainMenuHandler::SettingYesbtn() {
  ExitYesbtn();
}
// Gives the bare click sound an entry in the Ops table, which Click itself does not have.
void MainMenuHandler::Clicksound() {
  Click();
}

void MainMenuHandler::ControlMusic(float Soundval) {
  // A volume is 0 to 1 wherever it comes from: the slider, or a call by name.
  const std::optional<float> volume =
      eng::OpArgumentClamped(*this, "MainMenuHandler.ControlMusic", Soundval, 0.0f, 1.0f);
  // No value means the argument was refused; returning here leaves both the playing volume and the
  // stored one as they were.
  if (!volume) return;
  // From here on the clamped value replaces the argument, so the SoundManager and the stored
  // setting get the same number.
  Soundval = *volume;
  if (SoundManager* s = SoundManager::instance()) s->SetMusicVolume(Soundval);
  Constants::SetMusicVal(Soundval);
}

void MainMenuHandler::ControlSound(float Soundval) {
  // A volume is 0 to 1 wherever it comes from: the slider, or a call by name.
  const std::optional<float> volume =
      eng::OpArgumentClamped(*this, "MainMenuHandler.ControlSound", Soundval, 0.0f, 1.0f);
  if (!volume) return;
  Soundval = *volume;
  // Without a SoundManager the volume is still stored, and the slider shows it at the next Start.
  if (SoundManager* s = SoundManager::instance()) s->SetEffectsVolume(Soundval);
  Constants::SetSoundVal(Soundval);
}

void MainMenuHandler::ChangeQuality(int index, float drawDistance, eng::Image* first,
                                    eng::Image* second, eng::Image* third) {
  // The index may come from a call by name, so it goes through Nearest before use, as the stored
  // quality does in Start.
  quality_settings::Apply(quality_settings::Nearest(index, gameObject().Path()), drawDistance);
  // The first image is the one that marks the choice; the other two are both hidden, so their
  // order does not matter.
  quality_settings::SetVisible(first, true);
  quality_settings::SetVisible(second, false);
  quality_settings::SetVisible(third, false);
}

// The index comes from the caller, while the draw distance and the image are fixed by the method:
// lowSetting(2) asks for the quality nearest to 2, yet uses distance 100 and shows the low image.
void MainMenuHandler::lowSetting(int index) {
  ChangeQuality(index, 100.0f, low.Get(), med.Get(), high.Get());
}
void MainMenuHandler::medSetting(int index) {
  ChangeQuality(index, 150.0f, med.Get(), high.Get(), low.Get());
}
void MainMenuHandler::highSetting(int index) {
  ChangeQuality(index, 300.0f, high.Get(), low.Get(), med.Get());
}

const eng::OpTable& MainMenuHandler::Ops() const {
  // The strings are the names that callers use, so odd spellings such as "Palybtn" are part of the
  // interface: renaming a method must leave its string alone, or change every caller with it.
  static const eng::OpTable table{
      eng::Op<&MainMenuHandler::Palybtn>("Palybtn"),
      eng::Op<&MainMenuHandler::MoreGamesBtn>("MoreGamesBtn"),
      eng::Op<&MainMenuHandler::PrivacyPoilicyBtn>("PrivacyPoilicyBtn"),
      eng::Op<&MainMenuHandler::RateUs>("RateUs"),
      eng::Op<&MainMenuHandler::SetttingBtn>("SetttingBtn"),
      eng::Op<&MainMenuHandler::ExitBtn>("ExitBtn"),
      eng::Op<&MainMenuHandler::MoreGameClosebtn>("MoreGameClosebtn"),
      eng::Op<&MainMenuHandler::PrivacPolicyClosebtn>("PrivacPolicyClosebtn"),
      eng::Op<&MainMenuHandler::RateusClosebtn>("RateusClosebtn"),
      eng::Op<&MainMenuHandler::ExitPanelClosebtn>("ExitPanelClosebtn"),
      eng::Op<&MainMenuHandler::SettingClosebtn>("SettingClosebtn"),
      eng::Op<&MainMenuHandler::MoreGameYesbtn>("MoreGameYesbtn"),
      eng::Op<&MainMenuHandler::PrivacPolicyYesebtn>("PrivacPolicyYesebtn"),
      eng::Op<&MainMenuHandler::RateusYesbtn>("RateusYesbtn"),
      eng::Op<&MainMenuHandler::ExitYesbtn>("ExitYesbtn"),
      eng::Op<&MainMenuHandler::SettingYesbtn>("SettingYesbtn"),
      eng::Op<&MainMenuHandler::Clicksound>("Clicksound"),
      eng::Op<&MainMenuHandler::ControlMusic>("ControlMusic"),
      eng::Op<&MainMenuHandler::ControlSound>("ControlSound"),
      eng::Op<&MainMenuHandler::lowSetting>("lowSetting"),
      eng::Op<&MainMenuHandler::medSetting>("medSetting"),
      eng::Op<&MainMenuHandler::highSetting>("highSetting"),
  };
  return table;
}
