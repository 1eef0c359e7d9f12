// The simulated ad networks as the game can tell them apart from real ones: loads that take
// time and may not fill, full-screen ads that cover the screen and catch touches, count down
// on real frame time and end with the configured result, the banner strip, the cache, and
// the settings the content file and the driver's "ads" step share.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/EngineEvents.h"
#include "platform/Routine.h"
#include "platform/Time.h"
#include "platform/ads/sim/SimulatedAdNetworks.h"
#include "platform/audio/none/NullAudioBackend.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiNavigator.h"
#include "support/AdLog.h"

namespace {

using nlohmann::json;
using Result = eng::VideoAdsNetwork::ShowResult;

// Plays the simulated ad networks frame by frame on a real engine, with delays and ad lengths
// short enough to step through. The fixture hands its settings to the network module, and tests
// change them later through Apply with the same JSON form the settings check accepts. A test gets
// an ad from the mobile, video or cache network, shows it, finds its parts by path under one
// overlay object and taps them through the input system. Results come back as callbacks, counted
// and kept in order, and as lines in the ad log. Loads and countdowns advance only with frames,
// whereas refusals are reported inside the call itself.
constexpr float kDt = 1.0f / 60;

using AdLog = test_support::AdLog;

// Counts what one ad reports.
struct AdEvents {
  // The counters say how often something was reported; the list next to them keeps the sequence,
  // which the counters alone cannot show.
  int loaded = 0, failedToLoad = 0, opening = 0, failedToShow = 0, closed = 0, earned = 0;
  std::vector<std::string> order;
  // The listeners capture this object, so it has to stay in place for as long as the ad can still
  // report. Tests therefore declare it before the ad.
  void Bind(eng::MobileAd& ad) {
    ad.OnAdLoaded.AddListener([this] { Note(loaded, "loaded"); });
    ad.OnAdFailedToLoad.AddListener([this](const eng::AdError&) { Note(failedToLoad, "failed"); });
    ad.OnAdOpening.AddListener([this] { Note(opening, "opening"); });
    ad.OnAdFailedToShow.AddListener([this](const eng::AdError&) { Note(failedToShow, "no_show"); });
    ad.OnAdClosed.AddListener([this] { Note(closed, "closed"); });
    ad.OnUserEarnedReward.AddListener([this](const eng::AdReward&) { Note(earned, "earned"); });
  }
  void Note(int& counter, const char* what) {
    ++counter;
    order.emplace_back(what);
  }
};

class AdsSim : public ::testing::Test {
 protected:
  void SetUp() override {
    // Input state is static, so a key or touch left down by an earlier test would otherwise be
    // seen here.
    eng::Input::Reset();
    // These values fix the waits in the tests: an ad lasts 2 s or 120 frames, a load 0.5 s or 30
    // frames. They are set before the networks are built from them.
    settings_.length = 2;
    settings_.mobile.loadDelay = 0.5f;
    settings_.mobile.initDelay = 0;
    settings_.cache.loadDelay = 0.5f;
    engine_ = std::make_unique<eng::Engine>();
    engine_->AddModule(std::make_unique<eng::EventSystem>());
    ads_ = &engine_->AddModule(std::make_unique<eng::SimulatedAdNetworks>(settings_));
  }
  // Destroys the engine and its modules while the log and settings members still exist. From here
  // on ads_ no longer points to a live object.
  void TearDown() override { engine_.reset(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(kDt);
  }
  // Adding a half before the cast rounds to the nearest frame, so a product just under a whole
  // number does not lose one: 1.9 s gives 114 frames and 0.6 s gives 36.
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  // Also finds parts that are currently hidden, which lets a test check that the overlay has been
  // switched off.
  eng::GameObject* Overlay(const char* child) {
    return engine_->Find(std::string("DontDestroyOnLoad/AdOverlay/") + child);
  }
  void Tap(eng::GameObject& o) {
    // The point is taken once, before the press, so the release lands on the same spot even if the
    // press moves or hides the object. Press and release each get a frame of their own.
    const glm::vec2 at = o.GetComponent<eng::RectTransform>()->ScreenRect().center();
    eng::Input::PointerEvent(0, eng::PointerPhase::Down, at);
    Frames(1);
    eng::Input::PointerEvent(0, eng::PointerPhase::Up, at);
    Frames(1);
  }
  std::shared_ptr<eng::MobileAd> Loaded(eng::MobileAd::Kind kind, AdEvents& events) {
    auto& mobile = ads_->mobile();
    auto ad = kind == eng::MobileAd::Kind::Rewarded ? mobile.CreateRewarded("unit-r")
                                                    : mobile.CreateInterstitial("unit-i");
    events.Bind(*ad);
    ad->LoadAd({{"kw"}});
    // 36 frames, past the 30 a load takes. The helper does not check the outcome, so it relies on
    // fill being on, as it is by default.
    Seconds(0.6f);
    return ad;
  }

  AdLog log_;
  eng::AdSimSettings settings_;
  std::unique_ptr<eng::Engine> engine_;
  // Owned by engine_; only a shortcut to the module.
  eng::SimulatedAdNetworks* ads_ = nullptr;
};

TEST_F(AdsSim, LoadsReportAfterTheirDelayAndFailWithoutFill) {
  struct Case {
    bool fill;
    bool loaded;
  };
  for (Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.fill ? "fill" : "no fill");
    // Changes just the fill setting. The previous case's load has already ended, so it cannot be
    // affected.
    ads_->Apply({{"mobile", {{"fill", c.fill}}}});
    AdEvents events;
    auto ad = ads_->mobile().CreateInterstitial("unit-i");
    events.Bind(*ad);
    ad->LoadAd({{"kw"}});
    // 24 frames, short of the 30 a load needs; the 12 that follow take it past.
    Seconds(0.4f);
    EXPECT_TRUE(events.order.empty()) << "a load takes its delay";
    Seconds(0.2f);
    EXPECT_EQ(ad->IsLoaded(), c.loaded);
    EXPECT_EQ(events.loaded, c.loaded ? 1 : 0);
    EXPECT_EQ(events.failedToLoad, c.loaded ? 0 : 1);
  }
  // The list keeps a record for each request whether or not it filled, so the two cases leave two.
  // Asserted because the next line reads the first one.
  ASSERT_EQ(ads_->simulatedMobile().loads().size(), 2u);
  EXPECT_EQ(ads_->simulatedMobile().loads()[0].request.keywords, std::vector<std::string>{"kw"});
  EXPECT_TRUE(log_.Has("mobile load interstitial unit-i"));
  EXPECT_TRUE(log_.Has("mobile loaded interstitial"));
  EXPECT_TRUE(log_.Has("mobile load_failed interstitial no fill"));
}

TEST_F(AdsSim, AnAdTheGameDropsStillReportsItsLoad) {
  AdEvents events;
  {
    // The only pointer the test holds goes at the end of this block, while the load is still
    // pending. The events object lives outside the block because the listeners still write to it
    // afterwards.
    auto ad = ads_->mobile().CreateRewarded("unit-r");
    events.Bind(*ad);
    ad->LoadAd({});
  }
  Seconds(0.6f);
  EXPECT_EQ(events.loaded, 1);
}

TEST_F(AdsSim, AFullScreenAdCoversTheScreenCatchesTouchesAndEndsAfterItsLengthOnRealTime) {
  AdEvents events;
  auto ad = Loaded(eng::MobileAd::Kind::Interstitial, events);
  // The game never sets time scale 0, but an ad must not freeze if something did.
  eng::Time::SetTimeScale(0);
  ad->Show();
  // No frame has run since Show, so the opening is reported from inside that call.
  EXPECT_EQ(events.opening, 1);
  EXPECT_FALSE(ad->IsLoaded()) << "a shown ad is used up";
  eng::GameObject* full = Overlay("FullScreen");
  ASSERT_NE(full, nullptr);
  EXPECT_TRUE(full->activeInHierarchy());
  const glm::vec2 centre{960, 540};
  // The hit may be any part of the overlay, so only the start of its path is compared.
  eng::GameObject* hit = eng::EventSystem::Current()->Raycast(centre);
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(hit->Path().starts_with("DontDestroyOnLoad/AdOverlay/FullScreen")) << hit->Path();
  EXPECT_EQ(Overlay("FullScreen/Countdown")->GetComponent<eng::Text>()->text(), "Ad ends in 2");
  EXPECT_EQ(Overlay("FullScreen/Badge")->GetComponent<eng::Text>()->text(), "Advertisement");

  Seconds(1.9f);
  EXPECT_EQ(events.closed, 0);
  // With 0.1 s left the text still says 1, so the remaining time is rounded up and not to the
  // nearest second.
  EXPECT_EQ(Overlay("FullScreen/Countdown")->GetComponent<eng::Text>()->text(), "Ad ends in 1");
  Seconds(0.2f);
  EXPECT_EQ(events.closed, 1);
  // The overlay is switched off and not destroyed, so the pointer fetched earlier can still be
  // read.
  EXPECT_FALSE(full->activeSelf());
  EXPECT_EQ(events.order, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(AdsSim, ARewardedAdEarnsOnlyWhenItRunsToItsEndAndEarningIsOn) {
  // Earning needs both conditions: a skipped ad gives nothing although earning is on, and one
  // watched to its end with earning off still logs "finished".
  struct Case {
    const char* name;
    bool earn;
    bool skip;
    int earned;
    const char* result;
  };
  for (Case c :
       {Case{"watched", true, false, 1, "finished"}, Case{"skipped", true, true, 0, "skipped"},
        Case{"no earning", false, false, 0, "finished"}}) {
    SCOPED_TRACE(c.name);
    // The first and last rows both expect "finished", so without clearing, the last one would pass
    // on the line the first one left.
    log_.lines.clear();
    ads_->Apply({{"mobile", {{"earn", c.earn}}}});
    AdEvents events;
    auto ad = Loaded(eng::MobileAd::Kind::Rewarded, events);
    ad->Show();
    if (c.skip) {
      eng::GameObject* button = Overlay("FullScreen/Button");
      // Before the countdown ends the button reads Skip, and tapping it then ends the ad without a
      // reward.
      EXPECT_EQ(Overlay("FullScreen/Button/Label")->GetComponent<eng::Text>()->text(), "Skip");
      Tap(*button);
    } else {
      Seconds(2.1f);
    }
    EXPECT_EQ(events.earned, c.earned);
    EXPECT_EQ(events.closed, 1);
    EXPECT_EQ(events.order.back(), "closed") << "the reward comes before the close";
    EXPECT_TRUE(log_.Has(std::string("mobile result rewarded ") + c.result));
  }
}

TEST_F(AdsSim, ShowingAnAdThatIsNotLoadedOrWhileAnotherCoversTheScreenFails) {
  AdEvents first, second, unloaded;
  auto a = Loaded(eng::MobileAd::Kind::Rewarded, first);
  // Loading the second ad runs another 0.6 s of frames, during which the first stays loaded and
  // unshown.
  auto b = Loaded(eng::MobileAd::Kind::Rewarded, second);
  auto c = ads_->mobile().CreateRewarded("unit-r");
  unloaded.Bind(*c);
  // This ad never had LoadAd called, so it is refused even though the screen is still free.
  c->Show();
  EXPECT_EQ(unloaded.failedToShow, 1);
  a->Show();
  b->Show();
  EXPECT_EQ(second.failedToShow, 1);
  EXPECT_TRUE(b->IsLoaded()) << "a refused show does not use the ad up";
  EXPECT_EQ(first.opening, 1);
}

TEST_F(AdsSim, WithoutAutoCloseTheAdWaitsForItsCloseButtonAfterTheCountdown) {
  ads_->overlay().autoClose = false;
  AdEvents events;
  auto ad = Loaded(eng::MobileAd::Kind::Rewarded, events);
  ad->Show();
  // One second beyond the ad's length. The ad stays open, and its button has turned from Skip into
  // Close.
  Seconds(3);
  EXPECT_EQ(events.closed, 0);
  EXPECT_EQ(Overlay("FullScreen/Button/Label")->GetComponent<eng::Text>()->text(), "Close");
  Tap(*Overlay("FullScreen/Button"));
  EXPECT_EQ(events.earned, 1) << "closing after the end is a watched ad";
  EXPECT_EQ(events.closed, 1);
}

// Counts its frames, its routine's steps and its timer, all on the game's time.
class Clockwork : public eng::Behaviour {
  ENG_COMPONENT(Clockwork)
 public:
  void Start() override {
    StartCoroutine(EveryFrame());
    // Goes by name through the table below, so the string here and the entry there have to agree.
    Invoke("Ring", 1.0f);
  }
  eng::Routine EveryFrame() {
    for (;;) {
      // Counts before it waits, so the first step comes when the routine starts and one more with
      // each frame it is resumed.
      ++steps;
      co_await eng::NextFrame();
    }
  }
  void Ring() { ++rings; }
  int steps = 0;
  int rings = 0;
};
const eng::OpTable& Clockwork::Ops() const {
  static const eng::OpTable table{eng::Op<&Clockwork::Ring>("Ring")};
  return table;
}

TEST_F(AdsSim, WhileAFullScreenAdShowsTheGameIsHeldBeneathItAndGoesOnAfter) {
  ads_->overlay().autoClose = false;
  auto& audio = engine_->AddModule(std::make_unique<eng::NullAudioBackend>());
  auto& clock = eng::GameObject::Create("Clock").AddComponent<Clockwork>();
  AdEvents events;
  // Loading uses up 0.6 s of the clock's one-second timer, so about 0.4 s is left when the ad
  // appears.
  auto ad = Loaded(eng::MobileAd::Kind::Interstitial, events);
  ad->Show();
  Frames(1);
  // Sampled one frame after Show, once the hold is in place, so time and steps have to stay
  // exactly at these values.
  const double shownAt = eng::Time::time();
  const int steps = clock.steps;
  // 480 frames, many times what the timer still needed, so a timer that ran on would surely have
  // fired.
  Seconds(8);  // past the ad's length: it waits for its Close
  EXPECT_DOUBLE_EQ(eng::Time::time(), shownAt) << "game time ran under the ad";
  EXPECT_EQ(eng::Time::timeScale(), 1.0f) << "the hold is not a time scale";
  EXPECT_EQ(clock.steps, steps) << "a routine ran under the ad";
  EXPECT_EQ(clock.rings, 0) << "a timer fired under the ad";
  EXPECT_TRUE(audio.paused());

  Tap(*Overlay("FullScreen/Button"));
  EXPECT_EQ(events.closed, 1);
  EXPECT_FALSE(audio.paused());
  // More than the roughly 0.4 s the timer had left, and less than would be needed for a second
  // ring if it were repeating.
  Seconds(1.1f);
  EXPECT_GT(eng::Time::time(), shownAt + 1.0);
  EXPECT_GT(clock.steps, steps);
  EXPECT_EQ(clock.rings, 1) << "the timer picks up where it stopped";
}

TEST_F(AdsSim, BackKeysCloseAFullScreenAdOnceItShowsClose) {
  ads_->overlay().autoClose = false;
  engine_->AddModule(std::make_unique<eng::UiNavigator>());
  auto press = [this](const char* key) {
    eng::Input::SetKey(key, true);
    Frames(1);
    eng::Input::SetKey(key, false);
    Frames(1);
  };
  // Each key goes through a whole ad of its own: load, a press during the countdown that must do
  // nothing, and a press after it that closes.
  for (const char* key : {"Escape", "Pad B", "AC Back"}) {
    SCOPED_TRACE(key);
    AdEvents events;
    auto ad = Loaded(eng::MobileAd::Kind::Rewarded, events);
    ad->Show();
    Frames(1);
    press(key);
    EXPECT_EQ(events.closed, 0) << "a back key skipped the video before its end";
    // The ad is only a few frames old here, so 126 more take it past its 120 and the button to
    // Close.
    Seconds(2.1f);
    press(key);
    EXPECT_EQ(events.closed, 1);
    EXPECT_EQ(events.earned, 1);
    EXPECT_FALSE(Overlay("FullScreen")->activeSelf());
  }
}

TEST_F(AdsSim, ABannerShowsOnAStripAtTheBottomOnceLoadedAndGoesWhenDestroyed) {
  AdEvents events;
  auto banner =
      ads_->mobile().CreateBanner("unit-b", eng::AdSize::SmartBanner, eng::AdPosition::Bottom);
  events.Bind(*banner);
  banner->LoadAd({});
  Seconds(0.6f);
  eng::GameObject* strip = Overlay("Banner");
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(strip->activeInHierarchy());
  const eng::Rect r = strip->GetComponent<eng::RectTransform>()->ScreenRect();
  // The strip's largest y is 1080, the bottom edge of a 1920 x 1080 screen, so y grows downwards
  // here.
  EXPECT_FLOAT_EQ(r.max.y, 1080);
  EXPECT_FLOAT_EQ(r.width(), 1920);
  EXPECT_EQ(eng::EventSystem::Current()->Raycast(r.center()), strip);
  // Tapping a banner reports opening and closed in turn, with no full-screen ad between them to
  // wait for.
  Tap(*strip);
  EXPECT_EQ(events.order, (std::vector<std::string>{"loaded", "opening", "closed"}));

  banner->Destroy();
  EXPECT_FALSE(strip->activeSelf());
  EXPECT_FALSE(banner->IsLoaded());
  EXPECT_TRUE(log_.Has("mobile closed banner"));
}

TEST_F(AdsSim, AVideoIsReadyOnlyAfterInitialisingAndEndsWithTheConfiguredResult) {
  auto& video = ads_->video();
  // Being set to ready is not enough by itself; the network also has to be initialised.
  ads_->Apply({{"video", {{"ready", true}}}});
  EXPECT_FALSE(video.IsReady("rewardedVideo")) << "not before Initialize";
  video.Initialize("game", false);
  for (Result expected : {Result::Finished, Result::Skipped, Result::Failed}) {
    const std::string name(eng::VideoAdsNetwork::ResultName(expected));
    SCOPED_TRACE(name);
    // Only the result is given, so the ready flag set above stays true through all three rounds.
    ads_->Apply({{"video", {{"result", name}}}});
    ASSERT_TRUE(video.IsReady("rewardedVideo"));
    std::vector<Result> results;
    // The callback writes to a vector local to this round, so the waits below have to outlast the
    // video before the round ends.
    video.Show("rewardedVideo", {[&](Result r) { results.push_back(r); }});
    EXPECT_FALSE(video.IsReady()) << "not while a video covers the screen";
    Seconds(1.9f);
    EXPECT_TRUE(results.empty());
    Seconds(0.2f);
    EXPECT_EQ(results, std::vector<Result>{expected});
    EXPECT_TRUE(log_.Has("video result video " + name));
  }
}

TEST_F(AdsSim, AVideoThatIsNotReadyFailsAtOnceAndSkippingOneReportsSkipped) {
  auto& video = ads_->video();
  video.Initialize("game", false);
  std::vector<Result> results;
  video.Show("rewardedVideo", {[&](Result r) { results.push_back(r); }});
  // The callback has already run when Show returns; no frame has passed.
  EXPECT_EQ(results, std::vector<Result>{Result::Failed});
  ads_->Apply({{"video", {{"ready", true}}}});
  // Adds to the same vector, so the final check covers both outcomes and their order.
  video.Show("rewardedVideo", {[&](Result r) { results.push_back(r); }});
  Tap(*Overlay("FullScreen/Button"));
  EXPECT_EQ(results, (std::vector<Result>{Result::Failed, Result::Skipped}));
}

TEST_F(AdsSim, TheCacheFillsByItselfWhenAutomaticAndRefillsAfterEachShow) {
  auto& cache = ads_->cache();
  const auto where = eng::InterstitialCacheNetwork::kDefaultLocation;
  cache.SetAutoCacheAds(true);
  // Nothing asks for an ad by hand here: switching on automatic caching starts the request, which
  // ends after its 0.5 s delay.
  Seconds(0.6f);
  EXPECT_FALSE(cache.HasInterstitial(where)) << "not ready: the request does not fill";
  EXPECT_TRUE(log_.Has("cache load_failed interstitial Default"));

  ads_->Apply({{"cache", {{"ready", true}}}});
  EXPECT_TRUE(cache.HasInterstitial(where)) << "the driver's ready acts at once";
  cache.ShowInterstitial(where);
  EXPECT_FALSE(cache.HasInterstitial(where));
  // Read right after the show with no frame between, so a cached ad offers Close from the start,
  // where a rewarded one begins with Skip.
  EXPECT_EQ(Overlay("FullScreen/Button/Label")->GetComponent<eng::Text>()->text(), "Close");
  Seconds(2.1f);
  EXPECT_TRUE(log_.Has("cache closed interstitial"));
  // Once the ad has closed, the refill needs its own 0.5 s load, which this second wait covers.
  Seconds(0.6f);
  EXPECT_TRUE(cache.HasInterstitial(where)) << "automatic caching refills after a show";

  ads_->Apply({{"cache", {{"ready", false}}}});
  EXPECT_FALSE(cache.HasInterstitial(where));
  cache.SetPIDataUseConsent(false);
  EXPECT_EQ(ads_->simulatedCache().consent(), false);
  EXPECT_TRUE(log_.Has("cache consent interstitial false"));
}

TEST(AdSimSettings, ChecksEveryKeyAndAppliesOnlyThoseGiven) {
  struct Case {
    json value;
    std::string pointer;
  };
  // Each row has exactly one mistake: a wrong type, a value out of range, an unknown name or an
  // unknown key. The pointer leads to the offending value, and it is empty when the root itself is
  // wrong.
  const std::vector<Case> bad{
      {json::array(), ""},
      {{{"length", 0}}, "/length"},
      {{{"length", "5"}}, "/length"},
      {{{"mobile", {{"fill", 1}}}}, "/mobile/fill"},
      {{{"mobile", {{"load_delay", -1}}}}, "/mobile/load_delay"},
      {{{"mobile", {{"delay", 1}}}}, "/mobile/delay"},
      {{{"video", {{"result", "watched"}}}}, "/video/result"},
      {{{"video", true}}, "/video"},
      {{{"cache", {{"ready", "yes"}}}}, "/cache/ready"},
      {{{"banner", {}}}, "/banner"},
  };
  for (const Case& c : bad) {
    SCOPED_TRACE(c.value.dump());
    auto problems = eng::AdSimSettings::Check(c.value);
    // Asserted because the next line reads the first entry.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].pointer, c.pointer);
  }

  const json subset = {{"video", {{"result", "skipped"}}}, {"length", 3}};
  ASSERT_TRUE(eng::AdSimSettings::Check(subset).empty());
  eng::AdSimSettings s;
  // Set away from its default, so that an Apply which reset the whole video group would be
  // noticed.
  s.video.ready = true;
  s.Apply(subset);
  EXPECT_EQ(s.video.result, Result::Skipped);
  EXPECT_TRUE(s.video.ready) << "keys not given keep their values";
  EXPECT_FLOAT_EQ(s.length, 3);
  // The mobile group is missing from the subset altogether, so its default stands.
  EXPECT_TRUE(s.mobile.fill);
}

}  // namespace
