// A landed hit as the hit volumes report it: both fighters hold still for the attack's hit-stop
// while the time scale stays 1 and the rest of the scene runs on, the target flashes white, a
// number rises from the hit, and only a heavy blow shakes the camera, as far as the setting says.
#include <glm/geometric.hpp>

#include "combat/HitVolume.h"
#include "combat/attacks.h"
#include "movement_fixture.h"
#include "platform/Accessibility.h"
#include "platform/ai/NpcAi.h"
#include "platform/anim/Animator.h"
#include "platform/controls/CameraRig.h"
#include "platform/fx/HitFeedback.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/ui/Text.h"

namespace {

using movement_test::MovementTest;

// Lands blows straight through hit_volume in a live scene and watches, frame by frame, what the
// fighters, renderer, labels and camera do. SetUp builds the ground, camera and player first,
// because the rig and the enemies take pointers to them. The tests then call Punch or
// hit_volume::Hurt, so no attack has to be started and no collider entered. Flash and ShownNumber
// read the outcome back from the scene objects.
class HitFeedbackTest : public MovementTest {
 protected:
  void SetUp() override {
    MovementTest::SetUp();
    World();
    Player();
    eng::GameObject& player = controller->gameObject();
    player.AddComponent<eng::Animator>();
    combat = &player.AddComponent<attacks>();
    combat->Palyer = &player;
    // World() creates the camera under this name and Player() sets `target`, so both must run
    // before the rig is wired.
    eng::GameObject* cam = engine_->FindByName("Main Camera");
    cam->AddComponent<eng::Camera>();
    rig = &cam->AddComponent<eng::CameraRig>();
    rig->target = target;
    feedback = &eng::GameObject::Create("HitFeedback").AddComponent<eng::HitFeedback>();
    feedback->rig = rig;
    enemy = &Enemy({0, 0, 2.5f});
    // About 17 m from the player (the root of 144 + 144), inside the 40 m detection radius, so it
    // has a target to move for while the two fighters are held.
    bystander = &Enemy({12, 0, 12});
    Frames(20);
  }
  eng::NpcAi& Enemy(glm::vec3 at) {
    auto& o = eng::GameObject::Create("Enemy");
    o.SetTag("EnemyAi");
    o.transform().localPosition = at;
    o.AddComponent<eng::CharacterController>();
    // Flash() finds this child by its name and reads its renderer, so the name and the component
    // must both stay.
    eng::GameObject::Create("Body", &o).AddComponent<eng::MeshRenderer>().mesh =
        eng::Meshes::Sphere(0.5f);
    auto& ai = o.AddComponent<eng::NpcAi>();
    ai.target = &controller->gameObject();
    ai.detectionRadius = 40.0f;
    ai.loseRadius = 50.0f;
    ai.startingHealth = 100.0f;
    ai.hitReactionTime = 0.0f;
    ai.attacks.push_back({"", 0.5f, 1.0f, 5.0f, 0.5f, 1.0f, 1.0f, 120.0f});
    return ai;
  }
  void Punch(const hit_volume::Blow& blow, float amount = 12.0f) {
    hit_volume::Damage(enemy->gameObject(), amount, blow, controller->transform());
  }
  float Flash() const {
    return enemy->gameObject().FindChild("Body")->GetComponent<eng::MeshRenderer>()->flash;
  }
  std::string ShownNumber() const {
    eng::GameObject* numbers = feedback->gameObject().FindChild("HitNumbers");
    // Labels are reused, so inactive ones are skipped and the first active one is read; with none
    // active the result is an empty string.
    for (eng::Transform* n : numbers->transform().children())
      if (n->gameObject().activeSelf())
        return n->gameObject().FindChild("Digits")->GetComponent<eng::Text>()->text();
    return "";
  }

  attacks* combat = nullptr;
  eng::CameraRig* rig = nullptr;
  eng::HitFeedback* feedback = nullptr;
  eng::NpcAi* enemy = nullptr;
  eng::NpcAi* bystander = nullptr;
};

TEST_F(HitFeedbackTest, HitStopHoldsBothFightersAndLeavesTheTimeScaleAtOne) {
  const struct {
    const char* attack;
    hit_volume::Blow blow;
  } cases[] = {{"punch", {0.04f, false}}, {"jump attack", {0.09f, true}}};
  for (const auto& c : cases) {
    // The stick stays pushed for the whole case. The player has to be walking when the blow lands,
    // or standing still during the hold would prove nothing.
    input->MoveInput(0, 1);
    Frames(2);
    Punch(c.blow);
    const glm::vec3 player = Position();
    const glm::vec3 foe = enemy->transform().position();
    const glm::vec3 other = bystander->transform().position();
    EXPECT_TRUE(enemy->held()) << c.attack;
    EXPECT_TRUE(controller->gameObject().GetComponent<eng::Animator>()->held()) << c.attack;
    // Cutting to whole frames keeps the loop inside the hold: 0.04 s is 2.4 frames, so 2 run, and
    // 0.09 s is 5.4 frames, so 5 run.
    const int holdFrames = static_cast<int>(c.blow.hold * 60.0f);
    for (int i = 0; i < holdFrames; ++i) {
      Frames(1);
      EXPECT_EQ(eng::Time::timeScale(), 1.0f) << c.attack;
    }
    EXPECT_EQ(Position(), player) << c.attack << ": the attacker moved during the hit-stop";
    EXPECT_EQ(enemy->transform().position(), foe) << c.attack << ": the target moved";
    EXPECT_GT(glm::length(bystander->transform().position() - other), 0.05f)
        << c.attack << ": the rest of the scene runs on";
    // Three more frames pass the end of either hold: 5 in all against 2.4, and 8 against 5.4.
    Frames(3);
    EXPECT_FALSE(enemy->held()) << c.attack;
    EXPECT_GT(glm::length(Position() - player), 0.01f) << c.attack << ": moves again after";
  }
}

TEST_F(HitFeedbackTest, TheTargetFlashesWhiteAndTheDamageRisesAsANumber) {
  Punch({0.04f, false}, 12.4f);
  EXPECT_FLOAT_EQ(Flash(), 1.0f);
  EXPECT_EQ(ShownNumber(), "12");
  RunFor(feedback->flashSeconds + 0.05);
  EXPECT_FLOAT_EQ(Flash(), 0.0f);
  RunFor(feedback->numberSeconds);
  EXPECT_EQ(ShownNumber(), "") << "the number is gone and its label back in the pool";
}

TEST_F(HitFeedbackTest, ReduceFlashingKeepsTheWhiteShortOfFull) {
  eng::Accessibility::reduceFlashing = true;
  Punch({0.04f, false}, 12.4f);
  EXPECT_FLOAT_EQ(Flash(), eng::Accessibility::kReducedFlash);
  EXPECT_EQ(ShownNumber(), "12") << "the number still shows";
  // Half way through, the flash must already be fading from its reduced level rather than holding
  // it.
  RunFor(feedback->flashSeconds * 0.5);
  EXPECT_LT(Flash(), eng::Accessibility::kReducedFlash);
  RunFor(feedback->flashSeconds);
  EXPECT_FLOAT_EQ(Flash(), 0.0f);
  // The setting is static and outlives the fixture. The checks above are EXPECTs, so a failed one
  // still lets the test reach this reset.
  eng::Accessibility::Reset();
}

TEST_F(HitFeedbackTest, OnlyHeavyBlowsAndHurtsShakeAndTheSettingScalesIt) {
  const struct {
    const char* what;
    float setting;
    bool heavy;
    bool hurt;
    bool shakes;
  } cases[] = {
      {"punch", 1.0f, false, false, false},
      {"stomp", 1.0f, true, false, true},
      {"hurt", 1.0f, false, true, true},
      {"stomp, shake off", 0.0f, true, false, false},
  };
  for (const auto& c : cases) {
    RunFor(2.0);  // the last shake has died down
    // Any shake left from the previous case would count towards this one's peak, so the case
    // starts from exactly zero.
    ASSERT_EQ(rig->shake, glm::vec3(0.0f)) << c.what;
    Constants::SetCameraShake(c.setting);
    if (c.hurt)
      hit_volume::Hurt();
    else
      Punch({0.0f, c.heavy});
    // The peak over ten frames is kept, since a shake can pass near zero in any single frame.
    float most = 0.0f;
    for (int i = 0; i < 10; ++i) {
      Frames(1);
      most = std::max(most, glm::length(rig->shake));
    }
    EXPECT_EQ(most > 0.01f, c.shakes) << c.what << " shook " << most;
  }
}

}  // namespace
