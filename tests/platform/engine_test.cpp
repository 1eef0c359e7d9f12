// Frame order, lifecycle, handles, destruction, timers, routines and scene loads of the engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Time.h"

namespace {

// Steps an engine by hand in frames of 1/60 s and checks what it calls and when. Recorder
// components append "name:Hook" to one shared list, which the fixture empties before a test and
// which the tests compare whole or search for relative order. Counters on the component show how
// far timers, messages and routines have got. The scene tests build on the same fixture with two
// registered scenes, and look at what survives a load and what wakes after it.
constexpr float kDt = 1.0f / 60;

// One list for the whole process, so hooks of different objects appear in their true relative
// order. Entries stay until something clears them.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Records every hook it sees as "name:Hook".
class Recorder : public eng::Behaviour {
  // The macro declares Ops(), which is why the class needs the definition that follows it.
  ENG_COMPONENT(Recorder)
 public:
  explicit Recorder(std::string id = "r") : id_(std::move(id)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    Note("Update");
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Ping() { ++pings; }
  int Add(int a, int b) { return a + b; }

  // The count tells where the routine stands: 1 before the first wait, 2 after half a second of
  // game time, 3 one frame later.
  eng::Routine Steps() {
    ++steps;
    co_await eng::WaitSeconds(0.5f);
    ++steps;
    co_await eng::NextFrame();
    ++steps;
  }
  // Has no end of its own, so ticks stops rising only when the scheduler drops the routine.
  eng::Routine Forever() {
    for (;;) {
      ++ticks;
      co_await eng::NextFrame();
    }
  }

  int updates = 0;
  int pings = 0;
  int steps = 0;
  int ticks = 0;

 private:
  void Note(const char* hook) { Calls().push_back(id_ + ":" + hook); }
  std::string id_;
};

// Invoke, SendMessage and Call find methods by the text names given here. A method left out of the
// table cannot be reached by name.
const eng::OpTable& Recorder::Ops() const {
  static const eng::OpTable t{eng::Op<&Recorder::Ping>("Ping"), eng::Op<&Recorder::Add>("Add")};
  return t;
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Calls().clear();
    eng::Log::SetStderrEnabled(false);
  }
  void TearDown() override { eng::Log::SetStderrEnabled(true); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }
  // Fresh for each test, as gtest builds a new fixture every time. GameObject::Create is static
  // and is not told which engine to use, so this one must exist first.
  eng::Engine engine;
};

TEST_F(EngineTest, LifecycleRunsInDocumentedOrder) {
  auto& o = eng::GameObject::Create("A");
  o.AddComponent<Recorder>("a");
  // Awake and OnEnable run inside AddComponent; Start waits for the first frame.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  Frames(1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update",
                                               "a:LateUpdate"}));
  Calls().clear();
  o.SetActive(false);
  o.SetActive(true);
  eng::Destroy(o);
  // Switching the object off and on calls its hooks at once, while Destroy has added nothing yet.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a:OnDisable", "a:OnEnable"}));
  Frames(1);
  // The doomed object still gets a full frame before it goes. Start is absent because it does not
  // run again after the object is switched back on.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a:OnDisable", "a:OnEnable", "a:Update",
                                               "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(EngineTest, BuilderSetsFieldsBeforeAwakeAndUpdatesRunInCreationOrder) {
  engine.RegisterTemplate("Pair", [] {
    auto& root = eng::GameObject::Create("Pair");
    root.AddComponent<Recorder>("first");
    auto& child = eng::GameObject::Create("Child", &root);
    child.AddComponent<Recorder>("second");
    EXPECT_TRUE(Calls().empty()) << "Awake must wait for the builder to finish";
    // A plain "return root" would make the lambda return a GameObject by value; std::ref passes on
    // the object itself.
    return std::ref(root);
  });
  // glm takes w first, so this quaternion is no rotation.
  auto* pair = engine.Instantiate("Pair", {1, 2, 3}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(pair->transform().position(), glm::vec3(1, 2, 3));
  // Each component gets Awake and OnEnable as a pair before the next one wakes, whereas within a
  // frame each phase below finishes for both components before the next phase begins.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"first:Awake", "first:OnEnable", "second:Awake",
                                               "second:OnEnable"}));
  Calls().clear();
  Frames(1);
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"first:Start", "second:Start", "first:Update",
                                      "second:Update", "first:LateUpdate", "second:LateUpdate"}));
}

TEST_F(EngineTest, InactiveObjectAwakesButDoesNotEnableOrUpdate) {
  auto& parent = eng::GameObject::Create("P");
  parent.SetActive(false);
  auto& child = eng::GameObject::Create("C", &parent);
  auto& r = child.AddComponent<Recorder>("c");
  Frames(2);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"c:Awake"}));
  // activeSelf is the object's own switch; activeInHierarchy also needs its parents to be active.
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  parent.SetActive(true);
  Frames(1);
  EXPECT_EQ(r.updates, 1);
  // Disabling the component alone is enough to stop its updates, though its object stays active.
  r.SetEnabled(false);
  Frames(1);
  EXPECT_EQ(r.updates, 1);
}

TEST_F(EngineTest, DestroyTakesEffectAtEndOfFrameAndHandlesReadAbsent) {
  auto& o = eng::GameObject::Create("Doomed");
  auto& child = eng::GameObject::Create("Kid", &o);
  auto& r = child.AddComponent<Recorder>();
  eng::Ref<eng::GameObject> ref(&o);
  eng::Ref<Recorder> rref(&r);
  eng::Destroy(o);
  EXPECT_TRUE(ref) << "still there until the end of the frame";
  EXPECT_TRUE(o.destroyPending());
  Frames(1);
  EXPECT_FALSE(ref);
  // Only the parent was destroyed, yet the child's component is gone too: destruction takes the
  // whole subtree.
  EXPECT_FALSE(rref);
  EXPECT_EQ(rref.Get(), nullptr);
  // A new object reusing the slot must not answer the old handle.
  auto& fresh = eng::GameObject::Create("Fresh");
  EXPECT_FALSE(ref);
  EXPECT_TRUE(eng::Ref<eng::GameObject>(&fresh));
}

// Unlinking sweeps each parent and scene once for the whole set: every other sibling and root
// stays, in order, and no destroyed behaviour runs again.
TEST_F(EngineTest, DestroyingManySiblingsAndRootsKeepsTheRestInOrder) {
  auto& list = eng::GameObject::Create("List");
  std::vector<eng::GameObject*> rows, roots;
  for (int i = 0; i < 200; ++i) {
    rows.push_back(&eng::GameObject::Create("Row" + std::to_string(i), &list));
    rows.back()->AddComponent<Recorder>("row" + std::to_string(i));
    roots.push_back(&eng::GameObject::Create("Root" + std::to_string(i)));
  }
  for (int i = 0; i < 200; ++i) {
    if (i % 3 != 0) eng::Destroy(*rows[static_cast<size_t>(i)]);
    if (i % 4 != 0) eng::Destroy(*roots[static_cast<size_t>(i)]);
  }
  // Destruction happens at the end of this frame, so doomed rows may still update in it. The list
  // is cleared afterwards and the next frame shows survivors alone.
  Frames(1);
  Calls().clear();
  Frames(1);
  std::vector<std::string> kept;
  for (int i = 0; i < list.transform().childCount(); ++i)
    kept.push_back(list.transform().GetChild(i).gameObject().name());
  std::vector<std::string> expected;
  for (int i = 0; i < 200; i += 3) expected.push_back("Row" + std::to_string(i));
  EXPECT_EQ(kept, expected);
  size_t rootsLeft = 0;
  for (eng::Scene* s : engine.LoadedScenes())
    for (eng::GameObject* r : s->roots()) rootsLeft += r->name().starts_with("Root") ? 1 : 0;
  // Roots 0, 4, ... 196 were spared, which makes 50. "List" is a root as well but does not match
  // the prefix.
  EXPECT_EQ(rootsLeft, 50u);
  int updates = 0;
  for (const std::string& call : Calls()) {
    if (!call.ends_with(":Update")) continue;
    ++updates;
    // For "row12:Update", substr(3) gives "12:Update" and stoi stops at the colon, giving 12.
    EXPECT_EQ(std::stoi(call.substr(3)) % 3, 0) << call << " after it was destroyed";
  }
  // Rows 0, 3, ... 198 were spared: 198 / 3 + 1 = 67.
  EXPECT_EQ(updates, 67);
  EXPECT_EQ(engine.ObjectCount(), 1u + 67u + 50u);
}

TEST_F(EngineTest, DestroyingAComponentLeavesItsObject) {
  auto& o = eng::GameObject::Create("O");
  auto& r = o.AddComponent<Recorder>();
  eng::Ref<Recorder> ref(&r);
  Frames(1);
  eng::Destroy(r);
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
  // An object's transform is not counted among its components, so the list is empty here.
  EXPECT_EQ(o.components().size(), 0u);
}

TEST_F(EngineTest, TimerKeepsRunningWhileInactiveAndEndsWithItsComponent) {
  auto& o = eng::GameObject::Create("T");
  auto& r = o.AddComponent<Recorder>();
  r.Invoke("Ping", 1.0f);
  o.SetActive(false);
  // 59 frames come to about 0.983 s, short of the 1 s timer. Two more make about 1.017 s, far
  // enough past it that rounding in the summed steps cannot decide the result.
  Frames(59);
  EXPECT_EQ(r.pings, 0);
  Frames(2);
  EXPECT_EQ(r.pings, 1) << "a timer runs on while its object is inactive";

  auto& o2 = eng::GameObject::Create("T2");
  auto& r2 = o2.AddComponent<Recorder>();
  r2.Invoke("Ping", 0.5f);
  eng::Destroy(o2);
  // These 60 frames run past the 0.5 s timer, while o2 is freed at the end of the first. r2
  // dangles from then on, so its count cannot be read and the check is that nothing crashes.
  Frames(60);  // must not call into the freed component
  SUCCEED();
}

TEST_F(EngineTest, TimersFireInDueOrderAndFollowTimeScale) {
  auto& o = eng::GameObject::Create("T");
  auto& r = o.AddComponent<Recorder>();
  r.Invoke("Ping", 0.5f);
  eng::Time::SetTimeScale(0);
  Frames(120);
  EXPECT_EQ(r.pings, 0) << "game time is frozen";
  eng::Time::SetTimeScale(1);
  // 31 frames are about 0.517 s. The timer still needs its full half second, because the 120
  // frozen frames counted for nothing.
  Frames(31);
  EXPECT_EQ(r.pings, 1);
  r.InvokeRepeating("Ping", 0.1f, 0.1f);
  Frames(60);
  // One ping is already counted, so nine repeats are enough. One second at 0.1 s gives about ten,
  // and rounding may push the last one into the next frame.
  EXPECT_GE(r.pings, 10);
  r.CancelInvoke("Ping");
  int before = r.pings;
  // Half a second would have brought about five more pings had the timer survived.
  Frames(30);
  EXPECT_EQ(r.pings, before);
}

TEST_F(EngineTest, UnknownTimerNameWarnsWithObjectAndClass) {
  eng::LogCapture log;
  auto& o = eng::GameObject::Create("Named");
  // No frame runs in this test, so the warning has to come from Invoke itself and not from the
  // timer falling due.
  o.AddComponent<Recorder>().Invoke("NoSuchOp", 1);
  EXPECT_TRUE(log.Contains("Named"));
  EXPECT_TRUE(log.Contains("Recorder"));
  EXPECT_TRUE(log.Contains("NoSuchOp"));
}

TEST_F(EngineTest, RoutineWaitsOnGameTimeAndEveryWaitLastsAFrame) {
  auto& o = eng::GameObject::Create("R");
  auto& r = o.AddComponent<Recorder>();
  r.StartCoroutine(r.Steps());
  EXPECT_EQ(r.steps, 1) << "runs at once up to its first wait";
  // 29 frames are about 0.483 s; the 30th reaches the half second.
  Frames(29);
  EXPECT_EQ(r.steps, 1);
  Frames(1);
  EXPECT_EQ(r.steps, 2);
  // The routine is still held here because it is waiting for its next frame. Once it runs off its
  // end, the scheduler lets go of it.
  EXPECT_EQ(engine.scheduler().RoutineCount(), 1u);
  Frames(1);
  EXPECT_EQ(r.steps, 3);
  EXPECT_EQ(engine.scheduler().RoutineCount(), 0u);

  // A zero wait still lasts one frame.
  auto& r2 = eng::GameObject::Create("R2").AddComponent<Recorder>();
  // The component comes in as a parameter, not a capture. Captures live in the lambda object,
  // which is gone after this statement, while a coroutine keeps its parameters in its own frame
  // until it finishes.
  r2.StartCoroutine([](Recorder& self) -> eng::Routine {
    co_await eng::WaitSeconds(0);
    ++self.steps;
  }(r2));
  EXPECT_EQ(r2.steps, 0);
  Frames(1);
  EXPECT_EQ(r2.steps, 1);
}

TEST_F(EngineTest, RoutineStopsOnDeactivationAndIsNotResumed) {
  auto& parent = eng::GameObject::Create("P");
  auto& o = eng::GameObject::Create("R", &parent);
  auto& r = o.AddComponent<Recorder>();
  r.StartCoroutine(r.Forever());
  Frames(3);
  int ticks = r.ticks;
  parent.SetActive(false);  // the parent going inactive stops the child's routines too
  parent.SetActive(true);
  Frames(3);
  EXPECT_EQ(r.ticks, ticks);
  EXPECT_EQ(engine.scheduler().RoutineCount(), 0u);
  // Disabling the behaviour alone does not stop its routine.
  r.StartCoroutine(r.Forever());
  r.SetEnabled(false);
  Frames(2);
  // Starting the routine adds one tick at once, so only a count above ticks + 1 proves that it was
  // resumed after the behaviour was disabled.
  EXPECT_GT(r.ticks, ticks + 1);
}

TEST_F(EngineTest, NamedOperationsByMessage) {
  auto& o = eng::GameObject::Create("Msg");
  auto& a = o.AddComponent<Recorder>();
  auto& b = o.AddComponent<Recorder>();
  // The result is the number of components that took the message, here both Recorders on the
  // object.
  EXPECT_EQ(o.SendMessage("Ping"), 2);
  EXPECT_EQ(a.pings + b.pings, 2);
  eng::OpValue result;
  std::vector<eng::OpValue> args{2, 3.0f};
  EXPECT_TRUE(a.Call(eng::OpIdOf("Add"), args, &result));
  EXPECT_EQ(std::get<int>(result), 5) << "a whole float converts to an int parameter";
  eng::LogCapture log;
  // Text does not convert to an int parameter, so the call is refused with a log entry instead of
  // running.
  std::vector<eng::OpValue> bad{std::string("x"), 1};
  EXPECT_FALSE(a.Call(eng::OpIdOf("Add"), bad, &result));
  EXPECT_TRUE(log.Contains("does not take these arguments"));
}

TEST_F(EngineTest, PathsAndFindIncludeDuplicateNames) {
  engine.RegisterScene(0, "Splash", [](eng::SceneBuild&) {
    auto& canvas = eng::GameObject::Create("Canvas");
    eng::GameObject::Create("Button", &canvas);
    auto& second = eng::GameObject::Create("Button", &canvas);
    second.SetTag("Second");
    second.SetActive(false);
  });
  ASSERT_TRUE(engine.LoadSceneNow(0));
  // The index counts from zero among siblings of the same name, and the first is written without
  // one. The target is inactive, so Find must not skip inactive objects.
  auto* second = engine.Find("Splash/Canvas/Button[1]");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->tag(), "Second");
  EXPECT_EQ(second->Path(), "Splash/Canvas/Button[1]");
  EXPECT_EQ(engine.Find("Splash/Canvas/Button")->Path(), "Splash/Canvas/Button");
  EXPECT_EQ(engine.Find("Splash/Canvas/Nope"), nullptr);
  EXPECT_EQ(engine.Find("Other/Canvas"), nullptr);
}

class SceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine.RegisterScene(0, "Splash", [](eng::SceneBuild&) {
      auto& keep = eng::GameObject::Create("Keeper");
      keep.AddComponent<Recorder>("keeper");
      eng::DontDestroyOnLoad(keep);
      eng::GameObject::Create("Local").AddComponent<Recorder>("local");
    });
    engine.RegisterScene(1, "MainMenu", [](eng::SceneBuild& b) {
      eng::GameObject::Create("Menu").AddComponent<Recorder>("menu");
      // Each slice copies i, because it may run after the loop variable is gone.
      for (int i = 0; i < 3; ++i)
        b.Slice([i] { eng::GameObject::Create("Slice" + std::to_string(i)); });
    });
  }
};

TEST_F(SceneTest, LoadTakesEffectAtEndOfFrameAndKeepsPersistentObjects) {
  ASSERT_TRUE(engine.LoadSceneNow(0));
  Frames(1);
  Calls().clear();
  EXPECT_TRUE(engine.LoadScene("MainMenu"));
  EXPECT_EQ(engine.ActiveScene()->name(), "Splash") << "nothing changes before the frame ends";
  Frames(1);
  EXPECT_EQ(engine.ActiveScene()->name(), "MainMenu");
  EXPECT_EQ(engine.Find("Splash/Local"), nullptr);
  EXPECT_NE(engine.Find("DontDestroyOnLoad/Keeper"), nullptr);
  // Slice2 comes from the last slice, so a plain load runs them all within the one frame.
  EXPECT_NE(engine.Find("MainMenu/Slice2"), nullptr);
  // The old scene's objects are gone before the new ones wake; Start waits for the next frame.
  auto local = std::find(Calls().begin(), Calls().end(), "local:OnDestroy");
  auto menu = std::find(Calls().begin(), Calls().end(), "menu:Awake");
  // Both must be found first: a missing entry would be end(), and the order check below would then
  // mean nothing.
  ASSERT_NE(local, Calls().end());
  ASSERT_NE(menu, Calls().end());
  EXPECT_LT(local, menu);
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "menu:Start"), 0);
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "keeper:OnDestroy"), 0);
}

// Loads the main menu from its Awake, as a splash screen that has nothing to ask does.
class MovesOn : public eng::Behaviour {
  ENG_COMPONENT(MovesOn)
 public:
  // Asks for the next scene while the load of its own is still waking objects, so the request must
  // outlast the load in progress.
  void Awake() override { eng::Engine::Get().LoadScene("MainMenu"); }
};
const eng::OpTable& MovesOn::Ops() const {
  static const eng::OpTable t;
  return t;
}

TEST_F(SceneTest, ASceneThatLoadsTheNextFromAwakeGetsThere) {
  engine.RegisterScene(
      2, "Gate", [](eng::SceneBuild&) { eng::GameObject::Create("Gate").AddComponent<MovesOn>(); });
  ASSERT_TRUE(engine.LoadSceneNow(2));
  EXPECT_EQ(engine.ActiveScene()->name(), "Gate");
  Frames(1);
  EXPECT_EQ(engine.ActiveScene()->name(), "MainMenu");
}

TEST_F(SceneTest, UnknownSceneIsAnErrorAndChangesNothing) {
  ASSERT_TRUE(engine.LoadSceneNow(0));
  eng::LogCapture log;
  EXPECT_FALSE(engine.LoadScene("Nowhere"));
  // Scenes 0 and 1 are the ones registered here, so 7 names none. The three failed requests log
  // one error each, by name, by index and async alike.
  EXPECT_FALSE(engine.LoadScene(7));
  EXPECT_EQ(engine.LoadSceneAsync("Nowhere"), nullptr);
  Frames(1);
  EXPECT_EQ(engine.ActiveScene()->name(), "Splash");
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 3);
}

TEST_F(SceneTest, AsyncLoadReportsProgressOverSeveralFrames) {
  ASSERT_TRUE(engine.LoadSceneNow(0));
  auto load = engine.LoadSceneAsync(1);
  ASSERT_NE(load, nullptr);
  std::vector<float> progress;
  // The limit of ten frames makes a stalled load fail the assertion below instead of looping
  // forever.
  for (int i = 0; i < 10 && !load->isDone; ++i) {
    Frames(1);
    progress.push_back(load->progress);
  }
  ASSERT_TRUE(load->isDone);
  EXPECT_GE(progress.size(), 4u) << "the builder and its three slices take a frame each";
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_LT(progress.front(), 0.9f);
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  EXPECT_EQ(engine.ActiveScene()->name(), "MainMenu");
  EXPECT_NE(engine.Find("MainMenu/Slice0"), nullptr);
  // Nothing of the new scene ran before it became active.
  auto menuAwake = std::find(Calls().begin(), Calls().end(), "menu:Awake");
  auto localDestroy = std::find(Calls().begin(), Calls().end(), "local:OnDestroy");
  EXPECT_LT(localDestroy, menuAwake);
}

}  // namespace
