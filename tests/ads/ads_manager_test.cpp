// The ad manager against the simulated networks: the consent gate and what each network is
// told, the set-up and the follow-up of the mobile-ads initialisation, the order of networks
// for interstitials and rewarded videos, the stored reward, the "Fail" popup, the debug lines,
// and the look-up of the live manager.
#include <gtest/gtest.h>

#include "ads_fixture.h"

namespace {

using ads_test::AdsFixture;
using Result = eng::VideoAdsNetwork::ShowResult;

// The tests boot an AdsManager on simulated ad networks, step time in frames or seconds, change
// what a network has ready, and then read back the recorded network calls, the log lines and the
// scene. Tests that change sim.mobile.fill, showDebugLogs or withPopups do so before booting,
// because the requests and set-up lines of the start already depend on them. Where a miss or a
// show is tested, the number of requests is taken just before the call, so that the start's own
// requests do not count.
class AdsManagerTest : public AdsFixture {};

TEST_F(AdsManagerTest,
       AFreshStoreWaitsOnTheConsentPopupAndEachAnswerOpensTheNextSceneOneSecondLater) {
  // One answer in its three forms: 1 or 0 in the store, and the text "true" or "false" as the
  // video network and the ad log receive it.
  struct Case {
    const char* button;
    int stored;
    const char* consent;
  };
  for (Case c : {Case{"AcceptButton", 1, "true"}, Case{"RejectButton", 0, "false"}}) {
    SCOPED_TRACE(c.button);
    // The first pass leaves an answer in the store. Without this the second pass would skip the
    // popup, as a stored answer does.
    store.DeleteAll();
    adLog.lines.clear();
    Boot();
    eng::GameObject* popup = Find("Splash/Canvas/ConsentPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->activeInHierarchy());
    // Five seconds is far beyond the one-second delay, so a timer that started without an answer
    // would show here.
    Seconds(5);
    EXPECT_EQ(SceneName(), "Splash") << "no answer, no scene change";

    Tap(*popup->FindChild(c.button));
    // The default of -1 tells a missing key from the 0 that a rejection stores.
    EXPECT_EQ(eng::PlayerPrefs::GetInt("isConsentYes", -1), c.stored);
    EXPECT_EQ(adLog.lines.back(), std::string("cache consent interstitial ") + c.consent);
    EXPECT_EQ(ads->simulatedVideo().metaData().back().category, "gdpr");
    EXPECT_EQ(ads->simulatedVideo().metaData().back().values,
              (std::vector<std::pair<std::string, std::string>>{{"consent", c.consent}}));
    EXPECT_EQ(ads->simulatedCache().consent(), c.stored == 1);
    // The two steps bracket the delay: at 0.9 s the splash is still up, at 1.1 s the main menu has
    // opened.
    Seconds(0.9f);
    EXPECT_EQ(SceneName(), "Splash");
    Seconds(0.2f);
    EXPECT_EQ(SceneName(), "MainMenu");
    EXPECT_NE(Find("DontDestroyOnLoad/AdsManager"), nullptr) << "the manager survives the load";
    engine.reset();
  }
}

TEST_F(AdsManagerTest, WithAStoredAnswerTheNextSceneOpensAtOnceWithoutThePopup) {
  // The stored answer is a refusal on purpose: having answered is enough to skip the popup,
  // whatever the answer was.
  store.Set("isConsentYes", 0);
  Boot();
  EXPECT_FALSE(Find("Splash/Canvas/ConsentPopup")->activeSelf());
  Frames(1);
  EXPECT_EQ(SceneName(), "MainMenu");
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_TRUE(Logged("Vexa_Android"));
}

TEST_F(AdsManagerTest, ASecondTapChangesTheAnswerButOpensTheNextSceneOnlyOnce) {
  Boot();
  eng::GameObject* popup = Find("Splash/Canvas/ConsentPopup");
  Tap(*popup->FindChild("AcceptButton"));
  Seconds(0.5f);
  Tap(*popup->FindChild("RejectButton"));
  EXPECT_EQ(eng::PlayerPrefs::GetInt("isConsentYes", -1), 0);
  EXPECT_EQ(ads->simulatedCache().consent(), false);
  // Now 1.1 s after the first tap but only 0.6 s after the second, so the scene opens on the first
  // tap's timer; a timer restarted by the second tap would end at 1.5 s.
  Seconds(0.6f);
  EXPECT_EQ(SceneName(), "MainMenu");
  int loads = 0;
  // Counts scene activations. It is registered after the main menu has opened, so the expected
  // count is 0 rather than 1.
  struct Scenes : eng::EngineListener {
    int* loads;
    void OnSceneActive(eng::Scene&) override { ++*loads; }
  } scenes;
  scenes.loads = &loads;
  eng::EngineEvents::AddListener(&scenes);
  // Runs to 3.1 s after the first tap, well past 1.5 s, when a delay of the second tap's own would
  // have ended.
  Seconds(2);
  // The listener is a local object and was registered by address, so it must be removed before the
  // test returns.
  eng::EngineEvents::RemoveListener(&scenes);
  EXPECT_EQ(loads, 0) << "the main menu must not open a second time";
}

TEST_F(AdsManagerTest, SetUpConfiguresTheNetworksAndTheInitialisationFollowUpLoadsAndSendsConsent) {
  Boot();
  Frames(1);  // Start
  EXPECT_EQ(device->sleepTimeout(), eng::DeviceServices::kNeverSleep);
  EXPECT_TRUE(ads->simulatedCache().autoCache());
  auto& mobile = ads->simulatedMobile();
  EXPECT_TRUE(mobile.appPauseOnFullScreenAd());
  EXPECT_EQ(mobile.requestConfiguration().tagForChildDirectedTreatment,
            eng::TagForChildDirectedTreatment::Unspecified);
  EXPECT_EQ(mobile.requestConfiguration().testDeviceIds,
            (std::vector<std::string>{"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"}));
  EXPECT_EQ(mobile.initCalls(), 1);
  EXPECT_EQ(ads->simulatedVideo().gameId(), "1234567");
  EXPECT_FALSE(ads->simulatedVideo().testMode());
  EXPECT_TRUE(mobile.loads().empty()) << "nothing loads before the initialisation ends";

  Frames(1);  // the follow-up, handed over by the executor
  // The size is asserted because the next lines index into the list; they also fix the order of
  // the requests.
  ASSERT_EQ(mobile.loads().size(), 3u);
  EXPECT_EQ(mobile.loads()[0].kind, eng::MobileAd::Kind::Banner);
  EXPECT_EQ(mobile.loads()[1].kind, eng::MobileAd::Kind::Interstitial);
  EXPECT_EQ(mobile.loads()[2].kind, eng::MobileAd::Kind::Rewarded);
  for (const auto& load : mobile.loads())
    EXPECT_EQ(load.request.keywords, std::vector<std::string>{"vexa-kalbo-sample"});
  EXPECT_EQ(adLog.Count("mobile load banner banner-unit"), 1);
  // No answer stored yet: consent is not given.
  EXPECT_EQ(adLog.Count("video consent video gdpr.consent=false"), 1);
  EXPECT_EQ(ads->simulatedCache().consent(), false);
  EXPECT_TRUE(Logged("LogSentByquvo"));

  // The simulated loads take time to finish, so the banner and the loaded ads are checked only
  // after this wait.
  Seconds(0.6f);
  EXPECT_TRUE(ads->overlay().bannerShown());
  EXPECT_TRUE(manager().interstitialAd->IsLoaded());
  EXPECT_TRUE(manager().rewardedAd->IsLoaded());
  for (const char* line :
       {"On_Banner_Ad_Loaded", "On_Interstitial_Ad_Loaded", "Rewarded_Ad_Loaded"})
    EXPECT_TRUE(Logged(line)) << line;
}

// Together with the next three tests this fixes the order in ShowAdds: a ready video, then the
// loaded mobile interstitial, then the cache, and if none is ready a request for a new
// interstitial.
TEST_F(AdsManagerTest, ShowAddsPrefersAReadyVideoAndLeavesTheLoadedInterstitialForLater) {
  BootAndLoad();
  ads->Apply({{"video", {{"ready", true}}}});
  manager().ShowAdds();
  EXPECT_EQ(ads->simulatedVideo().shows(), std::vector<std::string>{"video"});
  EXPECT_TRUE(manager().interstitialAd->IsLoaded());
  // Lets the video play out, so that the second ShowAdds does not meet an ad that is still
  // showing.
  Seconds(2.1f);

  ads->Apply({{"video", {{"ready", false}}}});
  const size_t loads = ads->simulatedMobile().loads().size();
  manager().ShowAdds();
  EXPECT_FALSE(manager().interstitialAd->IsLoaded()) << "now the interstitial shows";
  EXPECT_EQ(adLog.Count("mobile show interstitial"), 1);
  EXPECT_EQ(ads->simulatedMobile().loads().size(), loads) << "a show requests nothing";
  EXPECT_TRUE(Logged("On_Banner_Ad_Opening")) << "the interstitial writes the banner's lines";
}

TEST_F(AdsManagerTest, ShowAddsPrefersTheLoadedInterstitialOverAReadyCache) {
  BootAndLoad();
  ads->Apply({{"cache", {{"ready", true}}}});
  // Both networks must be ready before the call, otherwise the result would say nothing about
  // which one is preferred.
  ASSERT_TRUE(manager().interstitialAd->IsLoaded());
  ASSERT_TRUE(eng::AdNetworks::Current().cache().HasInterstitial(
      eng::InterstitialCacheNetwork::kDefaultLocation));
  manager().ShowAdds();
  EXPECT_EQ(adLog.Count("mobile show interstitial"), 1);
  EXPECT_TRUE(ads->simulatedCache().shows().empty()) << "the cache waits for a later miss";
}

TEST_F(AdsManagerTest, ShowAddsFallsBackToTheCacheAndAsksItForTheNextOne) {
  // Without fill the mobile loads fail, which leaves no interstitial to be preferred over the
  // cache.
  sim.mobile.fill = false;
  BootAndLoad();
  ads->Apply({{"cache", {{"ready", true}}}});
  manager().ShowAdds();
  EXPECT_EQ(ads->simulatedCache().shows(), std::vector<std::string>{"Default"});
  EXPECT_EQ(adLog.Count("cache load interstitial Default"), 2) << "at start and after the show";
}

TEST_F(AdsManagerTest, ShowAddsWithNothingReadyRequestsOneInterstitialAndWritesItsLineEvenQuietly) {
  sim.mobile.fill = false;
  showDebugLogs = false;
  BootAndLoad();
  const size_t loads = ads->simulatedMobile().loads().size();
  // Drops the lines of the start, so the count of 1 below belongs to this ShowAdds alone.
  log.Clear();
  manager().ShowAdds();
  EXPECT_EQ(ads->simulatedMobile().loads().size(), loads + 1);
  EXPECT_EQ(ads->simulatedMobile().loads().back().kind, eng::MobileAd::Kind::Interstitial);
  EXPECT_EQ(LoggedCount("Interstitial is not ready yet."), 1);
  EXPECT_FALSE(Logged("LogSentByquvo")) << "the tag line is a debug line";
  // A miss only requests an ad for later; nothing may cover the screen.
  EXPECT_FALSE(ads->overlay().busy());
}

TEST_F(AdsManagerTest, DestroyedInterstitialIsNotShown) {
  BootAndLoad();
  manager().DestroyInterstitialAd();
  // Because the field stays set, testing it for null is not enough: ShowAdds has to find out
  // whether the ad is loaded.
  ASSERT_TRUE(manager().interstitialAd) << "the field keeps the destroyed ad";
  manager().ShowAdds();
  EXPECT_EQ(adLog.Count("mobile show interstitial"), 0);
  EXPECT_TRUE(Logged("Interstitial is not ready yet."));
}

TEST_F(AdsManagerTest, ReviveWithNothingReadyReturnsFalseShowsFailAndStillStoresTheReward) {
  sim.mobile.fill = false;
  BootAndLoad();
  // Both static fields start with other values, so the checks below prove that the call overwrote
  // them although it returned false.
  AdsManager::rewardType = "Ammo";
  AdsManager::reward = 7;
  const size_t loads = ads->simulatedMobile().loads().size();
  EXPECT_FALSE(manager().ShowRewardedAd("Revive", 0));
  EXPECT_EQ(AdsManager::rewardType, "Revive");
  EXPECT_EQ(AdsManager::reward, 0);
  eng::GameObject* fail = Find("DontDestroyOnLoad/GenericPopup/FailPanel");
  ASSERT_NE(fail, nullptr);
  EXPECT_TRUE(fail->activeSelf());
  EXPECT_EQ(fail->FindChild("Heading")->GetComponent<eng::Text>()->text(), "Error");
  EXPECT_EQ(fail->FindChild("Description")->GetComponent<eng::Text>()->text(),
            "Sorry No Ad available at the moment");
  Seconds(4);
  EXPECT_TRUE(fail->activeSelf()) << "the popup does not hide itself";
  // The miss itself requests one new rewarded ad, so that a later attempt can succeed.
  EXPECT_EQ(ads->simulatedMobile().loads().size(), loads + 1);
  EXPECT_EQ(ads->simulatedMobile().loads().back().kind, eng::MobileAd::Kind::Rewarded);
  EXPECT_TRUE(Logged("rewarded Ad not available"));
}

TEST_F(AdsManagerTest, WithoutMessagePopupsARewardedMissStillReturnsFalse) {
  sim.mobile.fill = false;
  // The miss normally reports through the "Fail" popup; with no popup present the call must still
  // finish and store its type.
  withPopups = false;
  BootAndLoad();
  EXPECT_FALSE(manager().ShowRewardedAd("Revive", 0));
  EXPECT_EQ(AdsManager::rewardType, "Revive");
}

TEST_F(AdsManagerTest, AVideoGrantsTheStoredRewardOnlyWhenFinished) {
  struct Case {
    const char* result;
    int grants;
    const char* line;
  };
  for (Case c : {Case{"finished", 1, "The Vexa_Ad was successfully shown."},
                 Case{"skipped", 0, "The ad was skipped before reaching the end."},
                 Case{"failed", 0, "The ad failed to be shown."}}) {
    SCOPED_TRACE(c.result);
    log.Clear();
    Boot();
    // One frame runs Start but not the follow-up that requests the mobile ads, so the video is the
    // only ad that can be ready.
    Frames(1);
    ads->Apply({{"video", {{"ready", true}, {"result", c.result}}}});
    // True means that an ad was shown, not that it was watched: the skipped and failed cases
    // return true as well.
    EXPECT_TRUE(manager().ShowRewardedAd("Ammo", 5));
    EXPECT_EQ(ads->simulatedVideo().shows(), std::vector<std::string>{"rewardedVideo"});
    // The result arrives when the video ends, so the grant can be checked only after it has
    // played.
    Seconds(2.1f);
    EXPECT_EQ(LoggedCount("Video CompleteAmmo"), c.grants);
    EXPECT_TRUE(Logged(c.line));
    engine.reset();
  }
}

TEST_F(AdsManagerTest, AMobileRewardGrantsTheTypeOfTheLatestRequest) {
  BootAndLoad();
  EXPECT_TRUE(manager().ShowRewardedAd("Ammo", 1));
  EXPECT_EQ(adLog.Count("mobile show rewarded"), 1);
  // A second request while the first ad plays: nothing is ready, but it stores its reward.
  EXPECT_FALSE(manager().ShowRewardedAd("Double", 2));
  Seconds(2.1f);
  // The reward is read when the ad completes, not when it was shown. The refused request replaced
  // "Ammo" with "Double" in the meantime, so "Double" is granted.
  EXPECT_EQ(LoggedCount("Video CompleteDouble"), 1);
  EXPECT_EQ(LoggedCount("Video CompleteAmmo"), 0);
  EXPECT_TRUE(Logged("The Kalbo_Rewarded_Ad was successfully shown."));
  EXPECT_TRUE(Logged("Rewarded_Ad_Rewards_Event"));
  EXPECT_TRUE(Logged("Rewarded_Ad_Closed"));
}

TEST_F(AdsManagerTest, ReviveWithoutACombatControllerOnlySetsTheTimeScale) {
  BootAndLoad();
  // Starts away from 1, so the 1 below has to come from the reward.
  eng::Time::SetTimeScale(0.5f);
  ASSERT_TRUE(manager().ShowRewardedAd("Revive", 0));
  Seconds(2.1f);
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_TRUE(Logged("The Kalbo_Rewarded_Ad was successfully shown."));
}

TEST_F(AdsManagerTest, TheQuietVariantsAndTheAlwaysLines) {
  // Failing loads give the failure lines in the list below a reason to appear; only the
  // switched-off debug logging keeps them out.
  sim.mobile.fill = false;
  showDebugLogs = false;
  BootAndLoad();
  EXPECT_FALSE(manager().IsRewardedAd());
  manager().OnShowVexaRewarded();
  manager().ShowKalboRewardBasedVideo();
  for (const char* quiet : {"Vexa_Android", "No RewardedVideo Available", "VexaRewardedFailed",
                            "On_Banner_Ad_Failed_Loading", "Rewarded_Ad_Load_Failed"})
    EXPECT_FALSE(Logged(quiet)) << quiet;
  // This line is written even with debug logging off, unlike those in the list above.
  EXPECT_TRUE(Logged("Reward based video ad is not ready yet"));
}

TEST_F(AdsManagerTest, TheRewardedInterstitialIsKeptOnlyFromItsLoadToItsDismissal) {
  BootAndLoad();
  manager().ShowRewardedInterstitialAd();
  EXPECT_EQ(adLog.Count("mobile show rewarded_interstitial"), 0) << "none loaded yet";
  // The start requests a banner, an interstitial and a rewarded ad only, so this kind has to be
  // requested by hand.
  manager().RequestAndLoadRewardedInterstitialAd();
  EXPECT_EQ(adLog.Count("mobile load rewarded_interstitial rewarded-interstitial-unit"), 1);
  Seconds(0.6f);
  ASSERT_TRUE(manager().rewardedInterstitialAd);
  manager().ShowRewardedInterstitialAd();
  EXPECT_EQ(adLog.Count("mobile show rewarded_interstitial"), 1);
  Seconds(2.1f);
  EXPECT_FALSE(manager().rewardedInterstitialAd) << "dismissed: forgotten";
  // A show after the dismissal finds the field empty and does nothing, so the count stays at 1.
  manager().ShowRewardedInterstitialAd();
  EXPECT_EQ(adLog.Count("mobile show rewarded_interstitial"), 1);
  EXPECT_EQ(LoggedCount("Video Complete"), 0) << "it grants no reward";
}

TEST_F(AdsManagerTest, InstanceFindsAManagerCreatedLater) {
  engine = std::make_unique<eng::Engine>();
  engine->AddModule(std::make_unique<eng::SimulatedAdNetworks>(sim));
  // This look-up finds nothing, and that result must not be remembered: the same call has to find
  // the manager created below.
  EXPECT_EQ(AdsManager::Instance(), nullptr);
  // With an answer stored the manager does not wait on the consent popup, which this bare scene
  // does not contain.
  store.Set("isConsentYes", 1);
  auto& o = eng::GameObject::Create("AdsManager");
  auto& m = o.AddComponent<AdsManager>();
  EXPECT_EQ(AdsManager::Instance(), &m);
  EXPECT_EQ(AdsManager::Instance(), &m);
  eng::Destroy(o);
  // The destroyed object is gone only once a frame has run, so the last look-up comes after it.
  engine->Frame(ads_test::kDt);
  EXPECT_EQ(AdsManager::Instance(), nullptr);
}

TEST_F(AdsManagerTest, BothShowRewardedAdFormsAnswerToTheOneOperationName) {
  BootAndLoad();
  AdsManager& m = manager();
  eng::OpValue result;
  // The argument types matter as much as their number: a string and an int, as the form with a
  // type and an amount takes them.
  const std::vector<eng::OpValue> args{std::string("Revive"), 3};
  ASSERT_TRUE(m.Call(eng::OpIdOf("ShowRewardedAd"), args, &result));
  EXPECT_EQ(std::get<bool>(result), true);
  EXPECT_EQ(AdsManager::reward, 3);
  // Lets the first ad play out, so that the bare form below meets an ad that is no longer loaded.
  Seconds(2.1f);
  ASSERT_TRUE(m.Call(eng::OpIdOf("ShowRewardedAd"), {}, &result));
  EXPECT_EQ(adLog.Count("mobile show rewarded refused: not loaded"), 1)
      << "the bare form shows the current ad without asking whether it loaded";
  EXPECT_TRUE(Logged("Rewarded_Ad_Show_Fail"));
}

}  // namespace
