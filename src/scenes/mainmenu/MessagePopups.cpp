/*
 * Builds one canvas holding a failure and a success popup, both made from the same modal template,
 * and registers them with a single GenericPopup that plays through one shared audio source. Texts
 * start empty and the panels are only prepared here.
 */
#include "scenes/mainmenu/MessagePopups.h"

#include <string_view>

#include "audio/AudioClipsSource.h"
#include "flow/GenericPopup.h"
#include "platform/audio/AudioSource.h"
#include "scenes/ui/UiKit.h"

namespace {

// Also above the loading panel, whose canvas sorts at 90.
constexpr int kPopupSortingOrder = 100;  // above every menu and the play controls

// `windowOut` is for a caller that adds its own parts to the window; it may be null.
GenericPopup::Popup MakePopup(eng::GameObject& canvas, std::string_view name,
                              std::string_view panelName, glm::vec4 headingColor,
                              eng::GameObject** windowOut = nullptr) {
  auto modal = ui_kit::MakeModal(canvas, panelName, {1000, 560}, "");
  if (windowOut) *windowOut = &modal.window;
  GenericPopup::Popup popup;
  popup.popupName = name;
  popup.panel = &modal.panel;
  popup.heading = &ui_kit::Label(modal.window, "Heading", "", {0, 180}, {900, 90}, 64,
                                 eng::TextAlign::MiddleCenter, headingColor);
  popup.description = &ui_kit::Label(modal.window, "Description", "", {0, 20}, {880, 200}, 42);
  // The click action is empty here; the button is handed over in `btn_ok` for the popup component
  // to use.
  popup.btn_ok = &ui_kit::MakeButton(
      modal.window, "OkButton", "OK", {0, -190}, [] {}, ui_kit::kSmallButton);
  popup.btn_ok->cancel = true;
  return popup;
}

}  // namespace

void BuildMessagePopups(const AudioClipsSource& clips) {
  // Leaves before anything is created, so a repeated call adds no second canvas.
  if (GenericPopup::instance()) return;
  auto& root = ui_kit::Canvas("GenericPopup", kPopupSortingOrder);
  auto& source = root.AddComponent<eng::AudioSource>();
  source.label = "(AudioSource)Popup";

  auto fail = MakePopup(root, "Fail", "FailPanel", {0.95f, 0.40f, 0.35f, 1.0f});
  fail.audio = clips.BackButtonClip;
  eng::GameObject* successWindow = nullptr;
  auto success =
      MakePopup(root, "Success", "SuccessPanel", {0.45f, 0.90f, 0.50f, 1.0f}, &successWindow);
  success.audio = clips.xpgain;
  // A burst shown with the first success only; the popup destroys it a second later.
  auto& burst = ui_kit::Box(*successWindow, "Burst", {0, 300}, {300, 60}, ui_kit::kTitleColor);
  burst.raycastTarget = false;
  burst.gameObject().SetActive(false);
  // Has to happen before the list below is filled, since that copies both popups.
  success.additionalObjs.emplace_back(&burst.gameObject());

  auto& popups = root.AddComponent<GenericPopup>();
  popups.startAudioSource = &source;
  popups.popups = {fail, success};
}
