// The main menu scene's button and slider handler: opens and closes the menu's panels, hands
// the ad manager's links to the device, quits, and changes the quality and the two volumes.
#pragma once

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

class MainMenuHandler : public eng::Behaviour {
  ENG_COMPONENT(MainMenuHandler)

 public:
  // Stored quality to the engine, stored volumes onto the sliders (a changed slider runs its
  // handler), gameplay music off and menu music on.
  void Start() override;

  // Panel buttons: each plays ButtonClick first (ExitBtn after asking for the interstitial).
  void Palybtn();
  void MoreGamesBtn();
  void PrivacyPoilicyBtn();
  void RateUs();
  void SetttingBtn();
  void ExitBtn();
  void MoreGameClosebtn();
  void PrivacPolicyClosebtn();
  void RateusClosebtn();
  void ExitPanelClosebtn();
  void SettingClosebtn();
  void MoreGameYesbtn();
  void PrivacPolicyYesebtn();
  void RateusYesbtn();
  void ExitYesbtn();
  void SettingYesbtn();
  void Clicksound();

  // Settings handlers: no sound.
  void ControlMusic(float Soundval);
  void ControlSound(float Soundval);
  void lowSetting(int index);   // draw distance 100, highlights low
  void medSetting(int index);   // draw distance 150, highlights med
  void highSetting(int index);  // draw distance 300, highlights high

  eng::Ref<eng::GameObject> MoreGamesPannel;
  eng::Ref<eng::GameObject> PrivacyPannel;
  eng::Ref<eng::GameObject> RateUsPanel;
  eng::Ref<eng::GameObject> ExitPannel;
  eng::Ref<eng::GameObject> SettingPannel;
  eng::Ref<eng::GameObject> MainMenuPannel;  // no operation uses it
  eng::Ref<eng::GameObject> LevelSelectionPannel;
  eng::Ref<eng::Slider> music;  // 0..1
  eng::Ref<eng::Slider> sound;  // 0..1
  eng::Ref<eng::Image> low;
  eng::Ref<eng::Image> med;
  eng::Ref<eng::Image> high;

 private:
  void Click() const;
  void ChangeQuality(int index, float drawDistance, eng::Image* first, eng::Image* second,
                     eng::Image* third);
  void OpenLink(const char* field);
};
