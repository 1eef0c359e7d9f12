// The enemy templates as the level instantiates them: the object trees the scripts and the AI
// bind by path, and the clips' key frames naming exactly the operations the scripts receive.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/ContentLoader.h"
#include "enemies/AttackTelegraph.h"
#include "fx/lookAtCam.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/ai/NpcAi.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "scenes/templates/EnemyTemplates.h"

namespace fs = std::filesystem;

namespace {

// Builds each enemy kind from the loaded content and checks its object tree, its clips' key
// frames, its attacks and its collisions, mostly by running engine frames of 1/60 s. Kinds holds
// the expectations written by hand; the tests hold them against the tree that
// RegisterEnemyTemplates sets up and against the kind's entry in the content. The content is
// loaded once for the suite, while each test gets a new engine, so root_, body_ and animator_ are
// good for one test only. KeyFrames and Entries are small behaviours added to objects to record
// what the engine sends them.
constexpr float kFrame = 1.0f / 60;

// Every operation an enemy's clips may call, and the one the AI receives.
constexpr const char* kOps[] = {
    "flame1On",       "flame1Off",    "flame2On",      "flame2Off",      "flame3On",
    "flame3Off",      "MainAttackOn", "MainAttackOff", "fireOn",         "fireOff",
    "windon",         "windoff",      "laserEffectOn", "laserEffectOff", "PunchEffectOn",
    "PunchEffectOff", "JumpEffectOn", "JumpEffectOff", "AiHit"};

// Receives every enemy key frame by name, as the scripts and the AI will.
class KeyFrames final : public eng::Behaviour {
  ENG_COMPONENT(KeyFrames)
 public:
  // Names in the order they arrived. They pile up over the clips played until a test clears them.
  std::vector<std::string> calls;
};

// The parameters do not say which operation was called, so the index into kOps is fixed at compile
// time: Record<8> notes "fireOn". The cast holds because these handlers are only entered in the
// table that KeyFrames itself returns.
template <size_t I>
bool Record(eng::Component& self, std::span<const eng::OpValue>, eng::OpValue&) {
  static_cast<KeyFrames&>(self).calls.emplace_back(kOps[I]);
  return true;
}
// The pack expands to one entry for each name in kOps, so a name added there gets its id and its
// own Record without another edit.
template <size_t... I>
eng::OpTable MakeTable(std::index_sequence<I...>) {
  return eng::OpTable{eng::OpEntry{eng::OpIdOf(kOps[I]), kOps[I], 0, &Record<I>}...};
}
const eng::OpTable& KeyFrames::Ops() const {
  static const eng::OpTable table = MakeTable(std::make_index_sequence<std::size(kOps)>());
  return table;
}

// What a kind has to look like, stated apart from the content so that a change to either one alone
// shows up as a failure.
struct Kind {
  const char* name;
  float health;
  const char* tag;
  std::set<std::string> ops;              // the operations its scripts offer to key frames
  std::vector<std::string_view> effects;  // its effect objects, relative to the animated one
};

// GoogleTest finds this through the argument's namespace and uses it to name the kind in its
// messages. Without it, a failure would print the struct as raw bytes.
void PrintTo(const Kind& k, std::ostream* os) {
  *os << k.name;
}

// The SmallAI kinds offer no operations and have no effect objects, so their clips may call
// nothing but AiHit.
const std::vector<Kind>& Kinds() {
  using namespace enemy_parts;
  static const std::vector<Kind> kinds = {
      {"hydra",
       300,
       "EnemyAi",
       {"flame1On", "flame1Off", "flame2On", "flame2Off", "flame3On", "flame3Off", "MainAttackOn",
        "MainAttackOff"},
       {kHydraFlame[0], kHydraFlame[1], kHydraFlame[2]}},
      {"Dragon",
       450,
       "EnemyAi",
       {"fireOn", "fireOff"},
       {kDragonFlame[0], kDragonFlame[1], kDragonFlame[2], kDragonFlame[3], kDragonFlame[4]}},
      {"Cockrich", 150, "EnemyAi", {"windon", "windoff"}, {kCockrichWind}},
      {"MecVarkaan",
       550,
       "EnemyAi",
       {"laserEffectOn", "laserEffectOff", "PunchEffectOn", "PunchEffectOff", "JumpEffectOn",
        "JumpEffectOff"},
       {kMecPunch, kMecJump, kMecLaser}},
      {"SmallRex", 30, "SmallAI", {}, {}},
      {"SpikeRex", 30, "SmallAI", {}, {}},
      {"RagdollRex", 30, "SmallAI", {}, {}},
  };
  return kinds;
}

class EnemyTemplates : public ::testing::TestWithParam<Kind> {
 protected:
  // Runs once before the suite's first test, so the kinds share one load. Each problem the loader
  // reports is a failure of its own, even when content came back.
  static void SetUpTestSuite() {
    std::vector<std::string> problems;
    content_ = ContentLoader::Load(ARENA_CONTENT_DIR, problems);
    for (const auto& p : problems) ADD_FAILURE() << p;
  }
  void SetUp() override {
    ASSERT_TRUE(content_);
    eng::Log::SetStderrEnabled(false);
    engine_.emplace();
    RegisterEnemyTemplates(*engine_, *content_);
    // glm's quaternion constructor takes w first, so this is no rotation.
    root_ = engine_->Instantiate(GetParam().name, glm::vec3(0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(root_, nullptr);
    // RagdollRex keeps its body and its ragdoll as two children of the root, so the animated
    // object is one level down. For the other kinds the root is the animated object itself.
    const bool ragdoll = std::string_view(GetParam().name) == "RagdollRex";
    body_ = ragdoll ? root_->FindChild(enemy_parts::kRagdollBody) : root_;
    ASSERT_NE(body_, nullptr);
    animator_ = body_->GetComponent<eng::Animator>();
    ASSERT_NE(animator_, nullptr);
    kind_ = content_->enemies.Find(GetParam().name);
    ASSERT_NE(kind_, nullptr);
  }
  void TearDown() override {
    // The engine is destroyed before stderr is turned on again, so anything it logs on its way out
    // stays quiet too.
    engine_.reset();
    eng::Log::SetStderrEnabled(true);
  }

  // Static, so it outlasts each engine_ whose templates were registered from it.
  static inline std::optional<Content> content_;
  std::optional<eng::Engine> engine_;
  eng::GameObject* root_ = nullptr;
  eng::GameObject* body_ = nullptr;  // carries the animator, the tag and the colliders
  eng::Animator* animator_ = nullptr;
  const EnemyKind* kind_ = nullptr;
};

TEST_P(EnemyTemplates, TreeHasTheBoundPartsWhereTheLevelLooksForThem) {
  const Kind& k = GetParam();
  EXPECT_EQ(kind_->startingHealth, k.health) << "a bar full at the script's divisor";
  EXPECT_EQ(body_->tag(), k.tag);
  EXPECT_NE(body_->GetComponent<eng::CharacterController>(), nullptr);

  auto* bar = body_->FindChild(enemy_parts::kHpBar);
  ASSERT_NE(bar, nullptr);
  auto* canvas = bar->GetComponent<eng::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->renderMode, eng::CanvasRenderMode::WorldSpace);
  EXPECT_NE(bar->GetComponent<lookAtCam>(), nullptr) << "the bar turns to the camera";
  auto* hpObject = body_->FindChild(enemy_parts::kHp);
  ASSERT_NE(hpObject, nullptr);
  auto* hp = hpObject->GetComponent<eng::Image>();
  ASSERT_NE(hp, nullptr);
  EXPECT_EQ(hp->type, eng::ImageType::Filled);
  EXPECT_EQ(hp->fillMethod, eng::FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(hp->fillAmount(), 1.0f);

  for (std::string_view path : k.effects) {
    auto* fx = body_->FindChild(path);
    ASSERT_NE(fx, nullptr) << path;
    EXPECT_FALSE(fx->activeSelf()) << path << " starts hidden";
    // The true takes in inactive objects, which matters because the effect has just been found
    // hidden.
    EXPECT_NE(fx->GetComponentInChildren<eng::ParticleSystem>(true), nullptr) << path;
  }

  auto* ai = body_->GetComponent<eng::NpcAi>();
  ASSERT_NE(ai, nullptr) << "the AI sits with the animator, where \"AiHit\" arrives";
  EXPECT_EQ(ai->startingHealth, k.health);
  // The sizes have to match before the loop, which uses one index for both lists.
  ASSERT_EQ(ai->attacks.size(), kind_->attacks.size());
  for (size_t i = 0; i < ai->attacks.size(); ++i) {
    EXPECT_EQ(ai->attacks[i].state, kind_->attacks[i].state);
    EXPECT_EQ(ai->attacks[i].damage, kind_->attacks[i].damage);
  }
  EXPECT_EQ(ai->moveSpeed, kind_->moveSpeed);

  // The two are different objects only for RagdollRex, where the layer has to be set on the body
  // as well as on the root.
  for (eng::GameObject* o : {root_, body_})
    EXPECT_EQ(o->layer(), content_->enemies.layer) << "the AI layer's draw distance applies";
  if (std::string_view(k.tag) == "SmallAI") {
    auto* rb = body_->GetComponent<eng::Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_TRUE(rb->isKinematic);
    ASSERT_NE(body_->GetComponent<eng::BoxCollider>(), nullptr);
    auto* fire = body_->FindChild(enemy_parts::kRexFire);
    ASSERT_NE(fire, nullptr);
    auto* burning = fire->GetComponent<eng::ParticleSystem>();
    ASSERT_NE(burning, nullptr);
    // One frame has to pass first, so that a particle system set to play from the start would have
    // begun by the time it is checked.
    engine_->Frame(kFrame);
    EXPECT_FALSE(burning->isPlaying()) << "burns only after a fire-breath hit";
  }
}

TEST_P(EnemyTemplates, ClipsMoveRealPartsAndCallOnlyTheScriptsOperations) {
  const Kind& k = GetParam();
  const auto& controller = animator_->controller();
  ASSERT_TRUE(controller);
  const auto* speed = controller->FindParameter(eng::Animator::StringToHash("Speed"));
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(speed->type, eng::AnimatorParameterType::Float);
  for (const char* state : {"Idle", "Walk", "Hit", "Death"})
    EXPECT_GE(controller->FindState(state), 0) << state;
  // The larger kinds need at least two attacks, the SmallAI kinds at least one.
  EXPECT_GE(kind_->attacks.size(), std::string_view(k.tag) == "EnemyAi" ? 2u : 1u);

  // Gathered over the clips of all states so that the check runs both ways: a clip may call only
  // what the kind offers, and each operation offered has to be called by some clip.
  std::set<std::string> used;
  for (const auto& state : controller->states()) {
    ASSERT_TRUE(state.clip) << state.name;
    // Track paths are relative to the animated object, and an empty path means that object itself.
    for (const auto& track : state.clip->tracks)
      EXPECT_NE(track.path.empty() ? body_ : body_->FindChild(track.path), nullptr)
          << state.clip->name << " moves a missing part " << track.path;
    for (const auto& e : state.clip->events()) {
      used.insert(e.op);
      EXPECT_TRUE(e.op == "AiHit" || k.ops.contains(e.op))
          << state.clip->name << " calls " << e.op << ", which " << k.name << " does not offer";
    }
  }
  for (const std::string& op : k.ops) EXPECT_TRUE(used.contains(op)) << op << " is never called";
  for (const EnemyAttack& a : kind_->attacks) EXPECT_EQ(a.hitTime, -1.0f) << a.state;
}

// Played through, every attack lands its blow once and hides each effect it showed.
TEST_P(EnemyTemplates, EachAttackLandsOnceAndLeavesNoEffectShowing) {
  // The recorder goes on the animator's own object, because that is where key frames arrive.
  auto& frames = body_->AddComponent<KeyFrames>();
  engine_->Frame(kFrame);
  for (const EnemyAttack& attack : kind_->attacks) {
    frames.calls.clear();
    animator_->CrossFade(attack.state, 0.1f);
    // The half second beyond the attack's length leaves room for the 0.1 s fade and for the return
    // to Idle that is checked next.
    for (float t = 0; t < attack.length + 0.5f; t += kFrame) engine_->Frame(kFrame);
    EXPECT_EQ(animator_->GetCurrentStateName(), "Idle") << attack.state << " returns to idle";
    std::map<std::string, int> shown;  // effect name -> on minus off
    int hits = 0;
    for (const std::string& c : frames.calls) {
      if (c == "AiHit") {
        ++hits;
        continue;
      }
      // Both spellings occur in kOps. Cutting two letters for on and three for off brings a pair
      // to the same key: "windon" and "windoff" both give "wind", while "fireOn" and "fireOff"
      // give "fire".
      const bool on = c.ends_with("On") || c.ends_with("on");
      const std::string effect = c.substr(0, c.size() - (on ? 2 : 3));
      shown[effect] += on ? 1 : -1;
      // Checked after each call and not just at the end, because an off that comes first gives -1
      // here, and a later on would bring the balance back to 0.
      EXPECT_GE(shown[effect], 0) << attack.state << ": " << c << " before its on";
    }
    EXPECT_EQ(hits, 1) << attack.state;
    for (const auto& [effect, balance] : shown)
      EXPECT_EQ(balance, 0) << attack.state << " leaves " << effect << " on";
  }
}

// The renderer batches by mesh: parts are shared meshes stretched into shape, so a crowd of
// enemies stays a handful of draw calls.
TEST_P(EnemyTemplates, DrawsFromAHandfulOfSharedMeshes) {
  std::vector<eng::MeshRenderer*> renderers;
  // Inactive objects are included, so parts that start hidden, such as the ragdoll's, count
  // towards the shared meshes too.
  root_->GetComponentsInChildren<eng::MeshRenderer>(renderers, true);
  std::set<const eng::Mesh*> meshes;
  // The attack markers are flat shapes of each attack's angle, not parts of the model.
  auto marker = [](const eng::GameObject& o) {
    // The walk starts at the parent, so a renderer is taken for a marker by the name of something
    // above it, not by its own.
    for (const eng::Transform* t = o.transform().parent(); t; t = t->parent())
      if (t->gameObject().name().starts_with("Telegraph")) return true;
    return false;
  };
  for (auto* r : renderers)
    if (!marker(r->gameObject())) meshes.insert(r->mesh.get());
  EXPECT_GT(renderers.size(), 30u) << "a model, not a box";
  EXPECT_LE(meshes.size(), 8u);
}

// With the AI tuned from data, the enemy walks up to a target and its blows land on it.
TEST_P(EnemyTemplates, ChasesATargetAndLandsItsBlows) {
  eng::GameObject::Create("Ground").AddComponent<eng::PlaneCollider>();
  auto& target = eng::GameObject::Create("Player");
  // Six units beyond the reach of the first attack, so that the enemy has to walk before it can
  // strike.
  target.transform().SetPosition(glm::vec3(0, 0, kind_->attacks[0].range + 6.0f));
  auto* ai = body_->GetComponent<eng::NpcAi>();
  ai->target = &target;
  int hits = 0, damage = 0;
  ai->onTargetHit.AddListener([&](int amount) {
    ++hits;
    damage += amount;
  });
  bool walked = false;
  // Stops after 1200 frames, which is 20 s of game time, so an enemy that never lands a blow fails
  // the checks below and does not hang the test.
  for (int f = 0; f < 20 * 60 && hits < 2; ++f) {
    engine_->Frame(kFrame);
    // Latched, because the enemy may have left Walk again by the time its blows land.
    walked = walked || animator_->IsInState("Walk");
  }
  EXPECT_TRUE(walked);
  EXPECT_GE(hits, 2);
  EXPECT_GT(damage, 0);
}

// Every attack of every kind warns before it lands: its wind-up names the moment of the hit at
// least 0.4 s ahead, and until then the attack's ground marker shows and its parts glow.
TEST_P(EnemyTemplates, EveryAttackIsTelegraphedAtLeastFourTenthsOfASecondAhead) {
  eng::GameObject::Create("Ground").AddComponent<eng::PlaneCollider>();
  auto& target = eng::GameObject::Create("Player");
  target.transform().SetPosition(glm::vec3(0, 0, 4.0f));
  auto* ai = body_->GetComponent<eng::NpcAi>();
  auto* telegraph = body_->GetComponent<AttackTelegraph>();
  ASSERT_NE(telegraph, nullptr);
  ASSERT_EQ(telegraph->cues.size(), kind_->attacks.size());
  // Close enough for every attack's blow, so each one in turn lands.
  for (eng::AiAttack& a : ai->attacks) a.range = std::min(a.range, 4.5f);
  ai->target = &target;
  struct WindUp {
    size_t attack;
    double at, hitAt;
  };
  std::vector<WindUp> windUps;
  ai->onWindUp.AddListener([&](size_t attack, double hitAt) {
    // Game time, the same clock as hitAt, so the two can be subtracted and compared.
    windUps.push_back({attack, eng::Time::time(), hitAt});
  });
  std::set<size_t> landed;
  ai->onTargetHit.AddListener([&](int) {
    // Keeps back() from being called on an empty list. The ASSERT leaves only this listener, so
    // the frames go on after the failure.
    ASSERT_FALSE(windUps.empty()) << "a hit with no wind-up";
    // A blow is matched with the latest wind-up, and the check on attackIndex confirms that both
    // belong to the same attack.
    const WindUp& w = windUps.back();
    EXPECT_EQ(w.attack, ai->attackIndex());
    const double now = eng::Time::time();
    // Game time moves in whole frames of about 0.017 s, so a blow seldom falls exactly on the
    // announced moment. One and a half frames, 0.025 s, is the slack allowed.
    EXPECT_NEAR(now, w.hitAt, 1.5 * kFrame) << kind_->attacks[w.attack].state;
    EXPECT_GE(now - w.at, 0.4) << kind_->attacks[w.attack].state;
    landed.insert(w.attack);
  });
  int shownFrames = 0, glowFrames = 0, cueFrames = 0;
  // Runs until each attack has landed at least once, with a limit of 3600 frames, or 60 s of game
  // time.
  for (int f = 0; f < 60 * 60 && landed.size() < kind_->attacks.size(); ++f) {
    engine_->Frame(kFrame);
    // Only frames from a wind-up until its announced hit are counted, because the marker need not
    // show after that. The empty test has to come before back() is used.
    if (!telegraph->showing() || windUps.empty() || eng::Time::time() >= windUps.back().hitAt)
      continue;
    ++cueFrames;
    // An attack's index also finds its cue, which is why the two sizes were asserted equal at the
    // start.
    const AttackTelegraph::Cue& cue = telegraph->cues[windUps.back().attack];
    if (cue.marker && cue.marker->activeInHierarchy()) ++shownFrames;
    if (!cue.glow.empty() && cue.glow[0] && cue.glow[0]->material == eng::MaterialKind::Emissive)
      ++glowFrames;
  }
  EXPECT_EQ(landed.size(), kind_->attacks.size()) << "every attack landed";
  // Without this, the two equalities below would also hold if no wind-up had ever been seen, 0
  // against 0.
  EXPECT_GT(cueFrames, 0);
  EXPECT_EQ(shownFrames, cueFrames) << "the marker shows through every wind-up";
  EXPECT_EQ(glowFrames, cueFrames) << "the attacking part glows through every wind-up";
  for (const AttackTelegraph::Cue& cue : telegraph->cues) EXPECT_FALSE(cue.glow.empty());
}

// Counts what enters a trigger, as a hit volume's contact handler would see it.
class Entries final : public eng::Behaviour {
  ENG_COMPONENT(Entries)
 public:
  // Counts each enter call without looking at the collider, so two colliders of one enemy would
  // show up as two.
  void OnTriggerEnter(eng::Collider&) override { ++count; }
  int count = 0;
};
ENG_NO_OPS(Entries)

TEST_P(EnemyTemplates, AHitVolumeMeetsTheEnemyOnce) {
  // A volume switched on around the enemy, as the punch is at its key frame.
  auto& volume = eng::GameObject::Create("Volume");
  // One unit above the enemy's origin, with a radius of 2, so the volume starts out overlapping
  // the body.
  volume.transform().SetPosition(body_->transform().position() + glm::vec3(0, 1.0f, 0));
  auto& sphere = volume.AddComponent<eng::SphereCollider>();
  sphere.isTrigger = true;
  sphere.radius = 2.0f;
  auto& entries = volume.AddComponent<Entries>();
  // More than one frame, so that an entry reported again while the overlap lasts would be counted
  // as well.
  for (int f = 0; f < 3; ++f) engine_->Frame(kFrame);
  EXPECT_EQ(entries.count, 1) << "capsule and box would make every hit land twice";
  // Launched (the jump attack switches the body to physics): still one object, one entry.
  sphere.SetEnabled(false);
  // Kinds without a rigid body skip this and simply go through the second entry unchanged.
  if (auto* body = body_->GetComponent<eng::Rigidbody>()) body->isKinematic = false;
  // A frame with the sphere off lets the contact end, so that switching it on counts as a new
  // entry. One more entry makes 2; a second collider joining in would make 3.
  engine_->Frame(kFrame);
  sphere.SetEnabled(true);
  for (int f = 0; f < 2; ++f) engine_->Frame(kFrame);
  EXPECT_EQ(entries.count, 2);
}

// The kind's name becomes the end of the test's name, where GoogleTest allows no spaces or
// punctuation, and the same name finds the template and the content entry.
INSTANTIATE_TEST_SUITE_P(Kinds, EnemyTemplates, ::testing::ValuesIn(Kinds()),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers what the tests for all kinds leave out: the ragdoll that takes the body's place, how it
// hangs together and how it falls.
TEST(RagdollRex, BodyThenRagdollOfJointedRigidBodies) {
  std::vector<std::string> problems;
  auto content = ContentLoader::Load(ARENA_CONTENT_DIR, problems);
  ASSERT_TRUE(content);
  eng::Log::SetStderrEnabled(false);
  {
    // The inner block destroys the engine before stderr is turned on again at the end.
    eng::Engine engine;
    RegisterEnemyTemplates(engine, *content);
    auto* root = engine.Instantiate("RagdollRex", glm::vec3(0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(root, nullptr);
    // The order of the children matters below, where they are fetched by index: the body first,
    // then the ragdoll.
    ASSERT_EQ(root->transform().childCount(), 2);
    auto& body = root->transform().GetChild(0).gameObject();
    auto& ragdoll = root->transform().GetChild(1).gameObject();
    EXPECT_EQ(body.name(), "Body");
    EXPECT_NE(body.GetComponent<eng::Animator>(), nullptr);
    EXPECT_TRUE(body.activeSelf());
    EXPECT_EQ(ragdoll.name(), "Ragdoll");
    EXPECT_FALSE(ragdoll.activeSelf()) << "shown only in the body's place at the death";
    EXPECT_EQ(body.GetComponent<eng::NpcAi>()->ragdoll.Get(), &ragdoll);
    std::vector<eng::Rigidbody*> parts;
    ragdoll.GetComponentsInChildren<eng::Rigidbody>(parts, true);
    EXPECT_GE(parts.size(), 3u);
    std::vector<eng::CharacterJoint*> joints;
    ragdoll.GetComponentsInChildren<eng::CharacterJoint>(joints, true);
    // The hips are the part that hangs on nothing, so there is one joint fewer than there are
    // bodies: three parts would need two joints.
    EXPECT_EQ(joints.size(), parts.size() - 1) << "every part hangs on the hips";
    for (auto* joint : joints) EXPECT_NE(joint->connectedBody.Get(), nullptr);

    // Shown on the ground, it falls in a heap that holds together.
    eng::GameObject::Create("Ground").AddComponent<eng::PlaneCollider>();
    // The swap is made by hand here, so the fall can be tested without killing the enemy first.
    body.SetActive(false);
    ragdoll.SetActive(true);
    // 180 frames give the heap 3 s to fall before it is measured.
    for (int f = 0; f < 180; ++f) engine.Frame(kFrame);
    const glm::vec3 hips = ragdoll.FindChild("Hips")->transform().position();
    for (auto* joint : joints) {
      EXPECT_TRUE(joint->isJoined()) << joint->gameObject().name();
      EXPECT_LT(glm::distance(joint->transform().position(), hips), 2.0f)
          << joint->gameObject().name();
    }
    EXPECT_LT(hips.y, 0.9f) << "it fell";
    EXPECT_GT(hips.y, 0.0f) << "on the ground, not through it";
    for (auto* part : parts) {
      EXPECT_FALSE(part->isKinematic) << part->gameObject().name();
      EXPECT_NE(part->gameObject().GetComponent<eng::Collider>(), nullptr)
          << part->gameObject().name();
    }
  }
  eng::Log::SetStderrEnabled(true);
}

}  // namespace
