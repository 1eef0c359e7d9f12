// The SDL_mixer backend on SDL's dummy audio driver (no sound card needed): voices, loops,
// overlap, volume, pause and channel exhaustion, against real decoded WAV files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/mixer/MixerAudioBackend.h"
#include "wav_test_support.h"

namespace {

// Plays generated clips through the mixer in real time and watches each voice by the id that Start
// returns. The fixture opens the backend and writes a 0.05 second clip, for voices that must end,
// and a 5 second one, for voices that must still be playing when checked. Tests start, stop and
// pause voices, then poll IsPlaying. If the backend can't be opened, the tests are skipped rather
// than failed.
class MixerBackend : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before Open, since SDL reads the variable when audio starts; the 1 replaces any
    // value already set.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    backend_ = eng::MixerAudioBackend::Open(error);
    if (!backend_) GTEST_SKIP() << error;
    // The process id keeps test processes that run at the same time out of each other's files.
    dir_ = std::filesystem::temp_directory_path() / ("mixer-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    wav_test::WriteWav(dir_ / "short.wav", 0.05f, true);
    wav_test::WriteWav(dir_ / "long.wav", 5.0f, true);
    shortClip_ = std::make_unique<eng::AudioClip>("Short", (dir_ / "short.wav").string(), 0.05f);
    longClip_ = std::make_unique<eng::AudioClip>("Long", (dir_ / "long.wav").string(), 5.0f);
  }
  void TearDown() override {
    // Voices may still be playing, so the backend goes before the clips and files. Left to member
    // order, the clips would be destroyed first.
    backend_.reset();
    // The path is still empty when SetUp skipped early, as TearDown runs even then.
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  // Waits (up to a generous bound) for a voice to end on its own; the bound is a safety net
  // for a stuck test, not a timing claim.
  bool EndsWithin(eng::AudioBackend::Voice v, std::chrono::seconds bound) {
    const auto until = std::chrono::steady_clock::now() + bound;
    while (backend_->IsPlaying(v) && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Asks once more instead of trusting the clock, so a voice that ends right at the bound still
    // counts as ended.
    return !backend_->IsPlaying(v);
  }

  std::unique_ptr<eng::MixerAudioBackend> backend_;
  std::filesystem::path dir_;
  std::unique_ptr<eng::AudioClip> shortClip_, longClip_;
};

TEST_F(MixerBackend, OneShotsOverlapOnFreeChannelsAndEndByThemselves) {
  const auto a = backend_->Start(*longClip_, false, 1.0f);
  const auto b = backend_->Start(*longClip_, false, 1.0f);
  ASSERT_NE(a, eng::AudioBackend::kNoVoice);
  ASSERT_NE(b, eng::AudioBackend::kNoVoice);
  EXPECT_NE(a, b);
  EXPECT_TRUE(backend_->IsPlaying(a));
  EXPECT_TRUE(backend_->IsPlaying(b)) << "the second does not cut the first";
  EXPECT_EQ(backend_->PlayingVoices(), 2);
  EXPECT_EQ(backend_->cachedClips(), 1u) << "decoded once";

  const auto blip = backend_->Start(*shortClip_, false, 1.0f);
  EXPECT_TRUE(EndsWithin(blip, std::chrono::seconds(5)));
  EXPECT_TRUE(backend_->IsPlaying(a));
  backend_->Stop(blip);  // an ended voice: nothing happens
  // Neither an ended voice nor kNoVoice may stop anything else; the count of 2 shows both long
  // voices survived.
  backend_->Stop(eng::AudioBackend::kNoVoice);
  EXPECT_EQ(backend_->PlayingVoices(), 2);
}

TEST_F(MixerBackend, LoopingVoiceOutlivesItsClipUntilStopped) {
  const auto music = backend_->Start(*shortClip_, true, 0.5f);
  // A one-shot of the same clip serves as the clock: once it has ended, the loop has been through
  // about one full pass.
  const auto once = backend_->Start(*shortClip_, false, 0.5f);
  ASSERT_TRUE(EndsWithin(once, std::chrono::seconds(5)));
  std::this_thread::sleep_for(std::chrono::milliseconds(120));  // several clip lengths
  EXPECT_TRUE(backend_->IsPlaying(music));
  backend_->Stop(music);
  EXPECT_FALSE(backend_->IsPlaying(music));
  // The freed channel goes to a new voice; the old id stays ended.
  const auto next = backend_->Start(*longClip_, false, 1.0f);
  EXPECT_TRUE(backend_->IsPlaying(next));
  // Were an id just a channel number, the old one would now report the new voice as playing.
  EXPECT_FALSE(backend_->IsPlaying(music));
}

TEST_F(MixerBackend, VolumeClampsToTheUnitRange) {
  struct Case {
    // NaN fails every ordered comparison, so a clamp can let it through; here it must come out as
    // silence.
    float set, expected;
  } cases[] = {{0.5f, 0.5f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}, {1.0f, 1.0f}};
  const auto v = backend_->Start(*longClip_, true, 3.0f);
  // SDL_mixer keeps volume as a whole number from 0 to 128, a step of about 0.008, which the 0.01
  // tolerance covers.
  EXPECT_NEAR(backend_->VolumeOf(v), 1.0f, 0.01f) << "clamped at start too";
  for (const auto& c : cases) {
    backend_->SetVolume(v, c.set);
    EXPECT_NEAR(backend_->VolumeOf(v), c.expected, 0.01f) << c.set;
  }
}

TEST_F(MixerBackend, PauseHoldsVoicesAndChannelExhaustionWarnsOnce) {
  const auto v = backend_->Start(*shortClip_, false, 1.0f);
  backend_->Pause(true);
  const auto startedPaused = backend_->Start(*shortClip_, false, 1.0f);
  // Three times the clip's 0.05 seconds, so without the pause both voices would have ended by now.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_TRUE(backend_->IsPlaying(v)) << "held, not ended";
  EXPECT_TRUE(backend_->IsPlaying(startedPaused));
  backend_->Pause(false);
  EXPECT_TRUE(EndsWithin(v, std::chrono::seconds(5)));
  EXPECT_TRUE(EndsWithin(startedPaused, std::chrono::seconds(5)));

  eng::LogCapture log;
  std::vector<eng::AudioBackend::Voice> voices;
  // Looping voices never free a channel by themselves, so every channel stays taken for the two
  // starts that must fail.
  for (int i = 0; i < eng::MixerAudioBackend::kChannels; ++i)
    voices.push_back(backend_->Start(*longClip_, true, 1.0f));
  for (auto voice : voices) ASSERT_NE(voice, eng::AudioBackend::kNoVoice);
  EXPECT_EQ(backend_->Start(*longClip_, false, 1.0f), eng::AudioBackend::kNoVoice);
  EXPECT_EQ(backend_->Start(*shortClip_, false, 1.0f), eng::AudioBackend::kNoVoice);
  // Two refused starts, with different clips, give one warning between them: it is not repeated
  // per start or per clip.
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("channels busy"));
}

TEST_F(MixerBackend, UndecodableClipWarnsOnceAndPlaysNothing) {
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // backend reads it.
  std::ofstream(dir_ / "bad.wav") << "not a wave file";
  const eng::AudioClip bad("Broken", (dir_ / "bad.wav").string(), 1.0f);
  eng::LogCapture log;
  EXPECT_EQ(backend_->Start(bad, false, 1.0f), eng::AudioBackend::kNoVoice);
  // The second try must fail as well, but without a second warning.
  EXPECT_EQ(backend_->Start(bad, false, 1.0f), eng::AudioBackend::kNoVoice);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("Broken"));
}

}  // namespace
