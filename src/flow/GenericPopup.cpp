/*
 * Looks a popup record up by its exact name, fills in its texts and shows its panel, then leaves
 * the later steps, hiding the panel or destroying the extra object, to coroutines that wait first.
 * Awake has to run before this is of use: it publishes the component that ShowForAds reaches and
 * connects the OK buttons. Listeners and coroutines act long after they were set up, so they hold
 * Refs and not raw pointers.
 */
#include "flow/GenericPopup.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

eng::Ref<GenericPopup> GenericPopup::instance_;

namespace {

constexpr float kAutoHideSeconds = 3.0f;
constexpr float kAdditionalObjectSeconds = 1.0f;
constexpr std::string_view kNoPopup = "null";

}  // namespace

GenericPopup* GenericPopup::instance() {
  return instance_.Get();
}

bool GenericPopup::ShowForAds(const std::string& name, const std::string& heading,
                              const std::string& description, bool DisablePopup) {
  GenericPopup* popups = instance();
  return popups && popups->ShowPopup(name, heading, description, DisablePopup);
}

void GenericPopup::Awake() {
  instance_ = this;
  eng::DontDestroyOnLoad(gameObject());
  for (Popup& popup : popups) {
    eng::SetActive(popup.panel, false);
    if (eng::Button* ok = popup.btn_ok.Get()) {
      eng::Ref<GenericPopup> self(this);
      eng::Ref<eng::GameObject> panel = popup.panel;
      // Captures the two Refs by value, not the loop's record, and tests both when clicked, since
      // the component or the panel may be gone by then.
      ok->onClick.AddListener([self, panel] {
        if (self && panel) self->BtnOkClick(*panel);
      });
    }
  }
}

void GenericPopup::OnDestroy() {
  // A newer component may have taken instance_ over in its Awake; the test keeps the older one's
  // destruction from clearing it.
  if (instance_.Get() == this) instance_ = nullptr;
}

bool GenericPopup::ShowPopup(std::string name, std::string heading, std::string description,
                             bool DisablePopup) {
  const Popup* found = nullptr;
  for (const Popup& popup : popups) {
    if (popup.popupName == name) {
      found = &popup;
      break;
    }
  }
  // A record left at its default name is refused even when a caller asks for "null" and the search
  // finds it.
  if (!found || found->popupName == kNoPopup) {
    eng::Log::Error("popup " + name + " not available.");
    return false;
  }
  const Popup& popup = *found;
  // Every call starts a wait of its own and none is cancelled: shown at 0 s and again at 2 s, the
  // panel is first hidden at 3 s.
  if (DisablePopup) StartCoroutine(okbuttonOff(popup.panel));
  if (eng::Text* t = popup.heading.Get()) t->SetText(heading);
  if (eng::Text* t = popup.description.Get()) t->SetText(description);
  eng::SetActive(popup.panel, true);
  if (!popup.additionalObjs.empty()) {
    if (eng::GameObject* extra = popup.additionalObjs.front().Get()) {
      extra->SetActive(true);
      StartCoroutine(DestroyAfter(popup.additionalObjs.front(), kAdditionalObjectSeconds));
    }
  }
  if (eng::PlayerPrefs::GetInt("Sound") == 1) {
    if (eng::AudioSource* source = startAudioSource.Get()) source->PlayOneShot(popup.audio);
  }
  return true;
}

void GenericPopup::BtnOkClick(eng::GameObject& ObjectToDisable) {
  ObjectToDisable.SetActive(false);
}

void GenericPopup::OnPoppersDestroy(eng::GameObject& poppers) {
  eng::Destroy(poppers);
}

eng::Routine GenericPopup::okbuttonOff(eng::Ref<eng::GameObject> panel) {
  co_await eng::WaitSeconds{kAutoHideSeconds};
  eng::SetActive(panel, false);
}

eng::Routine GenericPopup::DestroyAfter(eng::Ref<eng::GameObject> poppers, float seconds) {
  co_await eng::WaitSeconds{seconds};
  // Two showings within the delay start two waits on one object; the one that ends later finds
  // nothing left to destroy.
  if (eng::GameObject* p = poppers.Get()) OnPoppersDestroy(*p);
}

const eng::OpTable& GenericPopup::Ops() const {
  static const eng::OpTable table{
      eng::Op<&GenericPopup::ShowPopup>("ShowPopup"),
      eng::Op<&GenericPopup::BtnOkClick>("BtnOkClick"),
      eng::Op<&GenericPopup::OnPoppersDestroy>("OnPoppersDestroy"),
  };
  return table;
}
