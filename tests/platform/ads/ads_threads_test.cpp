// The one place the ad layer crosses threads: the event executor and the mobile-ads network's
// initialisation thread. Run under the tsan preset (see README) these show no data race; in
// the normal suite they check that the follow-up always runs on the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/Engine.h"
#include "platform/EngineEvents.h"
#include "platform/Time.h"
#include "platform/ads/EventExecutor.h"
#include "platform/ads/sim/SimulatedAdNetworks.h"

namespace {

constexpr float kDt = 1.0f / 60;

TEST(AdsEventExecutor, ActionsFromManyThreadsRunOnTheMainThreadInEachThreadsOrder) {
  eng::EventExecutor executor;
  constexpr int kThreads = 4;
  constexpr int kEach = 500;
  const auto mainThread = std::this_thread::get_id();
  // Written only by actions, which run on the main thread: no lock needed, tsan would say so.
  std::vector<std::vector<int>> seen(kThreads);
  int offMain = 0;
  std::atomic<int> done{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i)
        executor.ExecuteInUpdate([&, t, i] {
          if (std::this_thread::get_id() != mainThread) ++offMain;
          seen[static_cast<size_t>(t)].push_back(i);
        });
      done.fetch_add(1);
    });
  }
  // Drain while they post, as frames would.
  while (done.load() < kThreads) executor.Drain();
  for (auto& th : threads) th.join();
  executor.Drain();

  EXPECT_EQ(offMain, 0);
  for (const auto& list : seen) {
    ASSERT_EQ(list.size(), static_cast<size_t>(kEach));
    for (int i = 0; i < kEach; ++i) EXPECT_EQ(list[static_cast<size_t>(i)], i);
  }
  EXPECT_EQ(executor.Pending(), 0u);
}

TEST(AdsEventExecutor, AnActionQueuedByAnActionWaitsForTheNextDrain) {
  eng::EventExecutor executor;
  int runs = 0;
  executor.ExecuteInUpdate([&] {
    ++runs;
    executor.ExecuteInUpdate([&] { ++runs; });
  });
  executor.Drain();
  EXPECT_EQ(runs, 1);
  executor.Drain();
  EXPECT_EQ(runs, 2);
}

class Recorder : public eng::EngineListener {
 public:
  Recorder() { eng::EngineEvents::AddListener(this); }
  ~Recorder() override { eng::EngineEvents::RemoveListener(this); }
  void OnAd(std::string_view network, std::string_view op, std::string_view,
            std::string_view) override {
    ops.push_back(std::string(network) + ":" + std::string(op));
  }
  std::vector<std::string> ops;
};

TEST(AdsMobileInit, EndsOnItsOwnThreadAndTheFollowUpRunsOnTheMainThreadOnceTheDelayHasPassed) {
  Recorder recorder;
  eng::Engine engine;
  eng::AdSimSettings settings;
  settings.mobile.initDelay = 0.25f;
  auto& ads = engine.AddModule(std::make_unique<eng::SimulatedAdNetworks>(settings));

  const auto mainThread = std::this_thread::get_id();
  std::thread::id handlerThread;
  std::thread::id followUpThread;
  uint64_t followUpFrame = 0;
  auto& executor = ads.mobile().executor();
  ads.mobile().Initialize([&](const eng::InitializationStatus&) {
    handlerThread = std::this_thread::get_id();
    executor.ExecuteInUpdate([&] {
      followUpThread = std::this_thread::get_id();
      followUpFrame = eng::Time::frameCount();
    });
  });
  // 0.25 s at 60 frames a second: the delay has passed in frame 15, not before.
  for (int i = 0; i < 14; ++i) engine.Frame(kDt);
  EXPECT_EQ(followUpFrame, 0u);
  EXPECT_FALSE(ads.simulatedMobile().initialised());
  for (int i = 0; i < 3; ++i) engine.Frame(kDt);

  EXPECT_NE(handlerThread, std::thread::id());
  EXPECT_NE(handlerThread, mainThread);
  EXPECT_EQ(followUpThread, mainThread);
  EXPECT_EQ(followUpFrame, 15u);
  EXPECT_TRUE(ads.simulatedMobile().initialised());
  EXPECT_EQ(recorder.ops, (std::vector<std::string>{"mobile:init", "mobile:init_done"}));
}

TEST(AdsMobileInit, AnInitialisationStillWaitingWhenTheNetworkGoesNeverCallsItsHandler) {
  std::atomic<bool> called{false};
  {
    eng::Engine engine;
    auto& ads =
        engine.AddModule(std::make_unique<eng::SimulatedAdNetworks>(eng::AdSimSettings::Offline()));
    ads.mobile().Initialize([&](const eng::InitializationStatus&) { called = true; });
    for (int i = 0; i < 30; ++i) engine.Frame(kDt);
  }
  EXPECT_FALSE(called.load());
}

}  // namespace
