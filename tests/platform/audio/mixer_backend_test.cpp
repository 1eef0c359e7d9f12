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
#include "platform/audio/wav_test_support.h"

namespace {

class MixerBackend : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    backend_ = eng::MixerAudioBackend::Open(error);
    if (!backend_) GTEST_SKIP() << error;
    dir_ = std::filesystem::temp_directory_path() / ("mixer-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    wav_test::WriteWav(dir_ / "short.wav", 0.05f, true);
    wav_test::WriteWav(dir_ / "long.wav", 5.0f, true);
    shortClip_ = std::make_unique<eng::AudioClip>("Short", (dir_ / "short.wav").string(), 0.05f);
    longClip_ = std::make_unique<eng::AudioClip>("Long", (dir_ / "long.wav").string(), 5.0f);
  }
  void TearDown() override {
    backend_.reset();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  static constexpr uint64_t kRate = 44100;  // frames per second of the opened device
  // Waits until the device has mixed `seconds` more of audio, or `until` holds. The time that
  // counts is audio the mixer consumed, so a slow machine only makes the wait longer; the
  // iteration bound is a guard against a stalled device, not a timing claim.
  template <class Until>
  bool MixFor(double seconds, Until until) {
    const uint64_t target =
        eng::MixerAudioBackend::framesMixed() + static_cast<uint64_t>(seconds * kRate);
    for (int i = 0; i < 200000; ++i) {
      if (until()) return true;
      if (eng::MixerAudioBackend::framesMixed() >= target) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ADD_FAILURE() << "the audio device mixed nothing for a long while";
    return false;
  }
  void MixFor(double seconds) {
    MixFor(seconds, [] { return false; });
  }
  // True once the voice has ended by itself within `seconds` of mixed audio.
  bool EndsWithin(eng::AudioBackend::Voice v, double seconds) {
    return MixFor(seconds, [&] { return !backend_->IsPlaying(v); });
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
  EXPECT_TRUE(EndsWithin(blip, 5.0));
  EXPECT_TRUE(backend_->IsPlaying(a));
  backend_->Stop(blip);  // an ended voice: nothing happens
  backend_->Stop(eng::AudioBackend::kNoVoice);
  EXPECT_EQ(backend_->PlayingVoices(), 2);
}

TEST_F(MixerBackend, LoopingVoiceOutlivesItsClipUntilStopped) {
  const auto music = backend_->Start(*shortClip_, true, 0.5f);
  const auto once = backend_->Start(*shortClip_, false, 0.5f);
  ASSERT_TRUE(EndsWithin(once, 5.0));
  MixFor(0.3);  // six clip lengths of mixed audio
  EXPECT_TRUE(backend_->IsPlaying(music));
  backend_->Stop(music);
  EXPECT_FALSE(backend_->IsPlaying(music));
  // The freed channel goes to a new voice; the old id stays ended.
  const auto next = backend_->Start(*longClip_, false, 1.0f);
  EXPECT_TRUE(backend_->IsPlaying(next));
  EXPECT_FALSE(backend_->IsPlaying(music));
}

TEST_F(MixerBackend, VolumeClampsToTheUnitRange) {
  struct Case {
    float set, expected;
  } cases[] = {{0.5f, 0.5f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}, {1.0f, 1.0f}};
  const auto v = backend_->Start(*longClip_, true, 3.0f);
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
  MixFor(0.15);  // three clip lengths mixed while paused
  EXPECT_TRUE(backend_->IsPlaying(v)) << "held, not ended";
  EXPECT_TRUE(backend_->IsPlaying(startedPaused));
  backend_->Pause(false);
  EXPECT_TRUE(EndsWithin(v, 5.0));
  EXPECT_TRUE(EndsWithin(startedPaused, 5.0));

  eng::LogCapture log;
  std::vector<eng::AudioBackend::Voice> voices;
  for (int i = 0; i < eng::MixerAudioBackend::kChannels; ++i)
    voices.push_back(backend_->Start(*longClip_, true, 1.0f));
  for (auto voice : voices) ASSERT_NE(voice, eng::AudioBackend::kNoVoice);
  EXPECT_EQ(backend_->Start(*longClip_, false, 1.0f), eng::AudioBackend::kNoVoice);
  EXPECT_EQ(backend_->Start(*shortClip_, false, 1.0f), eng::AudioBackend::kNoVoice);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("channels busy"));
}

TEST_F(MixerBackend, UndecodableClipWarnsOnceAndPlaysNothing) {
  std::ofstream(dir_ / "bad.wav") << "not a wave file";
  const eng::AudioClip bad("Broken", (dir_ / "bad.wav").string(), 1.0f);
  eng::LogCapture log;
  EXPECT_EQ(backend_->Start(bad, false, 1.0f), eng::AudioBackend::kNoVoice);
  EXPECT_EQ(backend_->Start(bad, false, 1.0f), eng::AudioBackend::kNoVoice);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("Broken"));
}

}  // namespace
