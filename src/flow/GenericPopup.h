// Named message popups (for example "Fail" when no rewarded video is ready) that any scene can
// show through instance(): the component keeps its object alive across scene loads.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class GenericPopup : public eng::Behaviour {
  ENG_COMPONENT(GenericPopup)

 public:
  // One popup of the scene. A default record is named "null", which marks "no such popup".
  struct Popup {
    std::string popupName = "null";
    eng::Ref<eng::GameObject> panel;  // shown and hidden as a whole
    eng::Ref<eng::Text> heading;
    eng::Ref<eng::Text> description;
    std::shared_ptr<const eng::AudioClip> audio;  // played once per showing when "Sound" is 1
    eng::Ref<eng::Button> btn_ok;                 // closes the panel
    // Only the first entry is used: shown with the popup, destroyed 1 s after its first showing.
    std::vector<eng::Ref<eng::GameObject>> additionalObjs;
  };

  // Takes over instance() (the newest popup component wins), keeps the object across loads,
  // hides every panel and wires each OK button to BtnOkClick with its panel.
  void Awake() override;
  void OnDestroy() override;

  // The popup component in use, or null before one is created.
  static GenericPopup* instance();
  // The ad code's way to the popups (AdPopups::show, set at start by the scenes layer):
  // ShowPopup on the popup component in use; false when there is none.
  static bool ShowForAds(const std::string& name, const std::string& heading,
                         const std::string& description, bool DisablePopup);

  // Shows the first popup named `name` exactly; false, with the error "popup <name> not
  // available.", when there is none. With DisablePopup the panel hides itself after 3 s of game
  // time, whether or not it was closed and shown again in between.
  bool ShowPopup(std::string name, std::string heading, std::string description, bool DisablePopup);
  void BtnOkClick(eng::GameObject& ObjectToDisable);
  void OnPoppersDestroy(eng::GameObject& poppers);

  eng::Ref<eng::AudioSource> startAudioSource;  // plays the popups' clips; set in the scene
  std::vector<Popup> popups;                    // searched in this order; set in the scene

 private:
  // Routines, not named timers, because both carry an object; they run on this component, whose
  // object stays active for the whole process, so they are never cut short by a deactivation.
  eng::Routine okbuttonOff(eng::Ref<eng::GameObject> panel);
  eng::Routine DestroyAfter(eng::Ref<eng::GameObject> poppers, float seconds);

  static eng::Ref<GenericPopup> instance_;
};
