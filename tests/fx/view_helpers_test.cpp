// The view and effect helpers on a headless engine: draw distances per layer at low quality,
// camera-facing displays that stay upright, numbered screenshots that skip taken names, and
// tweened effects with and without their sound.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "fx/DistanceDrawByLayer.h"
#include "fx/ItweeEffectGenerator.h"
#include "fx/TakeScreenshot.h"
#include "fx/lookAtCam.h"
#include "platform/Engine.h"
#include "platform/EngineEvents.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/none/NullAudioBackend.h"
#include "platform/capture/FrameSource.h"
#include "platform/capture/ScreenCapture.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/EventSystem.h"

namespace {

// Steps a real engine by hand in frames of 1/60 s, so a test can count the frames after which a
// helper's effect has to show. A base fixture owns the engine and silences stderr logging, and the
// fixtures derived from it add the modules and the event listener their component needs. A test
// creates objects, sets fields before the first frame, in which components start, then advances
// frames and reads back transforms, files or recorded events. Some of the state involved is static
// (draw distances, key state, the capture folder and source), so the teardown steps matter as much
// as the setup.
constexpr float kDt = 1.0f / 60;

class ViewHelpers : public ::testing::Test {
 protected:
  void SetUp() override { eng::Log::SetStderrEnabled(false); }
  void TearDown() override {
    eng::Log::SetStderrEnabled(true);
    // The distance is a static that outlives the engine, so a value set by one test would
    // otherwise carry over into the next one in the same process.
    DistanceDrawByLayer::roomPropsLayer = 150.0f;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }
  eng::Camera& MakeCamera(glm::vec3 at) {
    // Create takes no engine argument: it relies on the one the fixture has already constructed as
    // a member.
    auto& o = eng::GameObject::Create("Main Camera");
    o.SetTag("MainCamera");
    o.transform().localPosition = at;
    return o.AddComponent<eng::Camera>();
  }

  eng::Engine engine;
};

TEST_F(ViewHelpers, LowQualityDrawsPropsTo100AndEveryOtherLayerToTheFarPlane) {
  eng::Camera& camera = MakeCamera({0, 0, 0});
  eng::GameObject::Create("Draw distances").AddComponent<DistanceDrawByLayer>();
  // Set after the component exists but before any frame has run, so the component has to read the
  // static while frames run and not when it is added.
  DistanceDrawByLayer::roomPropsLayer = DistanceDrawByLayer::ForQuality(0);
  Frames(1);
  for (int layer = 0; layer < 32; ++layer) {
    // Layer 10 expects 100, the AI layer 50, and a layer such as 0 or 5 the camera's own far
    // plane.
    const float expected = layer == DistanceDrawByLayer::kRoomPropsLayer ? 100.0f
                           : layer == DistanceDrawByLayer::kAiLayer      ? 50.0f
                                                                         : camera.farClipPlane;
    EXPECT_EQ(camera.CullDistance(layer), expected) << "layer " << layer;
  }
  // The renderer skips an object whose centre is farther than its layer's distance.
  EXPECT_LT(90.0f, camera.CullDistance(10)) << "a prop 90 units away is drawn";
  EXPECT_GT(120.0f, camera.CullDistance(10)) << "a prop 120 units away is not";
  // This also needs the camera's default far plane to lie beyond 900, as layer 0 has no distance
  // of its own.
  EXPECT_LT(900.0f, camera.CullDistance(0)) << "the ground far off is drawn";

  // A change of the statics shows on the next frame, and something else's edit of the table
  // does not outlive a frame.
  DistanceDrawByLayer::roomPropsLayer = DistanceDrawByLayer::ForQuality(2);
  // Layer 5 is one the component has no special distance for. Getting the far plane back after a
  // single frame shows that such entries are rewritten too, not just the two special ones.
  camera.layerCullDistances[5] = 20.0f;
  Frames(1);
  EXPECT_EQ(camera.CullDistance(10), 300.0f);
  EXPECT_EQ(camera.CullDistance(5), camera.farClipPlane);
}

// Display positions around a camera at (0, 10, 0).
const glm::vec3 kDisplays[] = {
    {5, 0, 5},        // well below the camera
    {0, 40, -8},      // far above it
    {3, 10, 6},       // level with it
    {-0.5f, -40, 0},  // nearly under it
};

TEST_F(ViewHelpers, LookAtCamTurnsOnlyAboutTheVerticalAxisAndFacesAwayFromTheCamera) {
  const glm::vec3 camera{0, 10, 0};
  MakeCamera(camera);
  std::vector<eng::GameObject*> displays;
  for (const glm::vec3& at : kDisplays) {
    displays.push_back(&eng::GameObject::Create("HealthBar"));
    displays.back()->transform().localPosition = at;
    // The tilts of 10 and 30 degrees have to vanish. Code that changed only the heading and kept
    // the rest would fail the upright check below.
    displays.back()->transform().SetEulerAngles({10, 20, 30});  // tilted before it starts
    displays.back()->AddComponent<lookAtCam>();
  }
  // Straight under the camera there is no way to face: the display keeps its rotation.
  auto& under = eng::GameObject::Create("Under");
  // The object stays at the origin with the camera at (0, 10, 0), so the offset (0, -10, 0) has
  // zero length once y is dropped and cannot be normalised.
  under.transform().SetEulerAngles({0, 30, 0});
  under.AddComponent<lookAtCam>();
  Frames(2);
  for (size_t i = 0; i < displays.size(); ++i) {
    const eng::Transform& t = displays[i]->transform();
    EXPECT_NEAR(glm::distance(t.up(), {0, 1, 0}), 0, 1e-5f) << "upright, case " << i;
    glm::vec3 away = kDisplays[i] - camera;
    // Flattening the offset leaves only the heading. For the first display (5, 0, 5) - (0, 10, 0)
    // is (5, -10, 5), which becomes (5, 0, 5) and normalises to about (0.71, 0, 0.71).
    away.y = 0;
    EXPECT_NEAR(glm::distance(t.forward(), glm::normalize(away)), 0, 1e-5f) << "case " << i;
  }
  EXPECT_NEAR(under.transform().eulerAngles().y, 30, 1e-3f);
  EXPECT_NEAR(glm::distance(under.transform().up(), {0, 1, 0}), 0, 1e-5f);
}

// Stands in for the renderer: a 2 x 2 frame, presented in every render phase as the renderer
// does, which then writes the captures asked for during the frame.
class FakeFrame : public eng::FrameSource {
 public:
  // The hook captures nothing and talks only to the static ScreenCapture, so attaching is not
  // enough: the pixels come from whatever SetSource was given, and a test needs both calls.
  void Attach(eng::Engine& engine) {
    engine.AddPhaseHook(eng::Phase::Render, [](float) {
      if (eng::ScreenCapture::FramesWanted()) eng::ScreenCapture::FramePresented();
    });
  }
  bool ReadLastFrame(std::vector<uint8_t>& rgba, int& width, int& height) override {
    // 2 x 2 pixels of 4 bytes each make the 16 bytes; the size reported below has to agree with
    // that.
    rgba.assign(16, 200);
    width = height = 2;
    return true;
  }
};

class ScreenshotListener : public eng::EngineListener {
 public:
  // The path arrives as a view, so it is copied into a string that stays valid after the call.
  void OnScreenshot(std::string_view file) override { files.emplace_back(file); }
  std::vector<std::string> files;
};

class Screenshots : public ViewHelpers {
 protected:
  void SetUp() override {
    ViewHelpers::SetUp();
    engine.AddModule(std::make_unique<eng::EventSystem>());  // applies the key state each frame
    // The process id keeps test processes that run at the same time out of each other's folder,
    // where stray files would shift the expected numbers.
    folder = std::filesystem::temp_directory_path() / ("fx-shots-" + std::to_string(getpid())) /
             "screenshots";
    std::filesystem::create_directories(folder);
    eng::ScreenCapture::SetFolder(folder);
    eng::EngineEvents::AddListener(&listener);
    eng::GameObject::Create("Screenshots").AddComponent<TakeScreenshot>();
  }
  void TearDown() override {
    eng::EngineEvents::RemoveListener(&listener);
    // ScreenCapture holds a plain pointer to the frame member, so it is cleared before the fixture
    // is destroyed.
    eng::ScreenCapture::SetSource(nullptr);
    // The parent is the folder named after the process, so nothing of it stays behind in the
    // temporary directory.
    std::filesystem::remove_all(folder.parent_path());
    ViewHelpers::TearDown();
  }
  // Takes two frames: one with the key down and one with it up. Without the second, a following
  // call would look like the same key still held and not like a new press.
  void PressReturn() {
    eng::Input::SetKey("Return", true);
    Frames(1);
    eng::Input::SetKey("Return", false);
    Frames(1);
  }

  std::filesystem::path folder;
  ScreenshotListener listener;
  FakeFrame frame;
};

TEST_F(Screenshots, ReturnWritesTheNextFreeNumber) {
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // first frame. Its five bytes are what the size check further down looks for.
  std::ofstream(folder / "screenshot1.png") << "taken";
  std::ofstream(folder / "screenshot2.png") << "taken";
  eng::ScreenCapture::SetSource(&frame);
  frame.Attach(engine);
  Frames(3);
  EXPECT_TRUE(listener.files.empty()) << "nothing without the key";
  PressReturn();
  ASSERT_EQ(listener.files.size(), 1u);
  EXPECT_EQ(std::filesystem::path(listener.files[0]), folder / "screenshot3.png");
  EXPECT_GT(std::filesystem::file_size(folder / "screenshot3.png"), 0u);
  EXPECT_EQ(std::filesystem::file_size(folder / "screenshot1.png"), 5u) << "not overwritten";

  eng::Input::SetKey("Return", true);
  Frames(5);  // held down: one screenshot, on the frame it went down
  eng::Input::SetKey("Return", false);
  Frames(1);
  ASSERT_EQ(listener.files.size(), 2u);
  EXPECT_EQ(std::filesystem::path(listener.files[1]), folder / "screenshot4.png");
}

TEST_F(Screenshots, HeadlessRunWarnsOnceAndWritesNothing) {
  // Created before the first press so that the single expected warning is captured. No frame
  // source is set in this test, which is what makes the run headless.
  eng::LogCapture log;
  PressReturn();
  PressReturn();
  EXPECT_TRUE(listener.files.empty());
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("TakeScreenshot on 'Screenshots'"));
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

class SoundListener : public eng::EngineListener {
 public:
  void OnSound(std::string_view source, std::string_view op, std::string_view, bool,
               float) override {
    // Joins source and operation into one entry such as "Prop1 play", which the tests search for
    // by object name.
    plays.emplace_back(std::string(source) + " " + std::string(op));
  }
  std::vector<std::string> plays;
};

class Effects : public ViewHelpers {
 protected:
  Effects() {
    engine.AddModule(std::make_unique<eng::NullAudioBackend>());
    engine.AddModule(std::make_unique<eng::TweenService>());
    eng::EngineEvents::AddListener(&sounds);
  }
  // Runs before the sounds member is destroyed, so the engine events never hold a pointer to a
  // dead listener.
  ~Effects() override { eng::EngineEvents::RemoveListener(&sounds); }
  // A prop with the effect and a sound of its own, not started yet.
  ItweeEffectGenerator& MakeProp(const char* name) {
    auto& o = eng::GameObject::Create(name);
    auto& source = o.AddComponent<eng::AudioSource>();
    source.clip = std::make_shared<eng::AudioClip>("Whoosh", "whoosh.wav", 2.0f);
    // The label is what the listener receives as the source, so it has to match the object's name
    // for the lookups to work.
    source.label = name;
    auto& fx = o.AddComponent<ItweeEffectGenerator>();
    // Together with the delay this gives 15 frames of waiting and 30 of motion, 45 in all; the
    // frame counts in the tests follow from these two values.
    fx.time = 0.5f;
    fx.delay = 0.25f;
    fx.easeType = eng::Ease::Linear;
    fx.movePosition = {0, 3, 0};
    return fx;
  }

  SoundListener sounds;
};

struct SlotCase {
  MotionEffect first;
  MotionEffect second;
  // Whether the prop's sound is expected; the motion is expected in each row.
  bool sound;
};

const SlotCase kSlots[] = {
    {MotionEffect::None, MotionEffect::MoveTo, false},
    {MotionEffect::MoveTo, MotionEffect::None, true},
    {MotionEffect::MoveTo, MotionEffect::MoveTo, true},
};

TEST_F(Effects, TheSoundFollowsTheDelayOnlyWhenTheFirstSlotNamesAnEffect) {
  std::vector<ItweeEffectGenerator*> props;
  for (const SlotCase& c : kSlots) {
    // The name uses the size before the push, so Prop0 belongs to the first row and the index
    // links props and kSlots later on.
    props.push_back(&MakeProp(("Prop" + std::to_string(props.size())).c_str()));
    props.back()->effectType1 = c.first;
    props.back()->effectType2 = c.second;
  }
  Frames(1);  // Start
  EXPECT_TRUE(sounds.plays.empty()) << "the sound waits for the delay";
  Frames(10);
  for (auto* p : props)
    EXPECT_EQ(p->transform().position(), glm::vec3(0)) << p->gameObject().name() << " waits too";
  // 11 frames have passed, about 0.18 s of the 0.25 s delay. Five more make 16, about 0.27 s, just
  // past it.
  Frames(5);
  for (size_t i = 0; i < props.size(); ++i) {
    const std::string name = props[i]->gameObject().name();
    const bool played =
        std::find(sounds.plays.begin(), sounds.plays.end(), name + " play") != sounds.plays.end();
    EXPECT_EQ(played, kSlots[i].sound) << name;
  }
  // Brings the total to 46 frames, about 0.77 s, beyond the 0.75 s that delay and motion take
  // together.
  Frames(30);
  for (auto* p : props)
    EXPECT_NEAR(glm::distance(p->transform().position(), {0, 3, 0}), 0, 1e-5f)
        << p->gameObject().name() << " moved";
  // Two of the three rows have a first effect, and the row with both slots filled still plays its
  // sound just once.
  EXPECT_EQ(sounds.plays.size(), 2u);
}

TEST_F(Effects, AllThreeKindsOnAnotherTargetWithSharedSettings) {
  auto& fx = MakeProp("Spinner");
  auto& other = eng::GameObject::Create("Crystal");
  // Starts at z = 5 and is expected at (0, 3, 0), so movePosition is a destination and not an
  // offset.
  other.transform().localPosition = {0, 0, 5};
  fx.target = &other;
  fx.effectType1 = MotionEffect::RotateTo;
  fx.effectType2 = MotionEffect::ScaleTo;
  fx.effectType3 = MotionEffect::MoveTo;
  fx.angle = "y";
  fx.angleRotaion = 90;
  fx.scaleVector = {2, 2, 2};
  fx.delay = 0;
  // With a time of 0.5 s the first 30 frames run out to scale 2 and the next 30 back to 1. The
  // loop type, time and easing are set once and serve all three slots.
  fx.looptype = eng::LoopType::PingPong;
  Frames(30);  // the tweens advance in the frame that starts them too
  EXPECT_NEAR(other.transform().eulerAngles().y, 90, 1e-3f);
  EXPECT_NEAR(other.transform().localScale.x, 2, 1e-4f);
  EXPECT_NEAR(glm::distance(other.transform().position(), {0, 3, 0}), 0, 1e-4f);
  EXPECT_EQ(fx.transform().position(), glm::vec3(0)) << "its own object stays";
  Frames(30);
  EXPECT_NEAR(other.transform().localScale.x, 1, 1e-4f) << "and back";
  EXPECT_EQ(sounds.plays.size(), 1u) << "no delay: the sound plays with the start";
}

TEST_F(Effects, AnUnknownAxisSkipsOnlyTheRotation) {
  eng::LogCapture log;
  auto& fx = MakeProp("Odd");
  fx.effectType1 = MotionEffect::RotateTo;
  fx.effectType2 = MotionEffect::MoveTo;
  fx.angle = "sideways";
  fx.angleRotaion = 90;
  // One frame to start, then the 45 of delay and motion, so the move in the second slot has
  // finished despite the rejected first slot.
  Frames(1 + 45);
  EXPECT_TRUE(log.Contains("ItweeEffectGenerator on 'Odd': unknown rotation axis 'sideways'"));
  // Compared exactly, since a rotation that is skipped must not touch the angles at all.
  EXPECT_EQ(fx.transform().eulerAngles(), glm::vec3(0));
  EXPECT_NEAR(fx.transform().position().y, 3, 1e-4f);
}

}  // namespace
