#include "scenes/SplashScene.h"

#include <string_view>

#include "ads/AdsManager.h"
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

namespace {

constexpr glm::vec4 kNight{0.06f, 0.07f, 0.11f, 1};
constexpr glm::vec4 kPanel{0.13f, 0.15f, 0.22f, 0.98f};
constexpr glm::vec4 kButton{0.95f, 0.55f, 0.15f, 1};
constexpr glm::vec4 kInk{0.96f, 0.96f, 0.98f, 1};

eng::GameObject& Element(std::string_view name, eng::GameObject& parent, glm::vec2 at,
                         glm::vec2 size) {
  auto& o = eng::GameObject::Create(name, &parent);
  auto& rt = o.AddComponent<eng::RectTransform>();
  rt.anchoredPosition = at;
  rt.sizeDelta = size;
  return o;
}

eng::Text& AddText(eng::GameObject& o, std::string_view text, int fontSize, glm::vec4 color,
                   eng::TextAlign align = eng::TextAlign::MiddleCenter) {
  auto& t = o.AddComponent<eng::Text>();
  t.SetText(text);
  t.fontSize = fontSize;
  t.color = color;
  t.alignment = align;
  return t;
}

eng::Button& AddButton(std::string_view name, std::string_view label, eng::GameObject& parent,
                       glm::vec2 at) {
  auto& o = Element(name, parent, at, {420, 120});
  o.AddComponent<eng::Image>().color = kButton;
  auto& button = o.AddComponent<eng::Button>();
  auto& text = eng::GameObject::Create("Label", &o);
  text.AddComponent<eng::RectTransform>().Stretch();
  AddText(text, label, 48, kNight);
  return button;
}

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
  auto& popup = Element("ConsentPopup", canvas, {0, 0}, {1920, 1080});
  popup.GetComponent<eng::RectTransform>()->Stretch();
  // Dims the splash and takes every touch that misses the two buttons.
  popup.AddComponent<eng::Image>().color = {0, 0, 0, 0.6f};
  auto& panel = Element("Panel", popup, {0, 0}, {1240, 700});
  panel.AddComponent<eng::Image>().color = kPanel;
  AddText(Element("Heading", panel, {0, 250}, {1100, 100}), "Ads and your data", 64, kInk);
  AddText(Element("Body", panel, {0, 40}, {1100, 300}),
          "Monster Arena is free because it shows ads. May our ad partners use data about this "
          "device to choose the ads you see? You can play either way, and your answer is kept "
          "on this device.",
          40, kInk, eng::TextAlign::UpperCenter);
  AddButton("AcceptButton", "Accept", panel, {-250, -230});
  AddButton("RejectButton", "Reject", panel, {250, -230});
  // The manager shows the popup when no answer is stored.
  popup.SetActive(false);
  return popup;
}

}  // namespace

void BuildSplash(eng::SceneBuild&, const Content& content) {
  BuildPersistentObjects(content);

  auto& canvas = eng::GameObject::Create("Canvas");
  canvas.AddComponent<eng::RectTransform>();
  canvas.AddComponent<eng::Canvas>().screenMatchMode = eng::ScreenMatchMode::Expand;
  auto& background = Element("Background", canvas, {0, 0}, {0, 0});
  background.GetComponent<eng::RectTransform>()->Stretch();
  background.AddComponent<eng::Image>().color = kNight;
  AddText(Element("Title", canvas, {0, 120}, {1600, 220}), "MONSTER ARENA", 150, kButton);
  AddText(Element("Tagline", canvas, {0, -20}, {1400, 80}), "Giant monsters. One arena.", 48, kInk);
  AddText(Element("Loading", canvas, {0, -400}, {800, 70}), "Loading...", 40,
          {0.7f, 0.72f, 0.8f, 1});
  eng::GameObject& popup = BuildConsentPopup(canvas);

  // A root object: the manager keeps it across scene loads; the popup stays in this scene.
  auto& managerObject = eng::GameObject::Create("AdsManager");
  auto& manager = managerObject.AddComponent<AdsManager>();
  Configure(manager, content.ads);
  manager.adsConcentPopup = &popup;
  eng::Ref<AdsManager> self(&manager);
  popup.FindChild("Panel/AcceptButton")->GetComponent<eng::Button>()->onClick.AddListener([self] {
    if (self) self->AcceptConsent();
  });
  popup.FindChild("Panel/RejectButton")->GetComponent<eng::Button>()->onClick.AddListener([self] {
    if (self) self->RejectConsent();
  });
}
