// The app's trips to the background reach the engine in the order the game and the modules
// rely on: the game loses focus before anything is paused or released, the store is made
// durable while the app can still be killed, and coming back restores before focus returns.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/audio/none/NullAudioBackend.h"
#include "platform/prefs/MemoryPrefStore.h"

namespace {

// Each test sends app events into a real Engine with RaiseAppEvent and compares what was heard
// with a literal list. A behaviour reports focus changes, two named modules report the events they
// are told of, and the preference store reports each Save. They all append to the one vector
// returned here, so a comparison checks the order across the kinds of listener as well as within
// one kind. The vector is static and outlives a test, so the fixture empties it before it builds
// the next engine.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class FocusJournal : public eng::Behaviour {
  ENG_COMPONENT(FocusJournal)
 public:
  void OnApplicationFocus(bool hasFocus) override {
    Journal().push_back(hasFocus ? "focus" : "unfocus");
  }
};
const eng::OpTable& FocusJournal::Ops() const {
  // Static because the caller gets a reference that must outlive the call.
  static const eng::OpTable t;
  return t;
}

class ModuleJournal : public eng::EngineModule {
 public:
  explicit ModuleJournal(std::string name) : name_(std::move(name)) {}
  void OnAppEvent(eng::AppEvent e) override {
    Journal().push_back(name_ + ":" + eng::AppEventName(e));
  }

 private:
  std::string name_;
};

class SaveCounter : public eng::MemoryPrefStore {
 public:
  // Does not call the base, so a save leaves only its place in the journal.
  void Save() override { Journal().push_back("save"); }
};

class AppLifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    Journal().clear();
    // The store goes in before the engine exists, so the engine never runs without it.
    eng::PlayerPrefs::Install(&store_);
    engine_ = std::make_unique<eng::Engine>();
    audio_ = &engine_->AddModule(std::make_unique<eng::NullAudioBackend>());
    engine_->AddModule(std::make_unique<ModuleJournal>("first"));
    engine_->AddModule(std::make_unique<ModuleJournal>("last"));
    eng::GameObject::Create("Level").AddComponent<FocusJournal>();
    // The journal is not cleared after this frame, so the exact lists below also show that
    // start-up itself reports nothing.
    engine_->Frame(1.0f / 60);
  }
  void TearDown() override {
    // The engine goes first, while store_ is still installed; the global pointer is then dropped
    // before store_ dies with the fixture.
    engine_.reset();
    eng::PlayerPrefs::Install(nullptr);
  }

  SaveCounter store_;
  std::unique_ptr<eng::Engine> engine_;
  // Not owned: the engine holds the module, so this is valid only until engine_ is reset.
  eng::NullAudioBackend* audio_ = nullptr;
};

using eng::AppEvent;

TEST_F(AppLifecycle, BackgroundAndBackRunInOrder) {
  engine_->RaiseAppEvent(AppEvent::WillEnterBackground);
  EXPECT_TRUE(audio_->paused());
  engine_->RaiseAppEvent(AppEvent::DidEnterBackground);
  EXPECT_TRUE(engine_->inBackground());
  engine_->RaiseAppEvent(AppEvent::WillEnterForeground);
  EXPECT_TRUE(audio_->paused()) << "silent until on screen";
  engine_->RaiseAppEvent(AppEvent::DidEnterForeground);
  EXPECT_FALSE(audio_->paused());
  EXPECT_FALSE(engine_->inBackground());
  // Modules hear the way down in reverse order of adding and the way up in order of adding, so
  // "first" is told last on leaving and first on return. The save must fall between the two
  // background steps, but the list does not tell which of the two raises caused it.
  const std::vector<std::string> expected = {"unfocus",
                                             "last:will_enter_background",
                                             "first:will_enter_background",
                                             "save",
                                             "last:did_enter_background",
                                             "first:did_enter_background",
                                             "first:will_enter_foreground",
                                             "last:will_enter_foreground",
                                             "first:did_enter_foreground",
                                             "last:did_enter_foreground",
                                             "focus"};
  EXPECT_EQ(Journal(), expected);
}

TEST_F(AppLifecycle, SkippedAndRepeatedStepsAreMadeWholeAndToldOnce) {
  struct Case {
    const char* what;
    std::vector<AppEvent> raised;
    std::vector<std::string> heard;  // by the module added last
  };
  // In the first case two raised events become four heard ones, because each "did" brings its
  // missing "will" ahead of it. In the second, eight raised events also come down to four.
  const Case cases[] = {
      {"did without will",
       {AppEvent::DidEnterBackground, AppEvent::DidEnterForeground},
       {"last:will_enter_background", "last:did_enter_background", "last:will_enter_foreground",
        "last:did_enter_foreground"}},
      {"repeats",
       {AppEvent::WillEnterBackground, AppEvent::WillEnterBackground, AppEvent::DidEnterBackground,
        AppEvent::DidEnterBackground, AppEvent::WillEnterForeground, AppEvent::WillEnterForeground,
        AppEvent::DidEnterForeground, AppEvent::DidEnterForeground},
       {"last:will_enter_background", "last:did_enter_background", "last:will_enter_foreground",
        "last:did_enter_foreground"}},
      {"foreground while in front",
       {AppEvent::WillEnterForeground, AppEvent::DidEnterForeground},
       {}},
  };
  // The cases share one engine, so each must end in the foreground or the next would start from
  // the wrong state.
  for (const Case& c : cases) {
    Journal().clear();
    for (AppEvent e : c.raised) engine_->RaiseAppEvent(e);
    std::vector<std::string> heard;
    for (const auto& line : Journal())
      if (line.starts_with("last:")) heard.push_back(line);
    EXPECT_EQ(heard, c.heard) << c.what;
    EXPECT_FALSE(engine_->inBackground()) << c.what;
  }
}

TEST_F(AppLifecycle, LowMemoryCheckpointsTheStoreAndKeepsFocus) {
  engine_->RaiseAppEvent(AppEvent::LowMemory);
  // Modules come before the save, so whatever they store on this event is included in it. Exact
  // equality also rules out an "unfocus".
  const std::vector<std::string> expected = {"first:low_memory", "last:low_memory", "save"};
  EXPECT_EQ(Journal(), expected);
  EXPECT_FALSE(audio_->paused());
}

}  // namespace
