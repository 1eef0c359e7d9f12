/*
 * Builds the splash canvas, the hidden consent popup and the ads manager that the popup's answers
 * go to. The popup is made first with buttons that do nothing, because the manager does not exist
 * yet. BuildSplash then creates the manager, copies the settings into it, hands it the popup and
 * adds the real click listeners. LoadingLine gets the same popup together with the loading label.
 */
#include "scenes/SplashScene.h"

#include "ads/AdsManager.h"
#include "flow/LoadingLine.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Content.h"
#include "scenes/Persistent.h"
#include "scenes/ui/UiKit.h"

namespace {

// Copies field by field, so a new setting needs its own line here. It runs after AddComponent has
// returned, so whatever the manager does while being added cannot rely on these values.
void Configure(AdsManager& m, const AdsSettings& s) {
  m.AppId = s.AppId;
  m.BannerID = s.BannerID;
  m.InterstitialID = s.InterstitialID;
  m.RewardedVideoID = s.RewardedVideoID;
  m.RewardedInterstitialID = s.RewardedInterstitialID;
  m.VexaID = s.VexaID;
  m.testDeviceId = s.testDeviceId;
  m.ShowDebugLogs = s.ShowDebugLogs;
  m.moreGamesLink = s.moreGamesLink;
  m.facebookLink = s.facebookLink;
  m.PrivacyPolicyLink = s.PrivacyPolicyLink;
  m.RateUsLink = s.RateUsLink;
  m.nextSceneName = s.nextSceneName;
}

// Both answers are offered alike: same size, same colour, side by side.
eng::GameObject& BuildConsentPopup(eng::GameObject& canvas) {
  // The object names here form paths used elsewhere: BuildSplash finds both buttons under
  // "Panel/", and AutoPlayer presses Accept by its full path from the scene name down. After a
  // rename, AutoPlayer's press would just return false.
  auto& popup = eng::GameObject::Create("ConsentPopup", &canvas);
  popup.AddComponent<eng::RectTransform>().Stretch();
  // Dims the splash and takes every touch that misses the two buttons.
  popup.AddComponent<eng::Image>().color = ui_kit::kDim;
  auto& panel = ui_kit::Box(popup, "Panel", {0, 0}, {1240, 700}, ui_kit::kWindow).gameObject();
  ui_kit::Title(panel, "Heading", "ADS AND YOUR DATA", {0, 250}, {1100, 110}, 84);
  ui_kit::Label(panel, "Body",
                "Monster Arena is free because it shows ads. May our ad partners use data about "
                "this device to choose the ads you see? You can play either way, and your answer "
                "is kept on this device.",
                {0, 40}, {1100, 300}, 40, eng::TextAlign::UpperCenter);
  // The empty callbacks are placeholders for the listeners BuildSplash adds. The two x positions
  // are 500 apart and each button is 420 wide, which leaves a gap of 80 between them.
  ui_kit::MakeButton(panel, "AcceptButton", "Accept", {-250, -230}, [] {}, {420, 120});
  ui_kit::MakeButton(panel, "RejectButton", "Reject", {250, -230}, [] {}, {420, 120});
  // The manager shows the popup when no answer is stored.
  popup.SetActive(false);
  return popup;
}

}  // namespace

// Everything is built within this one call; no part is put off to a later frame with Slice, as the
// gameplay scene does.
void BuildSplash(eng::SceneBuild&, const Content& content) {
  BuildPersistentObjects(content);

  auto& canvas = ui_kit::Canvas("Canvas", 0);
  ui_kit::Fill(canvas, "Background", ui_kit::kBackdrop).raycastTarget = false;
  ui_kit::Title(canvas, "Title", "MONSTER ARENA", {0, 120}, {1600, 240}, 220);
  ui_kit::Label(canvas, "Tagline", "Giant monsters. One arena.", {0, -40}, {1400, 80}, 48);
  auto& loadingLine = ui_kit::Label(canvas, "Loading", "Loading...", {0, -400}, {800, 70}, 40,
                                    eng::TextAlign::MiddleCenter, {0.7f, 0.72f, 0.8f, 1});
  loadingLine.gameObject().SetActive(false);
  eng::GameObject& popup = BuildConsentPopup(canvas);
  // Sits on the canvas, which is left active, while the label and the popup it points to both
  // start inactive.
  auto& line = canvas.AddComponent<LoadingLine>();
  line.line = &loadingLine.gameObject();
  line.consentPopup = &popup;
  line.consentKey = "isConsentYes";
  // Over the question's dim, so it reads once the answer is in.
  loadingLine.transform().SetAsLastSibling();

  // A root object: the manager keeps it across scene loads; the popup stays in this scene.
  auto& managerObject = eng::GameObject::Create("AdsManager");
  auto& manager = managerObject.AddComponent<AdsManager>();
  Configure(manager, content.ads);
  manager.adsConcentPopup = &popup;
  // The buttons and the manager hang on different root objects with separate lifetimes, so the
  // listeners hold a Ref and test it; a tap after the manager is gone does nothing.
  eng::Ref<AdsManager> self(&manager);
  // The results of the look-up are used without a null test, so the path and the component must
  // match what BuildConsentPopup made.
  popup.FindChild("Panel/AcceptButton")->GetComponent<eng::Button>()->onClick.AddListener([self] {
    if (self) self->AcceptConsent();
  });
  popup.FindChild("Panel/RejectButton")->GetComponent<eng::Button>()->onClick.AddListener([self] {
    if (self) self->RejectConsent();
  });
}
