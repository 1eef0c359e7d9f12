// The one component through which the game shows advertising and asks for the player's
// advertising consent: it holds the splash scene until the consent is answered, then drives
// the mobile-ads, video-ad and interstitial-cache networks for the rest of the process.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ads/AdEvent.h"
#include "platform/ads/EventExecutor.h"
#include "platform/ads/MobileAd.h"
#include "platform/ads/MobileAdsTypes.h"
#include "platform/ads/VideoAdsNetwork.h"

// Hazards: the mobile-ads network ends its initialisation on a thread of its own; what follows
// reaches this component only through the network's event executor, on the main thread. Every
// handler bound to an ad or a network holds a handle to this component, never `this`.
class AdsManager : public eng::Behaviour {
  ENG_COMPONENT(AdsManager)

 public:
  // Creation: opens the next scene at once when "isConsentYes" is stored, else shows the
  // consent popup; keeps the object across loads; sets the time scale to 1.
  void Awake() override;
  // Set-up before the first frame: sleep timeout, automatic caching, the app pause switch, the
  // request configuration, then initialising the mobile-ads and video-ad networks.
  void Start() override;

  // The live manager, looked up among the active objects when the cached one is absent or
  // gone; null when there is none (looked up again on the next call).
  static AdsManager* Instance();

  // ---- named operations
  // One interstitial from the first network that has one ready: video, mobile-ads, cache.
  void ShowAdds();
  // Stores the reward on every call, then shows a rewarded video; false when none is ready.
  bool ShowRewardedAd(std::string _rewardType, int _reward);
  void OnShowVexaRewarded();
  bool IsRewardedAd();
  void ShowKalboRewardBasedVideo();
  // Shows the current mobile-ads rewarded ad without asking whether it has loaded.
  void ShowRewardedAd();
  void RequestBannerAd();
  void DestroyBannerAd();
  void HideBanner();
  void RequestAndLoadInterstitialAd();
  void ShowInterstitialAd();
  void DestroyInterstitialAd();
  void RequestAndLoadRewardedAd();
  void RequestAndLoadRewardedInterstitialAd();
  void ShowRewardedInterstitialAd();
  // The consent popup's buttons: store 1 or 0, open the next scene 1 s later, send consent.
  void AcceptConsent();
  void RejectConsent();
  // The analytics hook: only a tag line; the event name goes nowhere.
  void LogEvent(std::string Information);

  // ---- set in the scene (from data/ads.json)
  std::string AppId;                   // the mobile-ads app id; read by no operation
  std::string BannerID;                // mobile-ads unit id of the banner
  std::string InterstitialID;          // mobile-ads unit id of the interstitial
  std::string RewardedVideoID;         // mobile-ads unit id of the rewarded ad
  std::string RewardedInterstitialID;  // mobile-ads unit id of the rewarded interstitial
  std::string VexaID;                  // the video-ad network's game id
  std::string testDeviceId;            // second test device id; empty for none
  bool ShowDebugLogs = true;           // false silences the debug lines (not the "always" ones)
  // Links the main menu opens (more games, privacy policy, rate us); the social page is unused.
  std::string moreGamesLink;
  std::string facebookLink;
  std::string PrivacyPolicyLink;
  std::string RateUsLink;
  eng::Ref<eng::GameObject> adsConcentPopup;    // the consent popup, in the splash scene
  std::string nextSceneName = "LoadNextScene";  // the scene the consent gate opens
  float timeToLoadNextScene = 3;                // seconds; read by no operation (1 s is fixed)
  float deltaTime = 0;                          // read by no operation
  bool dontShowDB = true;                       // read by no operation

  // ---- the current ads; each request replaces its field
  std::shared_ptr<eng::MobileAd> bannerView;
  std::shared_ptr<eng::MobileAd> interstitialAd;
  std::shared_ptr<eng::MobileAd> rewardedAd;
  std::shared_ptr<eng::MobileAd> rewardedInterstitialAd;  // only while one is loaded

  // Reward of the last ShowRewardedAd(_rewardType, _reward); none and 0 before the first call.
  static inline std::optional<std::string> rewardType;
  static inline int reward = 0;
  static inline std::string outputMessage;  // read by no operation

  // Declared for the scene's sake only: never raised, nothing listens.
  eng::AdEvent<> OnAdLoadedEvent;
  eng::AdEvent<> OnAdFailedToLoadEvent;
  eng::AdEvent<> OnAdOpeningEvent;
  eng::AdEvent<> OnAdFailedToShowEvent;
  eng::AdEvent<> OnUserEarnedRewardEvent;
  eng::AdEvent<> OnAdClosedEvent;

 private:
  eng::AdRequest CreateAdRequest() const;
  // A timer target (1 s after a consent answer), so it is in the operation table.
  void LoadNextScene();
  void SetConsentYes();
  void AnswerConsent(int answer);
  // Runs on the mobile-ads network's thread: it touches nothing but the executor.
  static void HandleInitCompleteAction(eng::EventExecutor& executor, eng::Ref<AdsManager> manager,
                                       const eng::InitializationStatus& status);
  // The steps handed to the executor, on the main thread.
  void AfterMobileAdsInitialised();
  void HandleShowResult(eng::VideoAdsNetwork::ShowResult result);
  void GrantStoredReward();
  void DebugLine(const char* line) const;

  void OnBannerAdLoaded();
  void OnBannerAdFailedToLoad(const eng::AdError& error);
  void OnBannerAdOpening();
  void OnBannerAdClosed();
  void OnInterstitialAdLoaded();
  void OnInterstitialAdFailedToLoad(const eng::AdError& error);
  void OnInterstitialAdOpening();
  void OnInterstitialAdClosed();
  void OnRewardedAdLoaded();
  void OnRewardedLoadFailed(const eng::AdError& error);
  void OnRewardedAdOpening();
  void OnRewardedAdFailedToShowEvent(const eng::AdError& error);
  void OnRewardedAdClosed();
  void OnRewardedAdEarnedRewardEvent(const eng::AdReward& networkReward);

  static eng::Ref<AdsManager> instance;
};
