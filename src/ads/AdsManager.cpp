/*
 * Takes the player's consent answer, opens the next scene, and requests and shows adverts from
 * three networks: video, mobile and interstitial cache. Awake decides whether to ask for consent;
 * Start sets the networks up, and the mobile network's completion handler moves work to the main
 * thread before the first adverts are requested. Each show call tries its sources in a fixed
 * order. A rewarded request stores its type and amount in the manager, and the network's later
 * event grants whatever is stored then. Network callbacks hold a Ref to the manager and do nothing
 * once it is gone.
 */
#include "ads/AdsManager.h"

#include <span>

#include "ads/AdPopups.h"
#include "ads/RewardedAdRewards.h"
#include "core/Constants.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Time.h"
#include "platform/ads/AdNetworks.h"
#include "platform/device/DeviceServices.h"

using eng::Log;
using eng::PlayerPrefs;

// Cache filled by the search in Instance(), not by Awake. Being a Ref, it is checked through Get()
// before each use.
eng::Ref<AdsManager> AdsManager::instance;

namespace {

// The consent answer as every installed game has stored it: 1 accepted, 0 rejected.
constexpr std::string_view kConsentKey = "isConsentYes";
// Added to every request that CreateAdRequest builds, so banner, interstitial and both rewarded
// kinds all carry it.
constexpr std::string_view kKeyword = "vexa-kalbo-sample";
// The network's name for any simulator or emulator; the second test device id is content.
constexpr std::string_view kSimulatorTestDevice = "SIMULATOR";
// Readiness check and Show must name the same placement, or one could be ready while another is
// asked for. ShowAdds names none.
constexpr std::string_view kRewardedPlacement = "rewardedVideo";
constexpr float kNextSceneDelay = 1.0f;  // seconds after a consent answer

}  // namespace

// ---- creation and set-up ---------------------------------------------------------------------

void AdsManager::Awake() {
  // Asks whether an answer exists, not what it was: a stored 0 counts as answered too, so a player
  // who rejected is not asked again.
  const bool answered = PlayerPrefs::HasKey(kConsentKey);
  DebugLine("Vexa_Android");
  if (answered) {
    // Takes effect at the end of the frame, after this object is marked to survive it below.
    LoadNextScene();
  } else if (eng::GameObject* popup = adsConcentPopup.Get()) {
    // From here the splash scene waits for AcceptConsent or RejectConsent, which store the answer
    // and schedule the scene change.
    popup->SetActive(true);
  } else {
    Log::Warning("Object '" + gameObject().Path() +
                 "': AdsManager has no consent popup; the splash scene waits for nothing");
  }
  // The adverts' listeners reach this object through a Ref, so it has to outlive the splash scene
  // for later load, close and reward events to be handled.
  eng::DontDestroyOnLoad(gameObject());
  eng::Time::SetTimeScale(1);
}

// Order matters for the mobile network: its request configuration is set before Initialize, and
// adverts are requested only after initialisation has reported back through
// HandleInitCompleteAction.
void AdsManager::Start() {
  eng::DeviceServices::Current().SetSleepTimeout(eng::DeviceServices::kNeverSleep);
  eng::AdNetworks& networks = eng::AdNetworks::Current();
  networks.cache().SetAutoCacheAds(true);
  eng::MobileAdsNetwork& mobile = networks.mobile();
  mobile.SetAppPauseOnFullScreenAd(true);

  eng::RequestConfiguration configuration;
  configuration.tagForChildDirectedTreatment = eng::TagForChildDirectedTreatment::Unspecified;
  configuration.testDeviceIds.emplace_back(kSimulatorTestDevice);
  // An empty id is left out, so the list then holds the simulator's entry alone.
  if (!testDeviceId.empty()) configuration.testDeviceIds.push_back(testDeviceId);
  mobile.SetRequestConfiguration(configuration);

  // The executor and the handle are taken here, on the main thread; the handler runs on the
  // network's thread and must not look anything up there.
  eng::EventExecutor& executor = mobile.executor();
  // The lambda captures a Ref rather than a bare this, because the manager may be destroyed before
  // the network answers.
  mobile.Initialize(
      [&executor, self = eng::Ref<AdsManager>(this)](const eng::InitializationStatus& status) {
        HandleInitCompleteAction(executor, self, status);
      });
  networks.video().Initialize(VexaID, false);
}

// Called on the network's thread, so it touches neither the manager nor the engine: it only queues
// a closure. The Ref is resolved inside that closure, on the main thread, where a manager
// destroyed in the meantime shows up as null and the step is dropped.
void AdsManager::HandleInitCompleteAction(eng::EventExecutor& executor,
                                          eng::Ref<AdsManager> manager,
                                          const eng::InitializationStatus&) {
  executor.ExecuteInUpdate([manager] {
    if (AdsManager* m = manager.Get()) m->AfterMobileAdsInitialised();
  });
}

// Requests one advert of each kind that is kept ready from the start. The rewarded interstitial is
// not among them and is loaded only by RequestAndLoadRewardedInterstitialAd. SetConsentYes is
// called here as well as after an answer, so an answer stored in an earlier run reaches the
// networks too.
void AdsManager::AfterMobileAdsInitialised() {
  RequestBannerAd();
  RequestAndLoadInterstitialAd();
  RequestAndLoadRewardedAd();
  SetConsentYes();
  LogEvent("Splash_Scene");
}

// Returns the cached manager while it lives, otherwise walks the roots of every loaded scene and
// takes the first match. With no engine or no match the cache is set to null, so the next call
// searches again and finds a manager created later.
AdsManager* AdsManager::Instance() {
  if (AdsManager* cached = instance.Get()) return cached;
  AdsManager* found = nullptr;
  if (eng::Engine* engine = eng::Engine::Current()) {
    for (eng::Scene* scene : engine->LoadedScenes()) {
      for (eng::GameObject* root : scene->roots()) {
        found = root->GetComponentInChildren<AdsManager>();
        if (found) break;
      }
      // The inner break leaves only the loop over roots; this one stops the scenes, or the next
      // scene's search would overwrite the match.
      if (found) break;
    }
  }
  instance = found;
  return found;
}

// ---- consent ---------------------------------------------------------------------------------

void AdsManager::AcceptConsent() {
  AnswerConsent(1);
}

void AdsManager::RejectConsent() {
  AnswerConsent(0);
}

// The answer is stored first because SetConsentYes reads it back from PlayerPrefs instead of
// taking it as an argument.
void AdsManager::AnswerConsent(int answer) {
  PlayerPrefs::SetInt(kConsentKey, answer);
  gameObject().SetActive(true);
  // The popup stays up until the next scene replaces it, so a second tap is easy: it changes
  // the stored answer but must not queue a second scene change, which would open the next
  // scene again after the player is already in it.
  if (!IsInvoking("LoadNextScene")) Invoke("LoadNextScene", kNextSceneDelay);
  SetConsentYes();
}

// Passes on the stored answer, whichever it is. With 1 stored, the video network gets "true" and
// the cache network true; with 0, or with nothing stored, since the default is 0, they get "false"
// and false.
void AdsManager::SetConsentYes() {
  const bool given = PlayerPrefs::GetInt(kConsentKey, 0) == 1;
  eng::AdNetworks& networks = eng::AdNetworks::Current();
  eng::VideoAdsNetwork::MetaData gdpr;
  gdpr.category = "gdpr";
  gdpr.Set("consent", given ? "true" : "false");
  networks.video().SetMetaData(gdpr);
  networks.cache().SetPIDataUseConsent(given);
}

// Reached directly from Awake when an answer was already stored, and by name through Invoke after
// a new one. The name in the Invoke and IsInvoking strings has to follow any renaming of this
// method.
void AdsManager::LoadNextScene() {
  eng::Engine::Get().LoadScene(nextSceneName);
}

// ---- interstitials ---------------------------------------------------------------------------

void AdsManager::ShowAdds() {
  // Tries the video network, then the loaded mobile interstitial, then the cache network, and
  // stops at the first that has something, so one call shows at most one advert.
  eng::AdNetworks& networks = eng::AdNetworks::Current();
  if (networks.video().IsReady()) {
    networks.video().Show();
    return;
  }
  if (interstitialAd && interstitialAd->IsLoaded()) {
    interstitialAd->Show();
    return;
  }
  eng::InterstitialCacheNetwork& cache = networks.cache();
  const auto location = eng::InterstitialCacheNetwork::kDefaultLocation;
  if (cache.HasInterstitial(location)) {
    cache.ShowInterstitial(location);
    // Showing uses up the cached advert, so the next one for this location is asked for straight
    // away.
    cache.CacheInterstitial(location);
    return;
  }
  // Nothing was ready anywhere. The request made here serves a later call; this one shows nothing,
  // even if the advert loads quickly.
  RequestAndLoadInterstitialAd();
  Log::Debug("Interstitial is not ready yet.");
  LogEvent("Add_Miss_ShowAdd");
}

eng::AdRequest AdsManager::CreateAdRequest() const {
  eng::AdRequest request;
  request.keywords.emplace_back(kKeyword);
  return request;
}

// Replaces any earlier banner: the old view is destroyed first, so this manager does not leave two
// at the bottom of the screen.
void AdsManager::RequestBannerAd() {
  if (bannerView) bannerView->Destroy();
  bannerView = eng::AdNetworks::Current().mobile().CreateBanner(BannerID, eng::AdSize::SmartBanner,
                                                                eng::AdPosition::Bottom);
  eng::Ref<AdsManager> self(this);
  bannerView->OnAdLoaded.AddListener([self] {
    if (self) self->OnBannerAdLoaded();
  });
  bannerView->OnAdFailedToLoad.AddListener([self](const eng::AdError& e) {
    if (self) self->OnBannerAdFailedToLoad(e);
  });
  bannerView->OnAdOpening.AddListener([self] {
    if (self) self->OnBannerAdOpening();
  });
  bannerView->OnAdClosed.AddListener([self] {
    if (self) self->OnBannerAdClosed();
  });
  // Loading starts only after all listeners are attached, so that no event of this load can come
  // before its listener. The other request methods keep the same order.
  bannerView->LoadAd(CreateAdRequest());
}

void AdsManager::DestroyBannerAd() {
  if (bannerView) bannerView->Destroy();
}

// Same effect as DestroyBannerAd: the view is destroyed, not kept for showing again, so a banner
// comes back only through RequestBannerAd.
void AdsManager::HideBanner() {
  if (bannerView) bannerView->Destroy();
}

// Unlike the rewarded request below, this destroys the previous advert before creating its
// successor.
void AdsManager::RequestAndLoadInterstitialAd() {
  if (interstitialAd) interstitialAd->Destroy();
  interstitialAd = eng::AdNetworks::Current().mobile().CreateInterstitial(InterstitialID);
  eng::Ref<AdsManager> self(this);
  interstitialAd->OnAdLoaded.AddListener([self] {
    if (self) self->OnInterstitialAdLoaded();
  });
  interstitialAd->OnAdFailedToLoad.AddListener([self](const eng::AdError& e) {
    if (self) self->OnInterstitialAdFailedToLoad(e);
  });
  interstitialAd->OnAdOpening.AddListener([self] {
    if (self) self->OnInterstitialAdOpening();
  });
  interstitialAd->OnAdClosed.AddListener([self] {
    if (self) self->OnInterstitialAdClosed();
  });
  interstitialAd->LoadAd(CreateAdRequest());
}

// Shows the mobile interstitial alone. It neither falls back to the other networks nor requests a
// new advert when none is loaded; ShowAdds does both.
void AdsManager::ShowInterstitialAd() {
  if (interstitialAd && interstitialAd->IsLoaded()) interstitialAd->Show();
}

void AdsManager::DestroyInterstitialAd() {
  if (interstitialAd) interstitialAd->Destroy();
}

// ---- rewarded videos -------------------------------------------------------------------------

bool AdsManager::ShowRewardedAd(std::string _rewardType, int _reward) {
  // Stored before any advert is looked for, so even a call that returns false replaces the reward
  // of an earlier request.
  rewardType = std::move(_rewardType);
  reward = _reward;
  eng::VideoAdsNetwork& video = eng::AdNetworks::Current().video();
  if (video.IsReady(kRewardedPlacement)) {
    eng::Ref<AdsManager> self(this);
    video.Show(kRewardedPlacement, {[self](eng::VideoAdsNetwork::ShowResult result) {
                 if (self) self->HandleShowResult(result);
               }});
    // True means an advert was asked to show, not that the reward was earned. The grant comes
    // later, from HandleShowResult for the video network or OnRewardedAdEarnedRewardEvent for the
    // mobile one.
    return true;
  }
  if (rewardedAd && rewardedAd->IsLoaded()) {
    rewardedAd->Show();
    return true;
  }
  // Prepares an advert for the player's next try. The popup's own result is ignored, so the caller
  // gets false whether or not a popup could be shown.
  RequestAndLoadRewardedAd();
  AdPopups::ShowPopup("Fail", "Error", "Sorry No Ad available at the moment", false);
  DebugLine("rewarded Ad not available");
  return false;
}

// Only a video watched to its end grants the reward. Skipped and failed ones leave the stored type
// and amount in place, where a later advert can still grant them.
void AdsManager::HandleShowResult(eng::VideoAdsNetwork::ShowResult result) {
  switch (result) {
    case eng::VideoAdsNetwork::ShowResult::Finished:
      GrantStoredReward();
      DebugLine("The Vexa_Ad was successfully shown.");
      break;
    case eng::VideoAdsNetwork::ShowResult::Skipped:
      DebugLine("The ad was skipped before reaching the end.");
      break;
    case eng::VideoAdsNetwork::ShowResult::Failed:
      if (ShowDebugLogs) Log::Error("The ad failed to be shown.");
      break;
  }
}

void AdsManager::GrantStoredReward() {
  // Read now, not when the video was asked for: a later request's reward is the one granted.
  // No stored type grants nothing but the time scale, like any unknown type.
  Constants::RewardedAd(rewardType.value_or(std::string()), reward);
}

// Shows the video network's advert for the reward already stored, without setting a new one. It
// does not fall back to the mobile network's advert.
void AdsManager::OnShowVexaRewarded() {
  eng::VideoAdsNetwork& video = eng::AdNetworks::Current().video();
  if (video.IsReady(kRewardedPlacement)) {
    eng::Ref<AdsManager> self(this);
    video.Show(kRewardedPlacement, {[self](eng::VideoAdsNetwork::ShowResult result) {
                 if (self) self->HandleShowResult(result);
               }});
  } else {
    DebugLine("VexaRewardedFailed");
  }
}

// Checks the same two sources, in the same order, as the ShowRewardedAd form that takes a reward,
// so the two must change together.
bool AdsManager::IsRewardedAd() {
  if (eng::AdNetworks::Current().video().IsReady(kRewardedPlacement)) return true;
  if (rewardedAd && rewardedAd->IsLoaded()) return true;
  DebugLine("No RewardedVideo Available");
  return false;
}

// Uses the mobile network's advert only. If the player earns it, the reward granted is the one
// stored by the last request.
void AdsManager::ShowKalboRewardBasedVideo() {
  if (rewardedAd && rewardedAd->IsLoaded())
    rewardedAd->Show();
  else
    Log::Debug("Reward based video ad is not ready yet");
}

// Leaves the stored type and amount alone, so an advert shown this way grants what the form with
// arguments last stored.
void AdsManager::ShowRewardedAd() {
  if (rewardedAd) rewardedAd->Show();
}

void AdsManager::RequestAndLoadRewardedAd() {
  // The previous ad is dropped, not destroyed: if it is still loading or showing, the network
  // keeps it and its events still reach the handlers below.
  rewardedAd = eng::AdNetworks::Current().mobile().CreateRewarded(RewardedVideoID);
  eng::Ref<AdsManager> self(this);
  rewardedAd->OnAdLoaded.AddListener([self] {
    if (self) self->OnRewardedAdLoaded();
  });
  rewardedAd->OnAdFailedToLoad.AddListener([self](const eng::AdError& e) {
    if (self) self->OnRewardedLoadFailed(e);
  });
  rewardedAd->OnAdOpening.AddListener([self] {
    if (self) self->OnRewardedAdOpening();
  });
  rewardedAd->OnAdFailedToShow.AddListener([self](const eng::AdError& e) {
    if (self) self->OnRewardedAdFailedToShowEvent(e);
  });
  rewardedAd->OnAdClosed.AddListener([self] {
    if (self) self->OnRewardedAdClosed();
  });
  // Earning and closing are separate events, and only this one grants. An advert closed early
  // reaches OnRewardedAdClosed, which just writes a log line.
  rewardedAd->OnUserEarnedReward.AddListener([self](const eng::AdReward& r) {
    if (self) self->OnRewardedAdEarnedRewardEvent(r);
  });
  rewardedAd->LoadAd(CreateAdRequest());
}

void AdsManager::RequestAndLoadRewardedInterstitialAd() {
  eng::Ref<AdsManager> self(this);
  eng::AdNetworks::Current().mobile().LoadRewardedInterstitial(
      RewardedInterstitialID, CreateAdRequest(),
      [self](std::shared_ptr<eng::MobileAd> ad, const eng::AdError* error) {
        AdsManager* m = self.Get();
        // A failed load leaves the field as it was, so an advert loaded earlier can still be
        // shown.
        if (!m || error || !ad) return;
        m->rewardedInterstitialAd = ad;
        // Weak: the ad owns these listeners. Forgetting compares, so a later ad stays.
        std::weak_ptr<eng::MobileAd> weak = ad;
        // Suppose advert A is still open when B loads and takes the field. A's closing then
        // compares B with A, finds them different and keeps B. If A has already been freed, lock()
        // gives null, which does not equal B either. If the field is empty, resetting it changes
        // nothing.
        auto forget = [self, weak] {
          if (AdsManager* owner = self.Get())
            if (owner->rewardedInterstitialAd == weak.lock()) owner->rewardedInterstitialAd.reset();
        };
        // Presented: nothing happens. Dismissed or failed to present: the ad is forgotten.
        ad->OnAdClosed.AddListener(forget);
        ad->OnAdFailedToShow.AddListener([forget](const eng::AdError&) { forget(); });
      });
}

void AdsManager::ShowRewardedInterstitialAd() {
  // Does nothing until a load has delivered an advert, and again after that advert closes or fails
  // to show, as both clear the field.
  if (rewardedInterstitialAd) rewardedInterstitialAd->Show([](const eng::AdReward&) {});
}

// ---- ad event handlers -----------------------------------------------------------------------

void AdsManager::OnBannerAdLoaded() {
  // Like the other load, open, close and failure handlers below, this only writes a debug line. No
  // state is kept here: the show methods ask the interstitial and rewarded adverts themselves
  // whether they are loaded.
  DebugLine("On_Banner_Ad_Loaded");
}
void AdsManager::OnBannerAdFailedToLoad(const eng::AdError&) {
  DebugLine("On_Banner_Ad_Failed_Loading");
}
void AdsManager::OnBannerAdOpening() {
  DebugLine("On_Banner_Ad_Opening");
}
void AdsManager::OnBannerAdClosed() {
  DebugLine("On_Banner_Ad_Closed");
}
void AdsManager::OnInterstitialAdLoaded() {
  DebugLine("On_Interstitial_Ad_Loaded");
}
// No retry starts here. The next request comes when ShowAdds finds nothing to show, or from a
// direct call to RequestAndLoadInterstitialAd.
void AdsManager::OnInterstitialAdFailedToLoad(const eng::AdError&) {
  DebugLine("On_Interstitial_Ad_Failed_Loading");
}
// The interstitial writes the banner's lines for opening and closing; logs are matched on them.
void AdsManager::OnInterstitialAdOpening() {
  DebugLine("On_Banner_Ad_Opening");
}
void AdsManager::OnInterstitialAdClosed() {
  DebugLine("On_Banner_Ad_Closed");
}
void AdsManager::OnRewardedAdLoaded() {
  DebugLine("Rewarded_Ad_Loaded");
}
// No retry here either: ShowRewardedAd with a reward requests a new advert when it finds none
// ready.
void AdsManager::OnRewardedLoadFailed(const eng::AdError&) {
  DebugLine("Rewarded_Ad_Load_Failed");
}
void AdsManager::OnRewardedAdOpening() {
  DebugLine("Rewarded_Ad_Opening");
}
void AdsManager::OnRewardedAdFailedToShowEvent(const eng::AdError&) {
  DebugLine("Rewarded_Ad_Show_Fail");
}
void AdsManager::OnRewardedAdClosed() {
  DebugLine("Rewarded_Ad_Closed");
}
void AdsManager::OnRewardedAdEarnedRewardEvent(const eng::AdReward&) {
  // The network's own reward type and amount are ignored: the stored reward is granted.
  GrantStoredReward();
  DebugLine("The Kalbo_Rewarded_Ad was successfully shown.");
  DebugLine("Rewarded_Ad_Rewards_Event");
}

void AdsManager::LogEvent(std::string) {
  DebugLine("LogSentByquvo");
}

// Gate for the ad code's trace, controlled by ShowDebugLogs. Lines sent straight to Log, such as
// the "not ready yet" ones, pass it by and are written whatever the setting.
void AdsManager::DebugLine(const char* line) const {
  if (ShowDebugLogs) Log::Debug(line);
}

// ---- operation table -------------------------------------------------------------------------

namespace {

// Both forms of ShowRewardedAd answer to the one name; the argument count picks the form.
bool CallShowRewardedAd(eng::Component& self, std::span<const eng::OpValue> args,
                        eng::OpValue& result) {
  // The casts choose between the two overloads, since the bare member name is ambiguous as a
  // template argument. Both entries are built on the first call and reused.
  static const eng::OpEntry withReward =
      eng::Op<static_cast<bool (AdsManager::*)(std::string, int)>(&AdsManager::ShowRewardedAd)>(
          "ShowRewardedAd");
  static const eng::OpEntry current =
      eng::Op<static_cast<void (AdsManager::*)()>(&AdsManager::ShowRewardedAd)>("ShowRewardedAd");
  // No arguments runs the form that keeps the stored reward; any argument, such as a type and an
  // amount, goes to the form that stores a new one.
  return (args.empty() ? current : withReward).call(self, args, result);
}

}  // namespace

// Lists the methods that can be called by name. The table is built once and shared by all
// instances. ShowRewardedAd has a handwritten entry because eng::Op binds a single member
// function, while this name has to choose between two at call time.
const eng::OpTable& AdsManager::Ops() const {
  static const eng::OpTable t{
      eng::Op<&AdsManager::ShowAdds>("ShowAdds"),
      eng::OpEntry{eng::OpIdOf("ShowRewardedAd"), "ShowRewardedAd", 2, &CallShowRewardedAd},
      eng::Op<&AdsManager::OnShowVexaRewarded>("OnShowVexaRewarded"),
      eng::Op<&AdsManager::IsRewardedAd>("IsRewardedAd"),
      eng::Op<&AdsManager::ShowKalboRewardBasedVideo>("ShowKalboRewardBasedVideo"),
      eng::Op<&AdsManager::RequestBannerAd>("RequestBannerAd"),
      eng::Op<&AdsManager::DestroyBannerAd>("DestroyBannerAd"),
      eng::Op<&AdsManager::HideBanner>("HideBanner"),
      eng::Op<&AdsManager::RequestAndLoadInterstitialAd>("RequestAndLoadInterstitialAd"),
      eng::Op<&AdsManager::ShowInterstitialAd>("ShowInterstitialAd"),
      eng::Op<&AdsManager::DestroyInterstitialAd>("DestroyInterstitialAd"),
      eng::Op<&AdsManager::RequestAndLoadRewardedAd>("RequestAndLoadRewardedAd"),
      eng::Op<&AdsManager::RequestAndLoadRewardedInterstitialAd>(
          "RequestAndLoadRewardedInterstitialAd"),
      eng::Op<&AdsManager::ShowRewardedInterstitialAd>("ShowRewardedInterstitialAd"),
      eng::Op<&AdsManager::AcceptConsent>("AcceptConsent"),
      eng::Op<&AdsManager::RejectConsent>("RejectConsent"),
      eng::Op<&AdsManager::LogEvent>("LogEvent"),
      eng::Op<&AdsManager::LoadNextScene>("LoadNextScene"),
  };
  return t;
}
