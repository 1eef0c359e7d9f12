// The cooldown reset on the attack buttons: each time its object becomes active it empties both
// cooldown overlays, restarts both cooldown animations and marks jump and fire as not ready on
// the live combat controller, with the button animators from data/anim.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "combat/FireCoolBtn.h"
#include "combat/attacks.h"
#include "combat/intereact.h"
#include "content/ContentLoader.h"
#include "fx/enable.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"
#include "scenes/AnimationContent.h"
#include "scenes/GameWiring.h"

namespace {

constexpr float kDt = 1.0f / 60;

class EnableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetStderrEnabled(false);
    WireGame();  // the cooldown reset reaches the combat controller as in the game
    std::vector<std::string> problems;
    content_ = ContentLoader::Load(ARENA_CONTENT_DIR, problems);
    ASSERT_TRUE(content_) << (problems.empty() ? "" : problems.front());
    engine_.emplace();
    a_ = &eng::GameObject::Create("Player").AddComponent<attacks>();
    auto button = [this](const char* name, std::string_view cooldown, std::string_view ready,
                         eng::Image*& overlay, eng::Animator*& cooling, eng::Animator*& look) {
      auto& b = eng::GameObject::Create(name);
      look = &b.AddComponent<eng::Animator>();
      look->SetController(content_->anim.Controller(ready));
      auto& sweep = eng::GameObject::Create("Cooldown", &b);
      overlay = &sweep.AddComponent<eng::Image>();
      cooling = &sweep.AddComponent<eng::Animator>();
      cooling->SetController(content_->anim.Controller(cooldown));
    };
    eng::Image *jumpCool = nullptr, *fireCool = nullptr;
    eng::Animator *jumpColl = nullptr, *fireColl = nullptr, *jumpLook = nullptr,
                  *fireLook = nullptr;
    button("JumpAttackButton", anim_content::kJumpCooldown, anim_content::kJumpReady, jumpCool,
           jumpColl, jumpLook);
    button("FireButton", anim_content::kFireCooldown, anim_content::kFireReady, fireCool, fireColl,
           fireLook);
    jumpColl->gameObject().AddComponent<intereact>();
    fireColl->gameObject().AddComponent<FireCoolBtn>();
    a_->btnJumpCool = jumpCool;
    a_->btnfireCool = fireCool;
    a_->JumpColl = jumpColl;
    a_->FireColl = fireColl;
    a_->JumpBtnAni = jumpLook;
    a_->fireBtnAni = fireLook;
    // The reset sits on an object of its own, here not the controller's controls, so that
    // only the reset acts when it is switched on.
    resetter_ = &eng::GameObject::Create("Controls");
    resetter_->AddComponent<enable>();
    resetter_->SetActive(false);
  }
  void TearDown() override {
    engine_.reset();
    eng::Log::SetStderrEnabled(true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(kDt);
  }

  std::optional<Content> content_;
  std::optional<eng::Engine> engine_;
  attacks* a_ = nullptr;
  eng::GameObject* resetter_ = nullptr;
};

TEST_F(EnableTest, ActivationRestartsBothCooldownsOnTheController) {
  // Both cooldowns over, both buttons showing ready, and the overlays part-filled.
  Frames(static_cast<int>(3.2f / kDt));
  ASSERT_TRUE(a_->allowToplayJumpAni);
  ASSERT_TRUE(a_->allowToplayFireAni);
  ASSERT_TRUE(a_->JumpColl->IsInState("Ready"));
  a_->JumpBtnAni->SetBool("isActive", true);
  a_->fireBtnAni->SetBool("btnActive", true);
  Frames(1);
  a_->btnJumpCool->SetFillAmount(0.6f);
  a_->btnfireCool->SetFillAmount(0.3f);

  for (int activation = 0; activation < 2; ++activation) {
    resetter_->SetActive(true);
    EXPECT_FLOAT_EQ(a_->btnfireCool->fillAmount(), 0.0f) << activation;
    EXPECT_FLOAT_EQ(a_->btnJumpCool->fillAmount(), 0.0f) << activation;
    EXPECT_TRUE(a_->FireColl->GetBool("play")) << "trigger set, " << activation;
    EXPECT_TRUE(a_->JumpColl->GetBool("play")) << "trigger set, " << activation;
    EXPECT_FALSE(a_->JumpBtnAni->GetBool("isActive")) << activation;
    EXPECT_FALSE(a_->fireBtnAni->GetBool("btnActive")) << activation;
    EXPECT_FALSE(a_->allowToplayFireAni) << activation;
    EXPECT_FALSE(a_->allowToplayJumpAni) << activation;
    Frames(1);
    EXPECT_TRUE(a_->FireColl->IsInState("Cooling")) << activation;
    EXPECT_TRUE(a_->JumpColl->IsInState("Cooling")) << activation;
    // The restarted cooldowns end by themselves and mark both attacks ready again.
    Frames(static_cast<int>(3.2f / kDt));
    EXPECT_TRUE(a_->allowToplayFireAni) << activation;
    EXPECT_TRUE(a_->allowToplayJumpAni) << activation;
    resetter_->SetActive(false);
  }
}

TEST_F(EnableTest, WithoutAControllerItDoesNothing) {
  eng::Destroy(a_->gameObject());
  Frames(1);
  ASSERT_EQ(attacks::instance(), nullptr);
  resetter_->SetActive(true);
  Frames(1);
  EXPECT_TRUE(resetter_->activeSelf());
}

}  // namespace
