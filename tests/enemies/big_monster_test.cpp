/*
 * Exercises the four big monster scripts by calling the methods their animation events use and
 * reading the results back. Monster puts a script on a new object and gives it a bar and SELF;
 * tests that need flames, wind or a beam pass a lambda that wires in objects made by Effect. Input
 * reaches the scripts through shared state such as eng::NpcAi::publishedHealth and
 * combat_->isAlive, so a value set for one monster still stands when the next is called. Results
 * come from the bars, the active flags of objects, the player's experience,
 * GameplayManager::WinCondition and the recorder.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "enemies/Cockrich.h"
#include "enemies/Dragon.h"
#include "enemies/MecVarkaan.h"
#include "enemies/hydra.h"
#include "platform/ai/NpcAi.h"
#include "play/play_fixture.h"

namespace {

using eng::GameObject;
using play_test::PlayTest;

class BigMonsterTest : public PlayTest {
 protected:
  // A monster object with its script, a bar and SELF; `wire` sets the effect fields.
  template <class T>
  T& Monster(std::function<void(T&, GameObject&)> wire = {}) {
    // The counter goes up before use, so the objects are named Monster1, Monster2 and so on, and a
    // test may hold several at once.
    auto& body = GameObject::Create("Monster" + std::to_string(++monsters_));
    auto& script = body.AddComponent<T>();
    script.HP = &Bar("HP", &body);
    script.SELF = &body;
    // An empty std::function tests false and would throw if called, so tests without effects skip
    // this. It runs after HP and SELF are set and receives the body, so effects can be made its
    // children.
    if (wire) wire(script, body);
    return script;
  }
  static GameObject& Effect(GameObject& parent, const char* name) {
    auto& o = GameObject::Create(name, &parent);
    // Effects start hidden, so an active one later in a test was switched on by the script.
    o.SetActive(false);
    return o;
  }
  int monsters_ = 0;
};

TEST_F(BigMonsterTest, TheBarDividesThePublishedHealthByEachMonstersDivisor) {
  auto& h = Monster<hydra>();
  auto& d = Monster<Dragon>();
  auto& c = Monster<Cockrich>();
  auto& m = Monster<MecVarkaan>();
  // Each row pairs a call with the bar it must move: 90 health gives 90/300 = 0.3 for hydra, 0.2
  // for Dragon, 0.6 for Cockrich and about 0.164 for MecVarkaan.
  struct Case {
    std::function<void()> hit;
    eng::Image* bar;
    float divisor;
  } cases[] = {{[&] { h.OnDam(); }, h.HP.Get(), 300},
               {[&] { d.OnDam(); }, d.HP.Get(), 450},
               {[&] { c.OnDam(); }, c.HP.Get(), 150},
               {[&] { m.OnDam(); }, m.HP.Get(), 550}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.divisor);
    // Cleared before each monster's first hit, because the exact comparison below expects one
    // hit's two sounds and nothing from the previous row.
    recorder_.sounds.clear();
    eng::NpcAi::publishedHealth = 90.0f;
    k.hit();
    EXPECT_FLOAT_EQ(k.bar->fillAmount(), 90.0f / k.divisor);
    EXPECT_EQ(recorder_.sounds,
              (std::vector<std::string>{"one_shot:BigEnemyHit", "one_shot:smallEnemyHit"}));
    // Without a lower limit this would give hydra -40/300, about -0.13; the fill must stop at
    // exactly 0.
    eng::NpcAi::publishedHealth = -40.0f;
    k.hit();
    EXPECT_EQ(k.bar->fillAmount(), 0.0f);  // below zero shows empty
  }
  // One published value serves both monsters: neither hit consumes it, so 150 gives 150/300 = 0.5
  // and then 150/450 = 1/3.
  eng::NpcAi::publishedHealth = 150.0f;
  h.OnDam();
  d.OnDam();
  EXPECT_FLOAT_EQ(h.HP->fillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(d.HP->fillAmount(), 1.0f / 3.0f);
}

TEST_F(BigMonsterTest, AKillCountsOnceGivesExperienceAndHidesTheBodyLater) {
  auto& h = Monster<hydra>();
  auto& d = Monster<Dragon>();
  auto& c = Monster<Cockrich>();
  auto& m = Monster<MecVarkaan>();
  struct Case {
    std::function<void()> kill;
    GameObject* self;
    // Seconds from the kill until the body is hidden; hydra and MecVarkaan take one second longer
    // than the other two.
    float hideAfter;
  } cases[] = {{[&] { h.XpGive(); }, h.SELF.Get(), 6},
               {[&] { d.XpGive(); }, d.SELF.Get(), 5},
               {[&] { c.XpGive(); }, c.SELF.Get(), 5},
               {[&] { m.XpGive(); }, m.SELF.Get(), 6}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.hideAfter);
    // The counter is static and each kill adds one to it, so it goes back to 0 for every row.
    GameplayManager::WinCondition = 0;
    // Read again for each row, since experience builds up: every kill adds 5 to what the previous
    // one left.
    const float xp = Constants::PlayerXp();
    const double at = eng::Time::time();
    k.kill();
    EXPECT_EQ(GameplayManager::WinCondition, 1);
    EXPECT_FLOAT_EQ(Constants::PlayerXp(), xp + 5.0f);
    // The two checks bracket the deadline by 0.05 s: a 6 second body is still active at 5.95 and
    // hidden at 6.05. Time is counted from this row's kill, as earlier rows have already moved the
    // clock on.
    RunUntil(at, k.hideAfter - 0.05);
    EXPECT_TRUE(k.self->activeSelf());
    RunUntil(at, k.hideAfter + 0.05);
    EXPECT_FALSE(k.self->activeSelf());
  }
}

TEST_F(BigMonsterTest, FlamesWaitForALivingPlayerButAlwaysGoOut) {
  GameObject* flames[3]{};
  auto& h = Monster<hydra>([&](hydra& s, GameObject& body) {
    // The chained assignment hands the same object to the script's field and to the test's array,
    // so the test can watch what the script switches.
    s.Flame1 = flames[0] = &Effect(body, "Flame1");
    s.Flame2 = flames[1] = &Effect(body, "Flame2");
    s.Flame3 = flames[2] = &Effect(body, "Flame3");
  });
  // With the player dead, a single flame, the main attack and the attack sound are all refused,
  // which leaves the recorder empty for the count further down.
  combat_->isAlive = false;
  h.flame1On();
  h.MainAttackOn();
  h.enemyattacksound();
  for (GameObject* f : flames) EXPECT_FALSE(f->activeSelf());
  EXPECT_TRUE(recorder_.sounds.empty());

  combat_->isAlive = true;
  h.flame2On();
  EXPECT_TRUE(flames[1]->activeSelf());
  EXPECT_EQ(Count("one_shot:EnemyFireAttackSound"), 1);
  // Switching off must not depend on the player: if the Off methods had the same gate as the On
  // methods, a flame lit just before the player's death would burn on.
  combat_->isAlive = false;
  h.flame2Off();
  EXPECT_FALSE(flames[1]->activeSelf());

  combat_->isAlive = true;
  h.MainAttackOn();
  for (GameObject* f : flames) EXPECT_TRUE(f->activeSelf());
  h.XpGive();  // the death puts every flame out
  for (GameObject* f : flames) EXPECT_FALSE(f->activeSelf());
}

TEST_F(BigMonsterTest, DragonBreathesFiveFlamesAndCockrichShakesThePhone) {
  std::vector<GameObject*> flames;
  auto& d = Monster<Dragon>([&](Dragon& s, GameObject& body) {
    // Pointers to the fields let one loop wire all five flames; each field and the vector then
    // refer to the same object.
    eng::Ref<GameObject>* fields[] = {&s.flame1, &s.flame2, &s.flame3, &s.flame4, &s.flame5};
    for (auto* field : fields) {
      flames.push_back(&Effect(body, "flame"));
      *field = flames.back();
    }
  });
  d.fireOn();
  for (GameObject* f : flames) EXPECT_TRUE(f->activeSelf());
  d.XpGive();
  for (GameObject* f : flames) EXPECT_FALSE(f->activeSelf());

  GameObject* wind = nullptr;
  auto& c = Monster<Cockrich>(
      [&](Cockrich& s, GameObject& body) { s.windEffect = wind = &Effect(body, "Wind"); });
  // The gate covers the vibration as well as the wind object, so a dead player's phone stays
  // still.
  combat_->isAlive = false;
  c.windon();
  EXPECT_FALSE(wind->activeSelf());
  EXPECT_TRUE(recorder_.device.empty());
  combat_->isAlive = true;
  c.windon();
  EXPECT_TRUE(wind->activeSelf());
  // The whole device log is compared, so the refused call must have added nothing and the accepted
  // one exactly one vibration.
  EXPECT_EQ(recorder_.device, std::vector<std::string>{"vibrate:"});
  EXPECT_EQ(Count("one_shot:EnemywindAttackSound"), 1);
  c.XpGive();
  EXPECT_FALSE(wind->activeSelf());
}

TEST_F(BigMonsterTest, MecVarkaansPunchEffectOutlivesItsDeath) {
  GameObject *punch = nullptr, *jump = nullptr, *laser = nullptr;
  auto& m = Monster<MecVarkaan>([&](MecVarkaan& s, GameObject& body) {
    s.Puncheffect = punch = &Effect(body, "Punch");
    s.Jumpeffect = jump = &Effect(body, "Jump");
    s.laserEffect = laser = &Effect(body, "Laser");
  });
  combat_->isAlive = false;  // punch and jump are not gated; the beam is
  m.PunchEffectOn();
  m.JumpEffectOn();
  m.laserEffectOn();
  EXPECT_TRUE(punch->activeSelf());
  EXPECT_TRUE(jump->activeSelf());
  EXPECT_FALSE(laser->activeSelf());
  // The punch and jump effects are silent and the refused beam makes no sound either, so the
  // single beam sound below comes from the second laserEffectOn.
  EXPECT_TRUE(recorder_.sounds.empty());
  combat_->isAlive = true;
  m.laserEffectOn();
  EXPECT_EQ(Count("one_shot:PlayerBeamAttack"), 1);
  // Death switches off the jump effect and the beam but leaves the punch effect active; hiding all
  // three in XpGive would fail here.
  m.XpGive();
  EXPECT_TRUE(punch->activeSelf());
  EXPECT_FALSE(jump->activeSelf());
  EXPECT_FALSE(laser->activeSelf());
}

TEST_F(BigMonsterTest, EveryAnimationEventIsCallableByName) {
  auto& h = Monster<hydra>();
  // Animation events find their method by its name through an operation id, so renaming a method
  // or dropping its registration breaks the event with no compile error; this list catches that.
  for (const char* op :
       {"flame1On", "flame2On", "flame3On", "flame1Off", "flame2Off", "flame3Off", "MainAttackOn",
        "MainAttackOff", "enemyattacksound", "OnDam", "XpGive", "dieSound", "selfoff"})
    EXPECT_TRUE(h.HasOp(eng::OpIdOf(op))) << op;
  auto& d = Monster<Dragon>();
  for (const char* op :
       {"fireOn", "fireOff", "enemyattacksound", "OnDam", "XpGive", "dieSound", "selfoff"})
    EXPECT_TRUE(d.HasOp(eng::OpIdOf(op))) << op;
  auto& c = Monster<Cockrich>();
  for (const char* op :
       {"windon", "windoff", "enemyattacksound", "OnDam", "XpGive", "dieSound", "selfoff"})
    EXPECT_TRUE(c.HasOp(eng::OpIdOf(op))) << op;
  auto& m = Monster<MecVarkaan>();
  for (const char* op :
       {"laserEffectOn", "laserEffectOff", "PunchEffectOn", "PunchEffectOff", "JumpEffectOn",
        "JumpEffectOff", "enemyattacksound", "OnDam", "XpGive", "dieSound", "selfoff"})
    EXPECT_TRUE(m.HasOp(eng::OpIdOf(op))) << op;
  recorder_.sounds.clear();
  h.dieSound();
  EXPECT_EQ(recorder_.sounds, std::vector<std::string>{"one_shot:BigEnemyDie"});
}

}  // namespace
