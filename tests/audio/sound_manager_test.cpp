// The sound manager and the clip registry on the headless audio backend with the game's real
// sound files: the master switch and what it gates, the stored switch, volumes, the singleton
// rules and the operations the scenes and the automation driver call by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/AudioClipsSource.h"
#include "audio/SoundManager.h"
#include "platform/Engine.h"
#include "platform/EngineEvents.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/none/NullAudioBackend.h"
#include "platform/prefs/MemoryPrefStore.h"

namespace {

namespace fs = std::filesystem;
using eng::LogLevel;

// One step of the engine, so 60 frames make a second of sound and Run(600) lasts ten.
constexpr float kFrame = 1.0f / 60;
const fs::path kSounds = fs::path(ARENA_CONTENT_DIR) / "sounds";

// Holds its own copies of the strings, because the views handed to the listener need not outlive
// the call.
struct SoundEvent {
  std::string source, op, clip;
  bool loop;
};

// Listens from construction to destruction, so a test that cares only about a later step clears
// events first.
class SoundRecorder : public eng::EngineListener {
 public:
  SoundRecorder() { eng::EngineEvents::AddListener(this); }
  ~SoundRecorder() override { eng::EngineEvents::RemoveListener(this); }
  void OnSound(std::string_view source, std::string_view op, std::string_view clip, bool loop,
               float) override {
    events.push_back({std::string(source), std::string(op), std::string(clip), loop});
  }
  std::vector<SoundEvent> events;
};

// Counts the requests to write to disk; the values themselves stay in the memory store, where the
// tests read them back.
class CountingStore : public eng::MemoryPrefStore {
 public:
  void Save() override { ++saves; }
  int saves = 0;
};

// Member order matters: store_ is declared before engine_ and so outlives it, and recorder_ is
// listening before SetUp builds the engine.
class SoundManagerTest : public ::testing::Test {
 protected:
  // The store has to be installed before Boot, since the sound manager reads its switch while it
  // is being created. Stderr is silenced because many tests provoke warnings; LogCapture still
  // sees them.
  void SetUp() override {
    eng::Log::SetStderrEnabled(false);
    eng::PlayerPrefs::Install(&store_);
    engine_ = std::make_unique<eng::Engine>();
    // The engine owns the backend. backend_ is a plain pointer into it and is no longer valid once
    // engine_ is reset.
    backend_ = &engine_->AddModule(std::make_unique<eng::NullAudioBackend>());
  }
  void TearDown() override {
    // The engine goes first, so that anything its objects do while being destroyed still finds the
    // store installed.
    engine_.reset();
    eng::PlayerPrefs::Install(nullptr);
    eng::Log::SetStderrEnabled(true);
  }

  // The object the game builds: the registry and the sound manager side by side.
  SoundManager& Boot(const std::string& name = "SoundManager") {
    eng::GameObject& o = eng::GameObject::Create(name);
    // The clips are loaded before the manager is added. clips_ follows the latest Boot, so after a
    // second call it refers to the second object's registry.
    clips_ = &o.AddComponent<AudioClipsSource>();
    clips_->LoadAll(kSounds);
    return o.AddComponent<SoundManager>();
  }
  // Deferred work, such as destroying objects and loading scenes, also happens inside these
  // frames, which is why some tests run just one.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Frame(kFrame);
  }
  // Dereferences the manager's reference without a check, so it is for use after Boot, when both
  // sources exist.
  static eng::AudioSource& Fg(SoundManager& sm) { return *sm._FGAudioSource; }
  static eng::AudioSource& Bg(SoundManager& sm) { return *sm._BGAudioSource; }

  CountingStore store_;
  std::unique_ptr<eng::Engine> engine_;
  eng::NullAudioBackend* backend_ = nullptr;
  AudioClipsSource* clips_ = nullptr;
  SoundRecorder recorder_;
};

// Creation should leave the manager as the instance, move its object under DontDestroyOnLoad so
// that scene loads spare it, and add the effects source before the music source.
TEST_F(SoundManagerTest, BootingKeepsTheObjectAndAddsTwoLabelledSources) {
  eng::LogCapture log;
  SoundManager& sm = Boot();
  EXPECT_EQ(SoundManager::instance(), &sm);
  EXPECT_EQ(sm.gameObject().Path(), "DontDestroyOnLoad/SoundManager");
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Debug);
  // The blanks at both ends belong to the text.
  EXPECT_EQ(log.Lines()[0].text, " SoundManager booting up ");

  std::vector<eng::AudioSource*> sources;
  sm.gameObject().GetComponentsInChildren(sources);
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_EQ(sources[0], sm._FGAudioSource.Get());
  EXPECT_EQ(sources[1], sm._BGAudioSource.Get());
  EXPECT_EQ(Fg(sm).label, "(AudioSource)FG");
  EXPECT_EQ(Bg(sm).label, "(AudioSource)BG");
  for (eng::AudioSource* s : sources) {
    EXPECT_TRUE(s->isActiveAndEnabled());
    EXPECT_EQ(s->volume(), 1.0f);
  }
  EXPECT_TRUE(sm.EnableSounds());
  EXPECT_TRUE(sm.MusicEnabled());
  EXPECT_TRUE(sm.EffectsEnabled());
  // These fields hold the last volume set through the manager, not the sources' own: they start at
  // 0 while both sources play at 1.
  EXPECT_EQ(sm._effectsVolume, 0.0f);
  EXPECT_EQ(sm._musicVolume, 0.0f);
}

// Music is a looping play on BG, while an effect given without a loop argument is a one-shot on
// FG. Clips appear under their registry field names, not their paths.
TEST_F(SoundManagerTest, TheTraceNamesTheSourcesAndTheRegistryFields) {
  SoundManager& sm = Boot();
  sm.PlayBackgroundMusic(clips_->GamePlayClip);
  sm.PlayEffect(clips_->ButtonClick);
  ASSERT_EQ(recorder_.events.size(), 2u);
  EXPECT_EQ(recorder_.events[0].source, "(AudioSource)BG");
  EXPECT_EQ(recorder_.events[0].op, "play");
  EXPECT_EQ(recorder_.events[0].clip, "GamePlayClip");
  EXPECT_TRUE(recorder_.events[0].loop);
  EXPECT_EQ(recorder_.events[1].source, "(AudioSource)FG");
  EXPECT_EQ(recorder_.events[1].op, "one_shot");
  EXPECT_EQ(recorder_.events[1].clip, "ButtonClick");
}

// A stored "False" turns the switch off but leaves both sources enabled, which is the one state
// where the untested operations can be seen to act while the tested ones do not.
TEST_F(SoundManagerTest, WithTheSwitchOffOnlyTheUntestedOperationsAct) {
  // Must come before Boot; a value stored later would not reach a manager that already exists.
  eng::PlayerPrefs::SetString("sounds_settings_key", "False");
  SoundManager& sm = Boot();
  ASSERT_FALSE(sm.EnableSounds());
  ASSERT_TRUE(Fg(sm).isActiveAndEnabled());
  ASSERT_TRUE(Bg(sm).isActiveAndEnabled());

  // PlayEffect with one argument, PlayVocal and PlayBackgroundMusic all test the switch first, so
  // they leave even the clip fields null.
  sm.PlayEffect(clips_->ButtonClick);
  sm.PlayVocal(clips_->PlayerDie);
  sm.PlayBackgroundMusic(clips_->GamePlayClip);
  EXPECT_TRUE(recorder_.events.empty());
  EXPECT_FALSE(sm.IsEffectsPlaying());
  EXPECT_EQ(Fg(sm).clip, nullptr);
  EXPECT_EQ(Bg(sm).clip, nullptr);

  // Music started behind the manager's back is not stopped either, nor its clip changed.
  Bg(sm).clip = clips_->GamePlayClip;
  Bg(sm).Play();
  recorder_.events.clear();
  // With the switch on, this same call would stop the music and put MainMenuClip in its place.
  sm.StopBackgroundMusic(clips_->MainMenuClip);
  EXPECT_TRUE(Bg(sm).isPlaying());
  EXPECT_EQ(Bg(sm).clip, clips_->GamePlayClip);
  EXPECT_TRUE(recorder_.events.empty());

  // The form with a loop argument skips the switch and plays through the source itself, which is
  // why it sets clip and loop and is traced as play, not one_shot.
  sm.PlayEffect(clips_->PlayerBeamAttack, true);
  EXPECT_EQ(Fg(sm).clip, clips_->PlayerBeamAttack);
  EXPECT_TRUE(Fg(sm).loop);
  // Ten seconds on, the effect still sounds because it loops; only StopEffect ends it.
  Run(600);
  EXPECT_TRUE(sm.IsEffectsPlaying());
  // StopEffect does not test the switch either, and null does not keep it from stopping.
  sm.StopEffect(nullptr);
  EXPECT_FALSE(sm.IsEffectsPlaying());
  // The count also shows that the refused StopBackgroundMusic left no event after the clear above.
  ASSERT_EQ(recorder_.events.size(), 2u);
  EXPECT_EQ(recorder_.events[0].op, "play");
  EXPECT_EQ(recorder_.events[1].op, "stop");
}

// The clip passed in does not select what to stop. GamePlayClip is silenced although MainMenuClip
// was named, and MainMenuClip is left on the source, set to loop but not playing.
TEST_F(SoundManagerTest, StoppingMenuMusicStopsWhateverMusicPlays) {
  SoundManager& sm = Boot();
  sm.PlayBackgroundMusic(clips_->GamePlayClip);
  Run(10);
  ASSERT_TRUE(Bg(sm).isPlaying());
  sm.StopBackgroundMusic(clips_->MainMenuClip);
  EXPECT_FALSE(Bg(sm).isPlaying());
  EXPECT_EQ(Bg(sm).clip, clips_->MainMenuClip);
  EXPECT_TRUE(Bg(sm).loop);
  EXPECT_EQ(backend_->PlayingVoices(), 0);
}

TEST_F(SoundManagerTest, MusicLoopsAndRestartsRatherThanLayering) {
  SoundManager& sm = Boot();
  const float length = clips_->MainMenuClip->length();
  sm.PlayBackgroundMusic(clips_->MainMenuClip);
  // Runs one second past the clip's end: a 30 s clip would take 1860 frames. Music that did not
  // loop would be silent by then.
  Run(static_cast<int>(length * 60) + 60);
  EXPECT_TRUE(Bg(sm).isPlaying());
  sm.PlayBackgroundMusic(clips_->MainMenuClip);
  sm.PlayBackgroundMusic(clips_->GamePlayClip);
  // Two further requests still leave a single voice, because BG replaces what it plays.
  EXPECT_EQ(backend_->PlayingVoices(), 1);
  EXPECT_EQ(Bg(sm).clip, clips_->GamePlayClip);
}

TEST_F(SoundManagerTest, AskingAgainForThePlayingMusicRestartsIt) {
  SoundManager& sm = Boot();
  sm.PlayBackgroundMusic(clips_->MainMenuClip);
  Run(30);
  // Drops the first play, so that the single event below must come from the second request.
  recorder_.events.clear();
  sm.PlayBackgroundMusic(clips_->MainMenuClip);
  ASSERT_EQ(recorder_.events.size(), 1u) << "not skipped because it already plays";
  EXPECT_EQ(recorder_.events[0].op, "play");
  EXPECT_EQ(recorder_.events[0].clip, "MainMenuClip");
  EXPECT_EQ(backend_->PlayingVoices(), 1) << "started afresh, not layered";
  EXPECT_TRUE(Bg(sm).isPlaying());
}

// One-shots each get a voice of their own, while a vocal takes over the whole FG source.
TEST_F(SoundManagerTest, EffectsOverlapAndVocalsReplace) {
  SoundManager& sm = Boot();
  sm.PlayEffect(clips_->ButtonClick);
  sm.PlayEffect(clips_->ButtonClick);
  EXPECT_EQ(backend_->PlayingVoices(), 2);
  EXPECT_TRUE(sm.IsEffectsPlaying());
  // The two extra frames make up for the cut to a whole number: 0.51 s gives 30 frames, or 0.5 s,
  // and 32 frames pass the end.
  Run(static_cast<int>(clips_->ButtonClick->length() * 60) + 2);
  EXPECT_FALSE(sm.IsEffectsPlaying());

  // PlayVocal stops the one-shots too, and keeps whatever looping the source was left with.
  sm.PlayEffect(clips_->EnemyFireAttackSound, true);
  sm.PlayEffect(clips_->xpgain);
  sm.PlayVocal(clips_->PlayerDie);
  EXPECT_EQ(backend_->PlayingVoices(), 1);
  EXPECT_EQ(Fg(sm).clip, clips_->PlayerDie);
  // PlayVocal does not reset loop, so a vocal after a looping effect repeats until something stops
  // it.
  EXPECT_TRUE(Fg(sm).loop);
}

// A null clip makes each of these calls do nothing. That includes StopBackgroundMusic, which
// leaves the music running, unlike StopEffect, which stops on null.
TEST_F(SoundManagerTest, AbsentClipsAreSkipped) {
  SoundManager& sm = Boot();
  sm.PlayEffect(nullptr);
  sm.PlayVocal(nullptr);
  sm.PlayBackgroundMusic(nullptr);
  sm.PlayBackgroundMusic(clips_->GamePlayClip);
  sm.StopBackgroundMusic(nullptr);
  EXPECT_TRUE(Bg(sm).isPlaying());
  // The one event is the start of GamePlayClip.
  EXPECT_EQ(recorder_.events.size(), 1u);
}

// Pause turns the master switch off and disables both sources, and disabling a source ends what it
// plays. Resume reverses the switch and the sources only, so a caller that wants music back has to
// start it again.
TEST_F(SoundManagerTest, PauseSilencesBothSourcesAndResumeDoesNotRestartMusic) {
  SoundManager& sm = Boot();
  sm.PlayBackgroundMusic(clips_->GamePlayClip);
  sm.Pause();
  EXPECT_FALSE(sm.EnableSounds());
  EXPECT_FALSE(Fg(sm).enabled());
  EXPECT_FALSE(Bg(sm).enabled());
  EXPECT_FALSE(Bg(sm).isPlaying());
  sm.PlayEffect(clips_->ButtonClick, false);  // untested, but a disabled source plays nothing
  EXPECT_EQ(backend_->PlayingVoices(), 0);

  sm.Resume();
  EXPECT_TRUE(sm.EnableSounds());
  EXPECT_TRUE(Fg(sm).enabled());
  EXPECT_TRUE(Bg(sm).enabled());
  EXPECT_FALSE(Bg(sm).isPlaying());
  // This form tests the switch, so hearing it proves that Resume turned the switch on again.
  sm.PlayEffect(clips_->ButtonClick);
  EXPECT_TRUE(sm.IsEffectsPlaying());
}

// Each of the two switches has its own flag and disables its own source, leaving the master switch
// on. Playing therefore gets as far as setting the clip, and it is the disabled source that keeps
// quiet.
TEST_F(SoundManagerTest, MusicAndEffectsSwitchesOnlyEnableTheirSource) {
  SoundManager& sm = Boot();
  sm.SetMusicEnabled(false);
  EXPECT_FALSE(sm.MusicEnabled());
  EXPECT_TRUE(sm.EnableSounds());
  EXPECT_FALSE(Bg(sm).enabled());
  EXPECT_TRUE(Fg(sm).enabled());
  sm.PlayBackgroundMusic(clips_->GamePlayClip);
  EXPECT_FALSE(Bg(sm).isPlaying());
  EXPECT_EQ(Bg(sm).clip, clips_->GamePlayClip);  // the switch passed; the source was silent

  sm.SetEffectsEnabled(false);
  EXPECT_FALSE(sm.EffectsEnabled());
  EXPECT_FALSE(Fg(sm).enabled());
  sm.PlayEffect(clips_->ButtonClick);
  EXPECT_FALSE(sm.IsEffectsPlaying());

  // The master switch turns both back on.
  sm.SetEnableSounds(true);
  EXPECT_TRUE(Fg(sm).enabled());
  EXPECT_TRUE(Bg(sm).enabled());
  // The master switch enables the sources without touching the two flags, so MusicEnabled does not
  // tell whether the music source is enabled.
  EXPECT_FALSE(sm.MusicEnabled());
}

// The value passed in, the value the manager's field should keep, and the volume its source should
// end up with.
struct VolumeCase {
  float set, stored, source;
};

TEST_F(SoundManagerTest, VolumesStoreAtLeastZeroAndSourcesGetAtMostOne) {
  SoundManager& sm = Boot();
  // The field is bounded only from below and the source on both sides: 1.5 is kept as 1.5 but
  // played at 1, and -0.2 becomes 0 in both. The last row leaves both volumes at 1, which the
  // checks after the loop rely on.
  const VolumeCase cases[] = {
      {1.5f, 1.5f, 1.0f}, {-0.2f, 0.0f, 0.0f}, {0.4f, 0.4f, 0.4f}, {1.0f, 1.0f, 1.0f}};
  for (const VolumeCase& c : cases) {
    SCOPED_TRACE(c.set);
    sm.SetEffectsVolume(c.set);
    EXPECT_EQ(sm._effectsVolume, c.stored);
    EXPECT_EQ(Fg(sm).volume(), c.source);
    sm.SetMusicVolume(c.set);
    EXPECT_EQ(sm._musicVolume, c.stored);
    EXPECT_EQ(Bg(sm).volume(), c.source);
  }
  sm.SetEffectsVolume(0.3f);
  EXPECT_EQ(Bg(sm).volume(), 1.0f);  // each setter has its own source
  // Not a number: refused with a warning naming the object, the volume as it was.
  eng::LogCapture log;
  sm.SetEffectsVolume(std::numeric_limits<float>::quiet_NaN());
  // Infinity is refused as NaN is, not cut down to 1, so the field keeps the 1.0 from the last
  // case.
  sm.SetMusicVolume(std::numeric_limits<float>::infinity());
  EXPECT_EQ(sm._effectsVolume, 0.3f);
  EXPECT_EQ(sm._musicVolume, 1.0f);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains("SoundManager.SetEffectsVolume: nan is not a number"));
}

// An empty stored means that the key is absent; on is the switch expected after booting, and warns
// whether one warning is due.
struct StoredCase {
  const char* what;
  std::optional<eng::PrefValue> stored;
  bool on;
  bool warns;
};

// Blanks around the word and its letter case do not matter. Any other text leaves sound on and
// warns once, whereas a missing key or a value of another type leaves it on without a warning.
TEST_F(SoundManagerTest, TheStoredSwitchIsReadAsABooleanWord) {
  const std::vector<StoredCase> cases = {
      {"absent", std::nullopt, true, false},
      {"True", std::string("True"), true, false},
      {"False", std::string("False"), false, false},
      {"false", std::string("false"), false, false},
      {"FALSE", std::string("FALSE"), false, false},
      {"blanks round TRUE", std::string(" TRUE "), true, false},
      {"blanks round false", std::string("\tfalse\n"), false, false},
      {"maybe", std::string("maybe"), true, true},
      {"empty", std::string(""), true, true},
      {"zero", std::string("0"), true, true},
      {"false with more", std::string("false!"), true, true},
      {"an int", eng::PrefValue(0), true, false},  // another type reads as the default
  };
  for (const StoredCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case needs a manager that boots as the first one, so the old engine and its objects go
    // before the store is emptied. The new engine gets no audio backend, so backend_ must not be
    // used in this test.
    engine_.reset();
    store_.DeleteAll();
    engine_ = std::make_unique<eng::Engine>();
    if (c.stored) store_.Set("sounds_settings_key", *c.stored);
    eng::LogCapture log;
    SoundManager& sm = Boot();
    EXPECT_EQ(sm.EnableSounds(), c.on);
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warns ? 1 : 0);
    if (c.warns) {
      // The warning names the object by its path after the move under DontDestroyOnLoad.
      EXPECT_TRUE(log.Contains("DontDestroyOnLoad/SoundManager"));
    }
    // Never applied to the sources, and they exist even when the reading failed.
    ASSERT_TRUE(sm._FGAudioSource);
    ASSERT_TRUE(sm._BGAudioSource);
    EXPECT_TRUE(Fg(sm).isActiveAndEnabled());
    EXPECT_TRUE(Bg(sm).isActiveAndEnabled());
    // The value is not tidied up either: " TRUE " stays in the store with its blanks.
    EXPECT_EQ(store_.Get("sounds_settings_key"), c.stored);  // reading writes nothing
  }
}

// Pause and Resume change the switch in memory only. PersistSetting writes it as the word True or
// False and asks for one save per call, so a caller must use it for the choice to last.
TEST_F(SoundManagerTest, PersistSettingStoresTheWordAndForcesItToDisk) {
  SoundManager& sm = Boot();
  sm.Pause();
  EXPECT_FALSE(store_.Get("sounds_settings_key").has_value());  // switching alone stores nothing
  EXPECT_EQ(store_.saves, 0);
  sm.PersistSetting();
  EXPECT_EQ(store_.Get("sounds_settings_key"), eng::PrefValue(std::string("False")));
  EXPECT_EQ(store_.saves, 1);
  sm.Resume();
  sm.PersistSetting();
  EXPECT_EQ(store_.Get("sounds_settings_key"), eng::PrefValue(std::string("True")));
  EXPECT_EQ(store_.saves, 2);
}

TEST_F(SoundManagerTest, PlayNeedsTheDefaultClip) {
  SoundManager& sm = Boot();
  {
    // Opened after Boot, so the boot message is not among the lines and the warning stands alone.
    eng::LogCapture log;
    sm.Play();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].text, "Default Audio Clip is required for SoundManager ");
    EXPECT_TRUE(recorder_.events.empty());
  }
  sm.SetDefaultBGClip(clips_->MainMenuClip);
  EXPECT_EQ(sm.DefaultBGClip(), clips_->MainMenuClip);
  // Goes the way of background music: the default clip loops on BG.
  sm.Play();
  EXPECT_TRUE(Bg(sm).isPlaying());
  EXPECT_EQ(Bg(sm).clip, clips_->MainMenuClip);
  EXPECT_TRUE(Bg(sm).loop);
}

// The later manager is still created in full and is destroyed only at the end of the frame, so for
// a short while two exist, with the instance staying on the first.
TEST_F(SoundManagerTest, ALaterSoundManagerRemovesItselfAndLeavesTheInstance) {
  SoundManager& first = Boot();
  Run(3);
  // Starts after the first manager has booted, so the boot message found below can only be the
  // second one's.
  eng::LogCapture log;
  SoundManager& second = Boot("SoundManager2");
  // The reference turns null when the object is destroyed; second itself must not be touched after
  // the next Run.
  eng::Ref<eng::GameObject> secondObject = &second.gameObject();
  EXPECT_EQ(SoundManager::instance(), &first);
  // The remaining creation steps still ran for it.
  EXPECT_TRUE(log.Contains(" SoundManager booting up "));
  EXPECT_TRUE(second._FGAudioSource);
  Run(1);
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(SoundManager::instance(), &first);
}

TEST_F(SoundManagerTest, TheFirstSoundManagerOutlivesSceneLoadsAndLaterScenesCopies) {
  // Both scenes build their own copy, so the second load brings in a manager while the first still
  // lives.
  auto build = [this](eng::SceneBuild&) { Boot(); };
  engine_->RegisterScene(1, "MainMenu", build);
  engine_->RegisterScene(2, "GamePlay", build);
  ASSERT_TRUE(engine_->LoadSceneNow(1));
  SoundManager* first = SoundManager::instance();
  ASSERT_NE(first, nullptr);
  eng::Ref<eng::GameObject> kept = &first->gameObject();
  first->PlayBackgroundMusic(clips_->MainMenuClip);

  // LoadScene only asks for the load, unlike LoadSceneNow. After it, clips_ belongs to the copy
  // that is about to be removed, so the rest of the test works through first.
  engine_->LoadScene("GamePlay");
  Run(1);  // the load happens at the end of this frame; the copy goes at the end of the next
  ASSERT_EQ(engine_->ActiveScene()->name(), "GamePlay");
  EXPECT_EQ(SoundManager::instance(), first);
  Run(1);
  EXPECT_EQ(engine_->Find("GamePlay/SoundManager"), nullptr);
  // The same object as before the load, not a new one at the same path.
  EXPECT_EQ(engine_->Find("DontDestroyOnLoad/SoundManager"), kept.Get());
  EXPECT_EQ(SoundManager::instance(), first);
  // Music started in the menu plays on through the change of scene.
  EXPECT_TRUE(Bg(*first).isPlaying());
}

// Scenes and the driver reach these operations by name, so renaming one breaks its callers without
// a compile error; the list below catches that.
TEST_F(SoundManagerTest, OperationsByNameReachTheManagerAlone) {
  SoundManager& sm = Boot();
  eng::GameObject& o = sm.gameObject();
  for (std::string_view op :
       {"Play", "Pause", "Resume", "PersistSetting", "IsEffectsPlaying", "SetEnableSounds",
        "EnableSounds", "SetMusicEnabled", "MusicEnabled", "SetEffectsEnabled", "EffectsEnabled",
        "SetEffectsVolume", "SetMusicVolume", "PlayEffectByName", "PlayVocalByName",
        "StopEffectByName", "PlayBackgroundMusicByName", "StopBackgroundMusicByName"})
    EXPECT_TRUE(sm.HasOp(eng::OpIdOf(op))) << op;

  const eng::OpValue music[] = {std::string("GamePlayClip")};
  // SendMessage returns how many components took the message, and 1 means the manager alone.
  EXPECT_EQ(o.SendMessage(eng::OpIdOf("PlayBackgroundMusicByName"), music), 1);
  EXPECT_EQ(Bg(sm).clip, clips_->GamePlayClip);
  EXPECT_TRUE(Bg(sm).isPlaying());

  const eng::OpValue click[] = {std::string("ButtonClick")};
  eng::OpValue playing;
  o.SendMessage(eng::OpIdOf("PlayEffectByName"), click);
  // The answer comes back through the third argument.
  o.SendMessage(eng::OpIdOf("IsEffectsPlaying"), {}, &playing);
  EXPECT_EQ(playing, eng::OpValue(true));

  // "Play" on the object must not also restart its sources: only the manager has the name.
  recorder_.events.clear();
  sm.SetDefaultBGClip(clips_->MainMenuClip);
  EXPECT_EQ(o.SendMessage("Play"), 1);
  ASSERT_EQ(recorder_.events.size(), 1u);
  EXPECT_EQ(recorder_.events[0].clip, "MainMenuClip");

  const eng::OpValue volume[] = {1.5f};
  o.SendMessage(eng::OpIdOf("SetMusicVolume"), volume);
  // A call by name passes through the same bounds as a direct one: the field keeps 1.5.
  EXPECT_EQ(sm._musicVolume, 1.5f);

  eng::LogCapture log;
  const eng::OpValue unknown[] = {std::string("NoSuchClip")};
  o.SendMessage(eng::OpIdOf("PlayEffectByName"), unknown);
  // An unknown clip name plays nothing and gives one warning with both the name and the object's
  // path, so a mistyped scenario can be traced to its target.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("NoSuchClip"));
  EXPECT_TRUE(log.Contains(o.Path()));
}

// ---- the clip registry -------------------------------------------------------------------

TEST_F(SoundManagerTest, RegistryFillsEveryFieldFromItsFile) {
  Boot();
  const auto names = AudioClipsSource::ClipNames();
  // Adding a clip means raising this number and the one in the missing-file test. The set on the
  // next line catches a name listed twice.
  EXPECT_EQ(names.size(), 19u);
  EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), names.size());
  for (std::string_view name : names) {
    SCOPED_TRACE(name);
    auto clip = clips_->ClipNamed(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), name);
    // A clip's file is its field name plus .wav, so field and file have to be renamed together.
    EXPECT_EQ(fs::path(clip->path()), kSounds / (std::string(name) + ".wav"));
    EXPECT_GT(clip->length(), 0.0f);
  }
  EXPECT_EQ(clips_->ClipNamed("ButtonClick"), clips_->ButtonClick);
  // Lookup goes by the field's exact spelling, and the usual spelling on the next line finds
  // nothing.
  EXPECT_EQ(clips_->ClipNamed("PalyerHit"), clips_->PalyerHit);
  EXPECT_EQ(clips_->ClipNamed("PlayerHit"), nullptr);
}

TEST_F(SoundManagerTest, RegistryWarnsForEachMissingFile) {
  eng::LogCapture log;
  auto& registry = eng::GameObject::Create("Clips").AddComponent<AudioClipsSource>();
  // A missing folder does not stop the loading at the first file: each clip gets its own warning
  // and stays null.
  registry.LoadAll(kSounds / "no-such-folder");
  EXPECT_EQ(log.Count(LogLevel::Warning), 19);
  for (std::string_view name : AudioClipsSource::ClipNames()) {
    EXPECT_EQ(registry.ClipNamed(name), nullptr) << name;
    EXPECT_TRUE(log.Contains(std::string(name) + ".wav")) << name;
  }
}

// The first registry holds the instance for as long as it lives. ClipsB, created meanwhile, does
// not move up when ClipsA goes; the place stays empty until another registry is created.
TEST_F(SoundManagerTest, RegistryKeepsTheFirstUntilItIsGone) {
  eng::GameObject& a = eng::GameObject::Create("ClipsA");
  auto& first = a.AddComponent<AudioClipsSource>();
  eng::GameObject::Create("ClipsB").AddComponent<AudioClipsSource>();
  EXPECT_EQ(AudioClipsSource::Instance(), &first);
  eng::Destroy(a);
  // Destroy takes effect during a frame, so without this step the instance would still be the
  // first registry.
  Run(1);
  EXPECT_EQ(AudioClipsSource::Instance(), nullptr);
  auto& third = eng::GameObject::Create("ClipsC").AddComponent<AudioClipsSource>();
  EXPECT_EQ(AudioClipsSource::Instance(), &third);
}

}  // namespace
