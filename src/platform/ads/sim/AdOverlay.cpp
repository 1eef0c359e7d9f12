#include "platform/ads/sim/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/input/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace eng {
namespace {

// Below this the countdown has run out; frame steps of 1/60 s do not add up to exact seconds.
constexpr float kEndEpsilon = 1e-4f;

RectTransform& Place(GameObject& o, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 at,
                     glm::vec2 size) {
  auto& rt = o.AddComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = anchor;
  rt.pivot = pivot;
  rt.anchoredPosition = at;
  rt.sizeDelta = size;
  return rt;
}

Text& Label(GameObject& parent, const char* name, std::string_view text, int fontSize,
            TextAlign align, glm::vec4 color) {
  auto& o = GameObject::Create(name, &parent);
  o.AddComponent<RectTransform>().Stretch();
  auto& t = o.AddComponent<Text>();
  t.SetText(text);
  t.fontSize = fontSize;
  t.alignment = align;
  t.color = color;
  return t;
}

}  // namespace

void AdOverlay::Build() {
  if (root_ && banner_ && fullScreen_) return;
  if (GameObject* stale = root_.Get()) Destroy(*stale);
  auto& root = GameObject::Create("AdOverlay");
  root.AddComponent<RectTransform>();
  auto& canvas = root.AddComponent<Canvas>();
  canvas.sortingOrder = kSortingOrder;
  canvas.fitAboveInset = false;  // it draws the banner in the strip the game leaves free
  DontDestroyOnLoad(root);
  root_ = &root;

  // A real banner takes the touches on its strip too: game controls under it cannot be hit.
  auto& banner = GameObject::Create("Banner", &root);
  auto& bannerRect = Place(banner, {0, 0}, {0.5f, 0}, {0, 0}, {0, kBannerHeight});
  bannerRect.anchorMax = {1, 0};
  banner.AddComponent<Image>().color = {0.96f, 0.96f, 0.92f, 1};
  auto& bannerButton = banner.AddComponent<Button>();
  bannerButton.focusable = false;
  bannerButton.onClick.AddListener([this] {
    if (bannerTap_) bannerTap_();
  });
  Label(banner, "Label", "Ad  |  Simulated banner", 34, TextAlign::MiddleCenter,
        {0.15f, 0.15f, 0.15f, 1});
  banner.SetActive(false);
  banner_ = &banner;

  auto& full = GameObject::Create("FullScreen", &root);
  full.AddComponent<RectTransform>().Stretch();
  full.AddComponent<Image>().color = {0.04f, 0.04f, 0.07f, 1.0f};  // covers the game whole
  auto& badge = GameObject::Create("Badge", &full);
  Place(badge, {0, 1}, {0, 1}, {40, -30}, {700, 60});
  auto& badgeText = badge.AddComponent<Text>();
  badgeText.SetText("Advertisement");
  badgeText.fontSize = 40;
  badgeText.color = {1, 0.85f, 0.3f, 1};

  auto& title = GameObject::Create("Title", &full);
  Place(title, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1400, 200});
  auto& titleText = title.AddComponent<Text>();
  titleText.fontSize = 72;
  titleText.alignment = TextAlign::MiddleCenter;
  title_ = &titleText;

  auto& countdown = GameObject::Create("Countdown", &full);
  Place(countdown, {1, 1}, {1, 1}, {-40, -30}, {600, 60});
  auto& countdownText = countdown.AddComponent<Text>();
  countdownText.fontSize = 40;
  countdownText.alignment = TextAlign::UpperRight;
  countdown_ = &countdownText;

  auto& button = GameObject::Create("Button", &full);
  Place(button, {1, 1}, {1, 1}, {-40, -110}, {260, 90});
  button.AddComponent<Image>().color = {0.9f, 0.9f, 0.9f, 1};
  auto& closer = button.AddComponent<Button>();
  closer.onClick.AddListener([this] { Press(); });
  button_ = &closer;
  buttonLabel_ =
      &Label(button, "Label", "Skip", 40, TextAlign::MiddleCenter, {0.1f, 0.1f, 0.1f, 1});
  full.SetActive(false);
  fullScreen_ = &full;
}

bool AdOverlay::Begin(FullScreen ad) {
  if (showing_) return false;
  Build();
  remaining_ = ad.seconds;
  title_->SetText(ad.title);
  SetButton(ad.skippable ? "Skip" : "Close");
  shownSeconds_ = -1;
  SetCountdown(static_cast<int>(std::ceil(remaining_ - kEndEpsilon)));
  showing_ = std::move(ad);
  fullScreen_->SetActive(true);
  // On a phone the advert is an activity of its own and the game's activity pauses under it.
  if (Engine* engine = Engine::Current()) engine->SetCovered(true);
  return true;
}

void AdOverlay::Tick(float seconds) {
  UpdateInset();  // the window may have changed size, and the banner's strip with it
  if (!showing_ || remaining_ <= kEndEpsilon) return;
  remaining_ -= seconds;
  SetCountdown(static_cast<int>(std::ceil(std::max(remaining_, 0.0f) - kEndEpsilon)));
  if (remaining_ > kEndEpsilon) return;
  if (autoClose)
    End(true);
  else
    SetButton("Close");
}

void AdOverlay::SetButton(const char* label) {
  if (Text* text = buttonLabel_.Get()) text->SetText(label);
  // Once it closes the advert, the back key and the pad's B close it too, as a phone's back
  // key does; a skip before the end stays a tap of its own.
  if (Button* b = button_.Get()) b->cancel = std::string_view(label) == "Close";
}

void AdOverlay::Press() {
  if (!showing_) return;
  End(!showing_->skippable || remaining_ <= kEndEpsilon);
}

void AdOverlay::End(bool completed) {
  FullScreen ad = std::move(*showing_);
  showing_.reset();
  if (GameObject* full = fullScreen_.Get()) full->SetActive(false);
  if (Engine* engine = Engine::Current()) engine->SetCovered(false);
  // Last: the callback may start the next ad.
  if (ad.onEnd) ad.onEnd(completed);
}

void AdOverlay::SetCountdown(int seconds) {
  if (seconds == shownSeconds_ || !countdown_) return;
  shownSeconds_ = seconds;
  if (seconds > 0)
    countdown_->SetText("Ad ends in {seconds}", {{"seconds", std::to_string(seconds)}});
  else
    countdown_->SetText("Ad over");
}

void AdOverlay::ShowBanner(std::function<void()> onTap) {
  Build();
  bannerTap_ = std::move(onTap);
  banner_->SetActive(true);
  UpdateInset();
}

void AdOverlay::UpdateInset() {
  GameObject* banner = banner_.Get();
  const bool shown = banner && banner->activeInHierarchy();
  const RectTransform* rt = shown ? banner->GetComponent<RectTransform>() : nullptr;
  Screen::SetBottomInset(rt ? static_cast<int>(std::ceil(rt->ScreenRect().height())) : 0);
}

void AdOverlay::HideBanner() {
  bannerTap_ = nullptr;
  if (GameObject* banner = banner_.Get()) banner->SetActive(false);
  UpdateInset();
}

bool AdOverlay::bannerShown() const {
  GameObject* banner = banner_.Get();
  return banner && banner->activeSelf();
}

}  // namespace eng
