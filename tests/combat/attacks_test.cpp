// The combat controller and the player health on a headless engine, with the player's real
// animator controller from data/anim: the attack lock, cooldowns, death and the revive offer,
// the hurt fades, the health bars and the revive through the rewarded-ad seam.
#include <gtest/gtest.h>

#include <algorithm>

#include <optional>
#include <string>
#include <vector>

#include "ads/RewardedAdRewards.h"
#include "combat/FireCoolBtn.h"
#include "combat/PlayerHealthControl.h"
#include "combat/PlayerInputState.h"
#include "combat/attacks.h"
#include "combat/intereact.h"
#include "content/ContentLoader.h"
#include "platform/Accessibility.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/anim/Animator.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/ui/Image.h"
#include "progression/XpController.h"
#include "scenes/AnimationContent.h"
#include "scenes/GameWiring.h"

namespace {

constexpr float kDt = 1.0f / 60;

class AttacksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetStderrEnabled(false);
    eng::PlayerPrefs::Install(&store_);
    WireGame();  // the revive and the cooldown reset reach the controller as in the game
    std::vector<std::string> problems;
    content_ = ContentLoader::Load(ARENA_CONTENT_DIR, problems);
    ASSERT_TRUE(content_) << (problems.empty() ? "" : problems.front());
    engine_.emplace();
    std::vector<PlayersLevel> rows(10);
    for (auto& r : rows) r = {100, 100, 4, 8, 10, 6, 7};
    eng::GameObject::Create("XpController").AddComponent<XpController>().Palyerlevels = rows;

    auto& controls = eng::GameObject::Create("Controls");
    auto image = [](const char* name) -> eng::Image& {
      return eng::GameObject::Create(name).AddComponent<eng::Image>();
    };
    auto& jumpCool = image("JumpCool");
    auto& fireCool = image("FireCool");
    jumpCool.gameObject().AddComponent<eng::Animator>().SetController(
        content_->anim.Controller(anim_content::kJumpCooldown));
    jumpCool.gameObject().AddComponent<intereact>();
    fireCool.gameObject().AddComponent<eng::Animator>().SetController(
        content_->anim.Controller(anim_content::kFireCooldown));
    fireCool.gameObject().AddComponent<FireCoolBtn>();
    auto& red = image("RedScreen");
    auto& offer = eng::GameObject::Create("WatchVideoPannel");
    offer.SetActive(false);
    auto& over = eng::GameObject::Create("LevelOverPannel");
    over.SetActive(false);
    redBar_ = &image("RedBar");
    greenBar_ = &image("GreenBar");

    player_ = &eng::GameObject::Create("Player");
    input_ = &player_->AddComponent<PlayerInputState>();
    anim_ = &player_->AddComponent<eng::Animator>();
    anim_->SetController(content_->anim.Controller(anim_content::kPlayer));
    a_ = &player_->AddComponent<attacks>();
    a_->Palyer = player_;
    a_->controllers = &controls;
    a_->btnJumpCool = &jumpCool;
    a_->btnfireCool = &fireCool;
    a_->JumpColl = jumpCool.gameObject().GetComponent<eng::Animator>();
    a_->FireColl = fireCool.gameObject().GetComponent<eng::Animator>();
    a_->RedScreen = &red.gameObject();
    a_->WatchVideoPannel = &offer;
    a_->LevelOverPannel = &over;
    health_ = &player_->AddComponent<PlayerHealthControl>();
    health_->redPH = redBar_;
    health_->greenPH = greenBar_;
    health_->DamageEvent.AddListener([this] {
      a_->damgedeffect();
      health_->UpdatePH();
    });
    health_->DeathEvent.AddListener([this] { a_->PlayerDeath(); });
    deaths_ = 0;
    health_->DeathEvent.AddListener([this] { ++deaths_; });
    Frames(1);
  }
  void TearDown() override {
    engine_.reset();
    eng::PlayerPrefs::Install(nullptr);
    eng::Log::SetStderrEnabled(true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(kDt);
  }
  void RunFor(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  float RedAlpha() { return a_->RedScreen->GetComponent<eng::Image>()->color.a; }

  eng::MemoryPrefStore store_;
  std::optional<Content> content_;
  std::optional<eng::Engine> engine_;
  eng::GameObject* player_ = nullptr;
  PlayerInputState* input_ = nullptr;
  eng::Animator* anim_ = nullptr;
  attacks* a_ = nullptr;
  PlayerHealthControl* health_ = nullptr;
  eng::Image* redBar_ = nullptr;
  eng::Image* greenBar_ = nullptr;
  int deaths_ = 0;
  eng::LogCapture log_;
};

TEST_F(AttacksTest, StartTakesTheDamageValuesAndIsTheInstance) {
  EXPECT_EQ(attacks::instance(), a_);
  EXPECT_FLOAT_EQ(attacks::PunchDamVal, 8);
  EXPECT_FLOAT_EQ(attacks::JumpDamVal, 10);
  EXPECT_FLOAT_EQ(attacks::laserDamVal, 6);
  EXPECT_FLOAT_EQ(attacks::FireDamVal, 7);
  engine_.reset();  // the controller goes with its scene
  EXPECT_EQ(attacks::instance(), nullptr);
  engine_.emplace();
}

TEST_F(AttacksTest, MeleeWinsOverTheBeamInOneFrameAndLockedRequestsAreLost) {
  input_->meleattack = input_->laserattack = true;
  Frames(1);
  EXPECT_TRUE(anim_->GetBool("MeleAttack"));
  EXPECT_FALSE(anim_->GetBool("BeamAttack"));
  EXPECT_FALSE(input_->laserattack) << "a dropped request is not queued";
  input_->laserattack = true;  // still locked by the punch
  Frames(1);
  EXPECT_FALSE(anim_->GetBool("BeamAttack"));
  RunFor(1.2);  // the punch ends with AllowBtnUse
  EXPECT_FALSE(anim_->GetBool("MeleAttack"));
  input_->laserattack = true;
  Frames(1);
  EXPECT_TRUE(anim_->GetBool("BeamAttack"));
}

TEST_F(AttacksTest, CooldownsHoldJumpAndFireUntilTheirClipsEndAndFireMayStartDuringTheBeam) {
  input_->jumpattack = input_->beamattack = true;
  Frames(1);
  EXPECT_FALSE(anim_->GetBool("JumpAttack"));
  EXPECT_FALSE(anim_->GetBool("FireAttack"));
  RunFor(3.1);
  EXPECT_TRUE(a_->allowToplayJumpAni);
  EXPECT_TRUE(a_->allowToplayFireAni);
  input_->laserattack = true;
  Frames(5);
  ASSERT_TRUE(anim_->GetBool("BeamAttack"));
  input_->beamattack = true;
  input_->jumpattack = true;
  Frames(1);
  EXPECT_TRUE(anim_->GetBool("FireAttack")) << "the beam leaves the fire breath open";
  EXPECT_FALSE(anim_->GetBool("JumpAttack")) << "the beam locks the jump";
  EXPECT_FALSE(a_->allowToplayFireAni) << "starting the fire restarts its cooldown";
}

// Starting the jump or the fire breath takes its button away until its cooldown clip has run
// again: a second request right after the first attack's clip ends does nothing.
TEST_F(AttacksTest, StartingTheJumpOrTheFireRestartsItsCooldown) {
  struct Case {
    const char* name;
    bool PlayerInputState::*request;
    bool attacks::*ready;
    const char* state;
  };
  const Case cases[] = {
      {"jump", &PlayerInputState::jumpattack, &attacks::allowToplayJumpAni, "JumpAttack"},
      {"fire", &PlayerInputState::beamattack, &attacks::allowToplayFireAni, "FireAttack"},
  };
  for (const Case& c : cases) {
    RunFor(3.2);  // both cooldowns of the start are over
    ASSERT_TRUE(a_->*c.ready) << c.name;
    input_->*c.request = true;
    Frames(1);
    ASSERT_TRUE(anim_->GetBool(c.state)) << c.name;
    EXPECT_FALSE(a_->*c.ready) << c.name;
    RunFor(2.4);  // the attack's clip (2.2 s at most) is over and the locks are open again
    ASSERT_FALSE(anim_->GetBool(c.state)) << c.name;
    input_->*c.request = true;
    Frames(1);
    EXPECT_FALSE(anim_->GetBool(c.state)) << c.name << ": still cooling down";
    RunFor(0.8);
    EXPECT_TRUE(a_->*c.ready) << c.name << ": the cooldown clip ran again and ended";
  }
}

// Every attack stops the monster and closes the locks of the others while its clip runs; only
// the beam leaves the fire breath open. Each pair: start the first, then ask for the second.
TEST_F(AttacksTest, EachAttackStopsTheMonsterAndLocksTheOthersButTheBeamLeavesTheFire) {
  struct Attack {
    const char* state;
    bool PlayerInputState::*request;
  };
  const Attack all[] = {{"MeleAttack", &PlayerInputState::meleattack},
                        {"JumpAttack", &PlayerInputState::jumpattack},
                        {"FireAttack", &PlayerInputState::beamattack},
                        {"BeamAttack", &PlayerInputState::laserattack}};
  for (const Attack& first : all) {
    for (const Attack& second : all) {
      if (&first == &second) continue;
      const std::string pair = std::string(first.state) + " then " + second.state;
      RunFor(3.2);  // the clips of the last pair are over and both cooldowns with them
      ASSERT_FALSE(a_->attacking()) << pair;
      input_->move = glm::vec2(0.0f, 1.0f);
      input_->sprint = true;
      input_->*first.request = true;
      Frames(1);
      ASSERT_TRUE(anim_->GetBool(first.state)) << pair;
      EXPECT_EQ(input_->move, glm::vec2(0.0f)) << pair;
      EXPECT_FALSE(input_->sprint) << pair;
      input_->*second.request = true;
      Frames(1);
      const bool open =
          std::string(first.state) == "BeamAttack" && std::string(second.state) == "FireAttack";
      EXPECT_EQ(anim_->GetBool(second.state), open) << pair;
      EXPECT_FALSE(input_->*second.request) << pair << ": the request is dropped either way";
    }
  }
}

// A player who dies in the middle of an attack never sees its clip end, so its lock is never
// opened by the clip; coming back to life (the object switched off and on) opens every lock.
TEST_F(AttacksTest, ARevivedPlayerMayAttackAfterDyingMidAttack) {
  input_->meleattack = true;
  Frames(1);
  ASSERT_TRUE(anim_->GetBool("MeleAttack"));
  health_->DamagePlayer(100);
  RunFor(6.5);
  ASSERT_TRUE(anim_->IsInState("Death"));
  RewardedAdRewards::Grant("Revive", 0);
  Frames(1);
  input_->laserattack = true;
  Frames(1);
  EXPECT_TRUE(anim_->GetBool("BeamAttack")) << "the punch's lock went with the old life";
}

TEST_F(AttacksTest, HealthSixtyThenFortyThenTenReportsOneDeathAndTheOfferAfterSixSeconds) {
  health_->DamagePlayer(60);
  EXPECT_FLOAT_EQ(greenBar_->fillAmount(), 0.4f);
  EXPECT_FLOAT_EQ(redBar_->fillAmount(), 1.0f);
  health_->DamagePlayer(40);
  EXPECT_FLOAT_EQ(greenBar_->fillAmount(), 0.0f);
  health_->DamagePlayer(10);
  EXPECT_EQ(deaths_, 1);
  EXPECT_FALSE(a_->isAlive);
  EXPECT_FALSE(a_->controllers->activeSelf());
  RunFor(5.9);
  EXPECT_FALSE(a_->WatchVideoPannel->activeSelf());
  RunFor(0.2);
  EXPECT_TRUE(a_->WatchVideoPannel->activeSelf());
  EXPECT_TRUE(anim_->IsInState("Death"));
  a_->watchvidoeNo();
  EXPECT_FALSE(a_->WatchVideoPannel->activeSelf());
  EXPECT_TRUE(a_->LevelOverPannel->activeSelf());
}

TEST_F(AttacksTest, RedBarWaitsASecondThenDrainsJustBelowTheGreen) {
  health_->DamagePlayer(30);
  RunFor(0.9);
  EXPECT_FLOAT_EQ(redBar_->fillAmount(), 1.0f);
  RunFor(2.0);
  EXPECT_LT(redBar_->fillAmount(), 0.7f);
  EXPECT_GT(redBar_->fillAmount(), 0.7f - 0.011f);
}

// The hurt overlay shows faintly at once, and its fade from half opacity starts 0.1 s later.
TEST_F(AttacksTest, TheHurtOverlayFadesFromHalfAfterATenthOfASecond) {
  health_->DamagePlayer(1);
  RunFor(0.05);
  EXPECT_NEAR(RedAlpha(), 0.01f, 1e-4f) << "only the faint first step so far";
  RunFor(0.1);
  EXPECT_GT(RedAlpha(), 0.4f) << "the fade has started from 0.5";
  EXPECT_LT(RedAlpha(), 0.5f);
}

// Reduce flashing holds the vignette low all through its fade; it still ends fully clear.
TEST_F(AttacksTest, ReduceFlashingHoldsTheHurtOverlayLow) {
  const struct {
    bool reduce;
    float lowestPeak, highestPeak;
  } cases[] = {{false, 0.45f, 0.5f}, {true, 0.1f, 0.5f * eng::Accessibility::kReducedFlash}};
  for (const auto& c : cases) {
    eng::Accessibility::reduceFlashing = c.reduce;
    health_->DamagePlayer(1);
    float peak = 0.0f;
    for (int f = 0; f < 90; ++f) {
      Frames(1);
      peak = std::max(peak, RedAlpha());
    }
    EXPECT_GE(peak, c.lowestPeak) << "reduce " << c.reduce;
    EXPECT_LE(peak, c.highestPeak + 1e-4f) << "reduce " << c.reduce;
    RunFor(1.0);
    EXPECT_LE(RedAlpha(), 0.0f) << "reduce " << c.reduce;
  }
  eng::Accessibility::Reset();
}

TEST_F(AttacksTest, TwoHurtsApartEndFullyTransparent) {
  health_->DamagePlayer(1);
  RunFor(0.05);
  health_->DamagePlayer(1);
  RunFor(0.3);
  EXPECT_GT(RedAlpha(), 0.0f);
  RunFor(2.0);
  EXPECT_LE(RedAlpha(), 0.0f);
}

TEST_F(AttacksTest, ReviveRestoresFullBarsTheControlsAndTheStandingMonster) {
  health_->DamagePlayer(100);
  RunFor(6.5);
  ASSERT_TRUE(anim_->IsInState("Death"));
  a_->btnfireCool->SetFillAmount(0.4f);
  a_->btnJumpCool->SetFillAmount(0.4f);
  RewardedAdRewards::Grant("Revive", 0);
  EXPECT_FLOAT_EQ(a_->btnfireCool->fillAmount(), 0.0f) << "both cooldown overlays cleared";
  EXPECT_FLOAT_EQ(a_->btnJumpCool->fillAmount(), 0.0f);
  EXPECT_TRUE(a_->isAlive);
  EXPECT_FALSE(a_->WatchVideoPannel->activeSelf());
  EXPECT_TRUE(a_->controllers->activeSelf());
  EXPECT_FLOAT_EQ(greenBar_->fillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(redBar_->fillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(health_->currentHealth(), 100.0f);
  Frames(1);
  EXPECT_TRUE(anim_->IsInState("Idle")) << "a reactivated animator starts from its entry state";
  EXPECT_FALSE(a_->allowToplayJumpAni);
  health_->DamagePlayer(100);
  EXPECT_EQ(deaths_, 2) << "a new life reports its own death";
}

}  // namespace
