// A headless engine with the simulated ad networks, a memory store and a small build list:
// "Splash" holds the consent popup, the message popups ("Fail", "Success") and the ad manager,
// as the game's splash does; "MainMenu" is empty. Records every ad event and log line.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdsManager.h"
#include "ads/RewardedAdRewards.h"
#include "flow/GenericPopup.h"
#include "platform/Engine.h"
#include "platform/EngineEvents.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Time.h"
#include "platform/ads/sim/SimulatedAdNetworks.h"
#include "platform/device/none/RecordingDevice.h"
#include "platform/input/Input.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameWiring.h"
#include "support/AdLog.h"

namespace ads_test {

// One frame at 60 frames a second. Seconds converts with the same 60, so the two must change
// together.
constexpr float kDt = 1.0f / 60;

using AdLog = test_support::AdLog;

// SetUp prepares the global state but starts no engine: a test first changes sim, showDebugLogs or
// withPopups if it needs to, then calls Boot or BootAndLoad. The helpers that use the engine work
// only after that.
class AdsFixture : public ::testing::Test {
 protected:
  // Input, the installed store and the AdsManager and RewardedAdRewards statics outlive a single
  // test, so they are put back to known values here. The store is installed before any engine
  // exists, so preferences go to memory from the first frame.
  void SetUp() override {
    eng::Log::SetStderrEnabled(false);
    eng::Input::Reset();
    eng::PlayerPrefs::Install(&store);
    AdsManager::rewardType.reset();
    AdsManager::reward = 0;
    WireGame();
    RewardedAdRewards::combatController = nullptr;  // no combat controller in these tests
    sim.length = 2;
    // The mobile network is ready without delay and its ads load half a second later, the wait
    // that BootAndLoad has to cover.
    sim.mobile.initDelay = 0;
    sim.mobile.loadDelay = 0.5f;
    sim.cache.loadDelay = 0.5f;
  }
  // The engine goes first, while the preference store is still installed for anything that uses it
  // during shutdown. The store is a member of this fixture, so it must be uninstalled before the
  // fixture is destroyed.
  void TearDown() override {
    engine.reset();
    RewardedAdRewards::combatController = nullptr;
    eng::PlayerPrefs::Install(nullptr);
    eng::Log::SetStderrEnabled(true);
  }

  // Builds the engine and loads "Splash"; the manager's Awake has run when this returns.
  void Boot() {
    engine = std::make_unique<eng::Engine>();
    // The engine owns its modules; device and ads are plain pointers into it and are valid until
    // engine is reset.
    device = &engine->AddModule(std::make_unique<eng::RecordingDevice>());
    engine->AddModule(std::make_unique<eng::EventSystem>());
    ads = &engine->AddModule(std::make_unique<eng::SimulatedAdNetworks>(sim));
    // BuildSplash runs when the scene is built, not here, and reads the fixture's flags at that
    // moment.
    engine->RegisterScene(0, "Splash", [this](eng::SceneBuild&) { BuildSplash(); });
    engine->RegisterScene(1, "MainMenu", [](eng::SceneBuild&) {});
    engine->LoadScene(0);
    engine->Frame(kDt);
  }
  // Boot, then run until the mobile-ads follow-up has loaded the banner, interstitial and
  // rewarded ad (with fill).
  void BootAndLoad() {
    Boot();
    // 0.6 seconds is 36 frames, against the 30 that a load delay of 0.5 takes, so a few frames are
    // left over.
    Seconds(0.6f);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(kDt);
  }
  // Adding a half rounds to the nearest frame: 0.6 gives 36.5, cut to 36. Less than half a frame,
  // such as 0.008, runs none.
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  // Press and release come in separate frames, so the event system handles one before the other.
  // The tap goes to a screen point, not to the object, so something covering its centre can
  // receive it instead. The object must have a RectTransform.
  void Tap(eng::GameObject& o) {
    const glm::vec2 at = o.GetComponent<eng::RectTransform>()->ScreenRect().center();
    eng::Input::PointerEvent(0, eng::PointerPhase::Down, at);
    Frames(1);
    eng::Input::PointerEvent(0, eng::PointerPhase::Up, at);
    Frames(1);
  }
  // BuildSplash creates the manager at the top of the scene, yet it is looked up under
  // DontDestroyOnLoad, so it can still be found after "MainMenu" replaces the splash. The result
  // is not checked: a missing manager crashes the test.
  AdsManager& manager() const {
    return *engine->Find("DontDestroyOnLoad/AdsManager")->GetComponent<AdsManager>();
  }
  eng::GameObject* Find(const std::string& path) const { return engine->Find(path); }
  std::string SceneName() const { return engine->ActiveScene()->name(); }
  // Compares the whole text of a line, so part of a message does not match.
  bool Logged(const std::string& line) const {
    for (const auto& l : log.Lines())
      if (l.text == line) return true;
    return false;
  }
  // Uses the same exact match as Logged, for tests where a repeated line matters.
  int LoggedCount(const std::string& line) const {
    int n = 0;
    for (const auto& l : log.Lines()) n += l.text == line ? 1 : 0;
    return n;
  }

  // These members are declared before engine, so they are destroyed after it.
  eng::MemoryPrefStore store;
  eng::LogCapture log;
  AdLog adLog;
  eng::AdSimSettings sim;
  // Both flags are read while the splash is being built, so a change after Boot has no effect on
  // that scene.
  bool showDebugLogs = true;
  bool withPopups = true;
  std::unique_ptr<eng::Engine> engine;
  eng::RecordingDevice* device = nullptr;
  eng::SimulatedAdNetworks* ads = nullptr;

 private:
  static eng::Text& TextIn(eng::GameObject& parent, const char* name) {
    auto& o = eng::GameObject::Create(name, &parent);
    o.AddComponent<eng::RectTransform>();
    return o.AddComponent<eng::Text>();
  }
  // Builds the objects the manager and popups need and joins them by hand, through pointers and
  // click listeners.
  void BuildSplash() {
    auto& canvas = eng::GameObject::Create("Canvas");
    canvas.AddComponent<eng::RectTransform>();
    canvas.AddComponent<eng::Canvas>();
    auto& popup = eng::GameObject::Create("ConsentPopup", &canvas);
    popup.AddComponent<eng::RectTransform>().Stretch();
    popup.AddComponent<eng::Image>();
    for (const char* name : {"AcceptButton", "RejectButton"}) {
      auto& b = eng::GameObject::Create(name, &popup);
      auto& rt = b.AddComponent<eng::RectTransform>();
      // Accept sits at x -300 and Reject at 300, which keeps their centres apart so that Tap can
      // aim at one of them.
      rt.anchoredPosition = {name[0] == 'A' ? -300.0f : 300.0f, 0};
      b.AddComponent<eng::Image>();
      b.AddComponent<eng::Button>();
    }
    popup.SetActive(false);

    // Without this block the scene has no GenericPopup, which lets a test run the manager with no
    // message popups.
    if (withPopups) {
      auto& popupsObject = eng::GameObject::Create("GenericPopup");
      auto& popups = popupsObject.AddComponent<GenericPopup>();
      for (const char* name : {"Fail", "Success"}) {
        // The panel object is called "FailPanel" or "SuccessPanel", while the popup itself is
        // registered under the bare name.
        auto& panel = eng::GameObject::Create(std::string(name) + "Panel", &popupsObject);
        GenericPopup::Popup p;
        p.popupName = name;
        p.panel = &panel;
        p.heading = &TextIn(panel, "Heading");
        p.description = &TextIn(panel, "Description");
        popups.popups.push_back(p);
      }
    }

    auto& o = eng::GameObject::Create("AdsManager");
    auto& m = o.AddComponent<AdsManager>();
    m.BannerID = "banner-unit";
    m.InterstitialID = "interstitial-unit";
    m.RewardedVideoID = "rewarded-unit";
    m.RewardedInterstitialID = "rewarded-interstitial-unit";
    m.VexaID = "1234567";
    m.testDeviceId = "0123456789ABCDEF0123456789ABCDEF";
    m.ShowDebugLogs = showDebugLogs;
    m.nextSceneName = "MainMenu";
    m.adsConcentPopup = &popup;
    // The buttons hold a handle, so a click after the manager is gone is ignored.
    eng::Ref<AdsManager> self(&m);
    popup.FindChild("AcceptButton")->GetComponent<eng::Button>()->onClick.AddListener([self] {
      if (self) self->AcceptConsent();
    });
    popup.FindChild("RejectButton")->GetComponent<eng::Button>()->onClick.AddListener([self] {
      if (self) self->RejectConsent();
    });
  }
};

}  // namespace ads_test
