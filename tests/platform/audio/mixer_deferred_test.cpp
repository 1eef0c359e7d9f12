// The windowed game's audio before and after its device opens (SDL's dummy driver: no sound card
// needed): voices started on the recorder carry on on the device under the same ids.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/mixer/DeferredMixerBackend.h"
#include "platform/audio/mixer/MixerAudioBackend.h"
#include "platform/audio/wav_test_support.h"

namespace {

using Voice = eng::AudioBackend::Voice;

// Tests start voices on a backend that has no device yet, open the device part way through, and go
// on using the ids they were given before. device() is null until OpenDevice succeeds; after that
// the tests ask both the outer backend and the device, to see that calls on old ids reach real
// channels. Where the device cannot be opened, a test skips the rest, but the checks made before
// that point have already run.
class DeferredMixer : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be set before the device is opened, as SDL reads it then; the 1 replaces a value
    // already in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The process id keeps test programs that run at the same time out of each other's files.
    dir_ = std::filesystem::temp_directory_path() / ("mixer-deferred-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    wav_test::WriteWav(dir_ / "music.wav", 0.2f, false);
    wav_test::WriteWav(dir_ / "long.wav", 5.0f, false);
    music_ = std::make_unique<eng::AudioClip>("Music", (dir_ / "music.wav").string(), 0.2f);
    long_ = std::make_unique<eng::AudioClip>("Long", (dir_ / "long.wav").string(), 5.0f);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // The device, or a skip where SDL has no dummy driver.
  bool OpenDevice() {
    std::string error;
    if (backend_.OpenDevice(error)) return true;
    // Kept in a member because GTEST_SKIP returns only from the function it stands in, so each
    // test has to skip in its own body.
    skipReason_ = error;
    return false;
  }

  eng::DeferredMixerBackend backend_;
  std::filesystem::path dir_;
  std::unique_ptr<eng::AudioClip> music_, long_;
  std::string skipReason_;
};

TEST_F(DeferredMixer, VoiceStartedBeforeTheDeviceOpensPlaysOnceItDoes) {
  // Looped, so the 0.2 s clip cannot run out while the device is being opened.
  const Voice music = backend_.Start(*music_, true, 0.5f);
  ASSERT_NE(music, eng::AudioBackend::kNoVoice);
  EXPECT_TRUE(backend_.IsPlaying(music)) << "recorded while there is no device";
  EXPECT_EQ(backend_.device(), nullptr);

  if (!OpenDevice()) GTEST_SKIP() << skipReason_;
  ASSERT_NE(backend_.device(), nullptr);
  EXPECT_TRUE(backend_.IsPlaying(music)) << "the loop carries on, under its old id";
  // Asks the device itself, since the outer backend could count a voice that never reached a
  // channel.
  EXPECT_EQ(backend_.device()->PlayingVoices(), 1) << "on a real channel";
  backend_.Stop(music);
  EXPECT_FALSE(backend_.IsPlaying(music));
  EXPECT_EQ(backend_.device()->PlayingVoices(), 0) << "stopping the old id reaches the device";
}

TEST_F(DeferredMixer, OnlyVoicesStillPlayingMoveAndIdsStayDistinct) {
  // Five seconds long, so neither one-shot ends by itself during the test, and only Stop can
  // account for a missing voice.
  const Voice stopped = backend_.Start(*long_, false, 1.0f);
  const Voice oneShot = backend_.Start(*long_, false, 1.0f);
  const Voice music = backend_.Start(*music_, true, 1.0f);
  backend_.Stop(stopped);
  backend_.SetVolume(music, 0.25f);

  if (!OpenDevice()) GTEST_SKIP() << skipReason_;
  EXPECT_FALSE(backend_.IsPlaying(stopped));
  EXPECT_TRUE(backend_.IsPlaying(oneShot));
  EXPECT_TRUE(backend_.IsPlaying(music));
  // Three were started and one stopped before the device opened.
  EXPECT_EQ(backend_.PlayingVoices(), 2);

  const Voice later = backend_.Start(*long_, false, 1.0f);
  // A set drops duplicates, so a size of 4 means that all ids differ, including that of the voice
  // stopped before the move.
  EXPECT_EQ((std::set<Voice>{stopped, oneShot, music, later}).size(), 4u)
      << "the device never reissues an id the recorder gave out";
  EXPECT_TRUE(backend_.IsPlaying(later));
  backend_.Stop(oneShot);
  EXPECT_TRUE(backend_.IsPlaying(later)) << "stopping an old id leaves the new voice alone";
  EXPECT_FALSE(backend_.IsPlaying(oneShot));
}

TEST_F(DeferredMixer, PauseBeforeTheDeviceOpensHoldsItsVoices) {
  // Paused before both the voice and the device exist, so the state has to be carried over when
  // the device opens.
  backend_.Pause(true);
  const Voice music = backend_.Start(*music_, true, 1.0f);
  if (!OpenDevice()) GTEST_SKIP() << skipReason_;
  EXPECT_TRUE(backend_.paused());
  EXPECT_TRUE(backend_.device()->paused());
  EXPECT_TRUE(backend_.IsPlaying(music)) << "a paused voice still counts as playing";
  // Asked of the outer backend, and must reach the device behind it.
  backend_.Pause(false);
  EXPECT_FALSE(backend_.device()->paused());
  EXPECT_TRUE(backend_.IsPlaying(music));
}

}  // namespace
