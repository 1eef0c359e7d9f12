// What a watched rewarded video grants through Constants::RewardedAd: the revive on the combat
// controller (reached through the combat seam), the line-only types, "Levels" with its
// "Success" popup, and the time scale that every type leaves at 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/RewardedAdRewards.h"
#include "audio/AudioClipsSource.h"
#include "audio/SoundManager.h"
#include "core/Constants.h"
#include "flow/GenericPopup.h"
#include "platform/Engine.h"
#include "platform/EngineEvents.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Time.h"
#include "platform/audio/none/NullAudioBackend.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/GameWiring.h"

namespace {

// Counts how often the player's object is switched off and on.
class Activations : public eng::Behaviour {
  ENG_COMPONENT(Activations)
 public:
  void OnEnable() override { events.emplace_back("enable"); }
  void OnDisable() override { events.emplace_back("disable"); }
  std::vector<std::string> events;
};
// The component macro leaves Ops() to be defined by the class. This one offers no operations, so
// its table stays empty.
const eng::OpTable& Activations::Ops() const {
  static const eng::OpTable t;
  return t;
}

// Records sounds as "source operation clip", for example "(AudioSource)BG play GamePlayClip". It
// registers itself when built and unregisters when destroyed, so the engine events do not keep a
// pointer to a dead listener.
class Sounds : public eng::EngineListener {
 public:
  Sounds() { eng::EngineEvents::AddListener(this); }
  ~Sounds() override { eng::EngineEvents::RemoveListener(this); }
  void OnSound(std::string_view source, std::string_view op, std::string_view clip, bool,
               float) override {
    events.push_back(std::string(source) + " " + std::string(op) + " " + std::string(clip));
  }
  std::vector<std::string> events;
};

// The parts of a dead player's combat controller, as the combat code would hand them over.
struct FakeController {
  eng::Image* fire = nullptr;
  eng::Image* jump = nullptr;
  eng::GameObject* player = nullptr;
  eng::GameObject* controls = nullptr;
  eng::GameObject* panel = nullptr;
  bool isAlive = false;
};
// The look-up is a plain function without arguments, so it can reach the running test's controller
// only through this global. Null stands for a game without a combat controller.
FakeController* g_controller = nullptr;

std::optional<RewardedAdRewards::CombatController> LookUp() {
  if (!g_controller) return std::nullopt;
  FakeController& c = *g_controller;
  // isAlive goes out by address, so a revive sets the flag in the test's own object and the test
  // can read it back.
  return RewardedAdRewards::CombatController{c.fire,     c.jump,     c.player,
                                             c.controls, &c.isAlive, c.panel};
}

class Rewards : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetStderrEnabled(false);
    eng::PlayerPrefs::Install(&store_);
    engine_ = std::make_unique<eng::Engine>();
    engine_->AddModule(std::make_unique<eng::NullAudioBackend>());
    auto& sound = eng::GameObject::Create("SoundManager");
    sound.AddComponent<AudioClipsSource>().LoadAll(std::filesystem::path(ARENA_CONTENT_DIR) /
                                                   "sounds");
    sound.AddComponent<SoundManager>();

    auto& canvas = eng::GameObject::Create("Canvas");
    controller_.fire = &eng::GameObject::Create("FireCool", &canvas).AddComponent<eng::Image>();
    controller_.jump = &eng::GameObject::Create("JumpCool", &canvas).AddComponent<eng::Image>();
    // Both fills start above zero, so that a revive's reset to 0 can be seen.
    controller_.fire->SetFillAmount(0.7f);
    controller_.jump->SetFillAmount(0.4f);
    controller_.player = &eng::GameObject::Create("Player");
    activations_ = &controller_.player->AddComponent<Activations>();
    controller_.controls = &eng::GameObject::Create("Controls", &canvas);
    // The controls start hidden and the panel below starts visible, the reverse of what a revive
    // leaves behind.
    controller_.controls->SetActive(false);
    controller_.panel = &eng::GameObject::Create("WatchVideoPannel", &canvas);
    engine_->Frame(1.0f / 60);
    // Switching the player on during set-up may already have been recorded; from here on the list
    // holds only what a test causes.
    activations_->events.clear();
    g_controller = &controller_;
    WireGame();  // the popups and the store's reward hook as the game has them
    // Set after WireGame(), so that the test's look-up is the one in place whatever the wiring
    // installs.
    RewardedAdRewards::combatController = &LookUp;
  }
  void TearDown() override {
    // The look-up and the global outlive the fixture, so both are cleared before the controller
    // they lead to is destroyed.
    RewardedAdRewards::combatController = nullptr;
    g_controller = nullptr;
    // The engine goes before the store is taken away, so objects that end with it still find the
    // store installed.
    engine_.reset();
    eng::PlayerPrefs::Install(nullptr);
    eng::Log::SetStderrEnabled(true);
  }
  // Nothing of the revive happened: the controller is as SetUp left it.
  void ExpectUntouched() {
    EXPECT_FLOAT_EQ(controller_.fire->fillAmount(), 0.7f);
    EXPECT_FALSE(controller_.isAlive);
    EXPECT_TRUE(controller_.panel->activeSelf());
    EXPECT_TRUE(activations_->events.empty());
    EXPECT_TRUE(sounds_.events.empty());
  }

  eng::MemoryPrefStore store_;
  eng::LogCapture log_;
  Sounds sounds_;
  std::unique_ptr<eng::Engine> engine_;
  FakeController controller_;
  Activations* activations_ = nullptr;
};

TEST_F(Rewards, ReviveBringsThePlayerBackWhateverTheAmount) {
  // An amount of 0 and one of 50 must give the same result: the revive does not depend on the
  // number.
  for (int amount : {0, 50}) {
    SCOPED_TRACE(amount);
    // The first pass has already revived the player, so the dead state is set up again; otherwise
    // the second pass could succeed without doing anything.
    controller_.fire->SetFillAmount(0.7f);
    controller_.isAlive = false;
    controller_.controls->SetActive(false);
    controller_.panel->SetActive(true);
    activations_->events.clear();
    sounds_.events.clear();
    eng::Time::SetTimeScale(0.25f);

    Constants::RewardedAd("Revive", amount);

    EXPECT_FLOAT_EQ(controller_.fire->fillAmount(), 0);
    EXPECT_FLOAT_EQ(controller_.jump->fillAmount(), 0);
    // The player's object is switched off and then on again, in this order and once each, so its
    // components run their disable and enable steps.
    EXPECT_EQ(activations_->events, (std::vector<std::string>{"disable", "enable"}));
    EXPECT_TRUE(controller_.controls->activeSelf());
    EXPECT_TRUE(controller_.isAlive);
    EXPECT_FALSE(controller_.panel->activeSelf());
    ASSERT_FALSE(sounds_.events.empty());
    // Only the last sound is checked: the game-play music must be what the revive ends on,
    // whatever was played before it.
    EXPECT_EQ(sounds_.events.back(), "(AudioSource)BG play GamePlayClip");
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_EQ(store_.All().size(), 0u) << "no stored value changes";
    EXPECT_FALSE(log_.Contains("Video Complete"));
  }
}

TEST_F(Rewards, OtherTypesWriteTheirLineOrNothingAndAllLeaveTheTimeScaleAt1) {
  struct Case {
    std::string type;
    bool line;
  };
  // The match is exact: "revive" in lower case and "Revive " with a trailing space are unknown
  // types, just like "Coins" or the empty string, and write nothing.
  const std::vector<Case> cases{
      {"Double", true},     {"Ammo", true},         {"PrimaryOne", true}, {"SecondaryOne", true},
      {"PrimaryTwo", true}, {"SecondaryTwo", true}, {"Continue", true},   {"revive", false},
      {"", false},          {"Coins", false},       {"Revive ", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.type + "'");
    log_.Clear();
    eng::Time::SetTimeScale(0.5f);
    Constants::RewardedAd(c.type, 5);
    EXPECT_EQ(log_.Contains("Video Complete" + c.type), c.line);
    // Counting all lines also shows that an unknown type gives no warning.
    EXPECT_EQ(log_.Lines().size(), c.line ? 1u : 0u);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    ExpectUntouched();
  }
  EXPECT_EQ(store_.All().size(), 0u);
}

TEST_F(Rewards, ReviveWithoutACombatControllerSkipsTheReviveSteps) {
  // Covers the two ways to have no controller: no look-up installed, and a look-up that returns
  // nothing. The cast gives the null the same type as &LookUp, which the braced list needs.
  for (RewardedAdRewards::CombatLookup lookup :
       {static_cast<RewardedAdRewards::CombatLookup>(nullptr), &LookUp}) {
    RewardedAdRewards::combatController = lookup;
    g_controller = nullptr;  // the lookup finds no `attacks` instance
    eng::Time::SetTimeScale(0.5f);
    Constants::RewardedAd("Revive", 0);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    g_controller = &controller_;
    ExpectUntouched();
  }
}

TEST_F(Rewards, WithoutTheAdManagersHookNothingIsGrantedButTheTimeScale) {
  // With the hook cleared, Constants::RewardedAd has nobody to pass the reward to; it must still
  // set the time scale and say in the log which reward was lost.
  Constants::rewardGranter = nullptr;
  eng::Time::SetTimeScale(0.5f);
  Constants::RewardedAd("Revive", 0);
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_TRUE(log_.Contains("no ad manager to grant the reward 'Revive'"));
  ExpectUntouched();
}

TEST_F(Rewards, LevelsShowsTheSuccessPopupThenWritesItsLine) {
  // The popups are created after WireGame() ran in SetUp, so the reward has to find them when it
  // is granted, not when the game is wired.
  auto& popupsObject = eng::GameObject::Create("GenericPopup");
  auto& popups = popupsObject.AddComponent<GenericPopup>();
  auto& panel = eng::GameObject::Create("SuccessPanel", &popupsObject);
  GenericPopup::Popup p;
  // The reward asks for its popup by this name.
  p.popupName = "Success";
  p.panel = &panel;
  p.heading = &eng::GameObject::Create("Heading", &panel).AddComponent<eng::Text>();
  p.description = &eng::GameObject::Create("Description", &panel).AddComponent<eng::Text>();
  // The list stores a copy of p, but the copy points to the same panel and texts, so p can still
  // be used below to read what the popup wrote.
  popups.popups.push_back(p);
  // Hidden first, so that finding it active below proves the reward opened it.
  panel.SetActive(false);

  Constants::RewardedAd("Levels", 0);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(p.heading->text(), "Congratulations");
  EXPECT_EQ(p.description->text(), "2000 Cash has been added");
  EXPECT_TRUE(log_.Contains("Video CompleteLevels"));
  EXPECT_EQ(store_.All().size(), 0u) << "what it grants is only the message";
  ExpectUntouched();
}

}  // namespace
