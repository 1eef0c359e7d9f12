// Clips read from WAV headers, and audio sources on the headless backend: when voices end on
// game time, what overlaps, what a disabled source does, volumes, and what the trace is told.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/EngineEvents.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/none/NullAudioBackend.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

// The WAV tests build files byte by byte from small chunk helpers, load them from a temporary
// directory and check the clip's length or the warning logged. The source tests play clips made in
// memory from a name and a length, and move time on by running engine frames of this fixed step,
// so half a second is 30 frames. They judge the result by isPlaying, the backend's voice count and
// the recorded sound events. The last tests talk to a backend directly, without a source in
// between.
constexpr float kFrame = 1.0f / 60;

struct SoundEvent {
  std::string source, op, clip;
  bool loop;
  float volume;
};

// Listens for exactly as long as it lives, since the constructor registers it and the destructor
// takes it off again.
class SoundRecorder : public EngineListener {
 public:
  SoundRecorder() { EngineEvents::AddListener(this); }
  ~SoundRecorder() override { EngineEvents::RemoveListener(this); }
  void OnSound(std::string_view source, std::string_view op, std::string_view clip, bool loop,
               float volume) override {
    // The arguments are views that may end with the call, so the text is copied into owned
    // strings.
    events.push_back({std::string(source), std::string(op), std::string(clip), loop, volume});
  }
  std::vector<SoundEvent> events;
};

std::shared_ptr<const AudioClip> Clip(std::string name, float seconds) {
  return std::make_shared<const AudioClip>(std::move(name), "", seconds);
}

// ---- WAV headers -------------------------------------------------------------------------

std::string Le(uint32_t v, int bytes) {
  std::string s;
  // Lowest byte first, as RIFF stores numbers: 22050 is 0x5622, so Le(22050, 2) gives 0x22 and
  // then 0x56.
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

std::string Chunk(std::string_view id, const std::string& body) {
  std::string c = std::string(id) + Le(static_cast<uint32_t>(body.size()), 4) + body;
  // RIFF chunks start at even offsets. The pad byte is not counted in the size field, so a 7-byte
  // body is stored with size 7 but takes 8 + 7 + 1 = 16 bytes.
  if (body.size() % 2) c += '\0';
  return c;
}

// The defaults describe plain mono 16-bit PCM, so a test names only the field it changes, and
// Wav({}, 44100) is one second long.
struct Fmt {
  uint16_t tag = 1;
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 16;
  // An int rather than uint16_t, so that -1 stays distinct from every value the header can hold, 0
  // included.
  int blockAlign = -1;  // -1: channels * bits / 8
  int extra = 0;        // bytes after the 16 basic ones (cbSize and beyond)
};

std::string FmtChunk(const Fmt& f) {
  // Stereo 16-bit gives 2 * (16 / 8) = 4 bytes per frame. The division is whole, so 12 bits would
  // count as one byte and 4 bits as none; cases with such depths set blockAlign themselves.
  const uint16_t align =
      f.blockAlign >= 0 ? static_cast<uint16_t>(f.blockAlign) : f.channels * (f.bits / 8);
  std::string body = Le(f.tag, 2) + Le(f.channels, 2) + Le(f.rate, 4) + Le(f.rate * align, 4) +
                     Le(align, 2) + Le(f.bits, 2) + std::string(static_cast<size_t>(f.extra), '\0');
  return Chunk("fmt ", body);
}

std::string Riff(const std::string& chunks) {
  // The RIFF size counts "WAVE" and the chunks but not the eight bytes before them, so it is the
  // file size less 8.
  return "RIFF" + Le(static_cast<uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

// The length is in bytes, not samples: seconds are dataBytes / (rate * frame size).
std::string Wav(const Fmt& f, uint32_t dataBytes) {
  return Riff(FmtChunk(f) + Chunk("data", std::string(dataBytes, '\x01')));
}

class WavFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetStderrEnabled(false);
    // The clip library is shared by the whole process, so it is emptied before and after each test
    // to keep cached clips from leaking between them.
    AudioClips::Clear();
    std::string pattern = (fs::temp_directory_path() / "audio-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a writable buffer, and pattern
    // holds the real directory afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    AudioClips::Clear();
    std::error_code ec;
    // The error_code overload keeps a failed clean-up from throwing.
    fs::remove_all(dir_, ec);
    Log::SetStderrEnabled(true);
  }
  fs::path Write(const std::string& name, const std::string& bytes) {
    fs::path p = dir_ / name;
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the path is handed back. Truncating lets the case loops reuse one file name.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    return p;
  }
  fs::path dir_;
};

TEST_F(WavFiles, EveryGameSoundLoadsWithTheLengthOfItsSamples) {
  const fs::path sounds = fs::path(ARENA_CONTENT_DIR) / "sounds";
  int seen = 0;
  for (const auto& entry : fs::directory_iterator(sounds)) {
    if (entry.path().extension() != ".wav") continue;
    ++seen;
    const std::string name = entry.path().stem().string();
    auto clip = AudioClips::Load(name, entry.path());
    ASSERT_NE(clip, nullptr) << entry.path();
    // tools/make_sounds.sh writes mono 22050 Hz 16-bit files with the plain 44-byte header.
    const double expected = static_cast<double>(fs::file_size(entry.path()) - 44) / 2 / 22050;
    EXPECT_NEAR(clip->length(), expected, 1e-4) << name;
    EXPECT_GT(clip->length(), 0.0f) << name;
    EXPECT_EQ(clip->name(), name);
    EXPECT_EQ(fs::path(clip->path()), entry.path());
  }
  // Without a count, an empty directory would pass. Adding or removing a sound means changing this
  // number.
  EXPECT_EQ(seen, 19);
}

struct GoodCase {
  const char* what;
  std::string bytes;
  float seconds;
};

TEST_F(WavFiles, LengthComesFromFormatAndDataWhateverElseTheFileHolds) {
  // A reader that skipped only the 7 counted bytes would land on the pad byte and misread the next
  // chunk's id.
  const std::string list = Chunk("LIST", std::string(7, 'x'));  // odd size: padded
  // Each length is data bytes over rate times frame size; the float case is 384000 / (48000 * 4) =
  // 2 s. In "partial last frame", 22051 bytes are 11025 whole frames and one spare byte. Counting
  // that byte would add about 0.00002 s, more than the tolerance, so it has to be dropped.
  const std::vector<GoodCase> cases = {
      {"mono 16-bit", Wav({}, 22050), 0.5f},
      {"stereo 44.1 kHz", Wav({.channels = 2, .rate = 44100}, 44100 * 4), 1.0f},
      {"8-bit 8 kHz", Wav({.rate = 8000, .bits = 8}, 2000), 0.25f},
      {"float", Wav({.tag = 3, .rate = 48000, .bits = 32}, 48000 * 4 * 2), 2.0f},
      {"extensible", Wav({.tag = 0xFFFE, .channels = 2, .extra = 24}, 22050 * 4), 1.0f},
      {"fmt with cbSize", Wav({.extra = 2}, 4410), 0.1f},
      {"chunks around fmt",
       Riff(list + FmtChunk({}) + list + Chunk("data", std::string(8820, '\0'))), 0.2f},
      {"partial last frame", Wav({}, 22051), 0.5f},
      {"no samples", Wav({}, 0), 0.0f},
  };
  for (const auto& c : cases) {
    LogCapture log;
    // Goes past the clip library, so a cached clip cannot stand in for the file just rewritten.
    auto clip = AudioClip::FromWav("Case", Write("good.wav", c.bytes));
    ASSERT_NE(clip, nullptr) << c.what;
    EXPECT_NEAR(clip->length(), c.seconds, 1e-6) << c.what;
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << c.what;
  }
}

struct BadCase {
  const char* what;
  std::string bytes;
};

TEST_F(WavFiles, GarbledFilesWarnNamingFileAndClipAndGiveNoClip) {
  std::string truncated = Wav({}, 1000);
  // The data chunk still claims 1000 bytes, but only 990 are left.
  truncated.resize(truncated.size() - 10);
  // Cases aim at one fault each. "frame size wrong" has 99 bytes, a whole number of 3-byte frames,
  // so only the mismatch with mono 16-bit is left to find. "data before format" holds both chunks
  // in the wrong order, and the last case claims 2^30 bytes where two follow.
  const std::vector<BadCase> cases = {
      {"empty", ""},
      {"text", "this is not a sound file at all, just words"},
      {"RIFF of another kind", "RIFF" + Le(4, 4) + "AVI "},
      {"RIFF header only", "RIFF" + Le(4, 4) + "WAVE"},
      {"compressed", Wav({.tag = 2, .bits = 4, .blockAlign = 256}, 512)},
      {"no channels", Wav({.channels = 0}, 100)},
      {"rate 0", Wav({.rate = 0}, 100)},
      {"12-bit samples", Wav({.bits = 12, .blockAlign = 2}, 100)},
      {"frame size wrong", Wav({.blockAlign = 3}, 99)},
      {"format block too short", Riff(Chunk("fmt ", std::string(8, '\0')) + Chunk("data", "ab"))},
      {"data before format", Riff(Chunk("data", "abcd") + FmtChunk({}))},
      {"no data", Riff(FmtChunk({}))},
      {"data cut short", truncated},
      {"chunk runs past end", Riff(FmtChunk({}) + "LIST" + Le(1u << 30, 4) + "xx")},
  };
  for (const auto& c : cases) {
    LogCapture log;
    const fs::path file = Write("bad.wav", c.bytes);
    EXPECT_EQ(AudioClips::Load("BadClip", file), nullptr) << c.what;
    // Every case uses the same name and path, so a remembered failure would skip the warning and
    // fail this count from the second case on.
    ASSERT_EQ(log.Count(LogLevel::Warning), 1) << c.what;
    EXPECT_TRUE(log.Contains(file.string())) << c.what;
    EXPECT_TRUE(log.Contains("BadClip")) << c.what;
  }
  LogCapture log;
  EXPECT_EQ(AudioClips::Load("Gone", dir_ / "missing.wav"), nullptr);
  EXPECT_TRUE(log.Contains((dir_ / "missing.wav").string()));
  EXPECT_EQ(AudioClips::CachedCount(), 0u);
}

TEST_F(WavFiles, LibrarySharesClipsAndForgetsFailures) {
  const fs::path file = Write("Beep.wav", Wav({}, 22050));
  auto first = AudioClips::Load("Beep", file);
  ASSERT_NE(first, nullptr);
  // Another spelling of the same path must find the same clip object, not an equal copy.
  EXPECT_EQ(AudioClips::Load("Beep", dir_ / "." / "Beep.wav"), first);
  // The name counts as well as the file: a clip carries its own name, so sharing one here would
  // report "Beep" for "Boop".
  auto other = AudioClips::Load("Boop", file);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, first);
  EXPECT_EQ(other->name(), "Boop");
  EXPECT_EQ(first->name(), "Beep");

  const fs::path broken = Write("Later.wav", "garbage");
  EXPECT_EQ(AudioClips::Load("Later", broken), nullptr);
  // Same path, now with good contents: 44100 bytes at 2 bytes a frame and 22050 Hz make one
  // second.
  Write("Later.wav", Wav({}, 44100));
  auto fixed = AudioClips::Load("Later", broken);
  ASSERT_NE(fixed, nullptr);
  EXPECT_FLOAT_EQ(fixed->length(), 1.0f);
  // Beep, Boop and the repaired Later; the failed load added nothing.
  EXPECT_EQ(AudioClips::CachedCount(), 3u);
}

// ---- sources on game time ----------------------------------------------------------------

// Runs each case with the headless backend installed and without any (the process-wide
// fallback): sources must behave the same either way.
class Source : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    Log::SetStderrEnabled(false);
    engine_ = std::make_unique<Engine>();
    if (GetParam()) engine_->AddModule(std::make_unique<NullAudioBackend>());
    object_ = &GameObject::Create("Speaker");
    source_ = &object_->AddComponent<AudioSource>();
    // The fallback backend lives as long as the process and may still hold voices from earlier
    // tests, so Voices() counts from this baseline.
    baseVoices_ = Backend().PlayingVoices();
  }
  void TearDown() override {
    engine_.reset();
    Log::SetStderrEnabled(true);
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Frame(kFrame);
  }
  AudioBackend& Backend() { return AudioBackend::Current(); }
  int Voices() { return Backend().PlayingVoices() - baseVoices_; }

  std::unique_ptr<Engine> engine_;
  GameObject* object_ = nullptr;
  AudioSource* source_ = nullptr;
  int baseVoices_ = 0;
  SoundRecorder recorder_;
};

INSTANTIATE_TEST_SUITE_P(Backends, Source, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Headless" : "NoModule"; });

TEST_P(Source, ClipAndOneShotEndAfterTheirLength) {
  source_->clip = Clip("Half", 0.5f);  // 30 frames
  source_->Play();
  // The checks fall at 29 and 31 frames, not at 30, because adding 1/60 thirty times in floating
  // point may land on either side of 0.5. The other timing tests keep the same one-frame margin.
  Run(29);
  EXPECT_TRUE(source_->isPlaying());
  Run(2);
  EXPECT_FALSE(source_->isPlaying());

  source_->PlayOneShot(Clip("Tenth", 0.1f));  // 6 frames
  Run(5);
  EXPECT_TRUE(source_->isPlaying());
  Run(2);
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(Voices(), 0);
}

TEST_P(Source, OneShotsOverlapAndEachEndsOnItsOwn) {
  auto half = Clip("Half", 0.5f);
  source_->PlayOneShot(half);
  Run(15);
  source_->PlayOneShot(half);
  EXPECT_EQ(Voices(), 2);
  // The first one-shot is now at 31 frames and the second at 16; 15 more bring the second to 31 as
  // well.
  Run(16);  // the first has ended, the second is half way
  EXPECT_EQ(Voices(), 1);
  EXPECT_TRUE(source_->isPlaying());
  Run(15);
  EXPECT_EQ(Voices(), 0);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_P(Source, LoopPlaysUntilStopped) {
  source_->clip = Clip("Tick", 0.1f);
  source_->loop = true;
  source_->Play();
  // Ten seconds, a hundred times the clip's length.
  Run(600);
  EXPECT_TRUE(source_->isPlaying());
  source_->Stop();
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(Voices(), 0);
}

TEST_P(Source, PlayRestartsItsClipWhileOneShotsCarryOn) {
  source_->PlayOneShot(Clip("Long", 2.0f));
  source_->clip = Clip("Half", 0.5f);
  source_->Play();
  Run(20);
  source_->Play();  // from the start again, not a second layer
  EXPECT_EQ(Voices(), 2);
  // Counted from the first Play this is frame 49, well past the clip's 30, so a second voice
  // proves that the restart began from zero. Two frames later it ends, and only the long one-shot
  // is left, at frame 51 of 120.
  Run(29);
  EXPECT_EQ(Voices(), 2);
  Run(2);
  EXPECT_EQ(Voices(), 1);
  EXPECT_TRUE(source_->isPlaying());
}

TEST_P(Source, StopEndsTheClipAndEveryOneShot) {
  source_->clip = Clip("Music", 1.0f);
  source_->loop = true;
  source_->Play();
  source_->PlayOneShot(Clip("A", 1.0f));
  source_->PlayOneShot(Clip("B", 1.0f));
  EXPECT_EQ(Voices(), 3);
  source_->Stop();
  EXPECT_EQ(Voices(), 0);
  EXPECT_FALSE(source_->isPlaying());
  source_->Play();  // a stopped source still plays again
  EXPECT_TRUE(source_->isPlaying());
}

// One way of making a source unable to play. The lambdas capture nothing, so they convert to plain
// function pointers.
struct Silencer {
  const char* what;
  void (*silence)(GameObject& object, AudioSource& source);
};

const Silencer kSilencers[] = {
    {"source disabled", [](GameObject&, AudioSource& s) { s.SetEnabled(false); }},
    {"object inactive", [](GameObject& o, AudioSource&) { o.SetActive(false); }},
    {"parent inactive",
     [](GameObject& o, AudioSource&) {
       GameObject& parent = GameObject::Create("Parent");
       o.transform().SetParent(&parent.transform());
       parent.SetActive(false);
     }},
};

TEST_P(Source, ADisabledSourcePlaysNothingAndSaysNothing) {
  for (const Silencer& s : kSilencers) {
    SCOPED_TRACE(s.what);
    GameObject& o = GameObject::Create("Quiet");
    AudioSource& quiet = o.AddComponent<AudioSource>();
    s.silence(o, quiet);
    // Cleared after silencing, so that only the calls below can fill it.
    recorder_.events.clear();
    LogCapture log;
    quiet.clip = Clip("Tune", 1.0f);
    quiet.Play();
    quiet.PlayOneShot(Clip("Pop", 1.0f));
    quiet.Stop();
    EXPECT_FALSE(quiet.isPlaying());
    EXPECT_EQ(Voices(), 0);
    EXPECT_TRUE(recorder_.events.empty());
    EXPECT_TRUE(log.Lines().empty());
  }
}

TEST_P(Source, SilencingAPlayingSourceStopsItForGood) {
  for (const Silencer& s : kSilencers) {
    SCOPED_TRACE(s.what);
    GameObject& o = GameObject::Create("Loud");
    AudioSource& loud = o.AddComponent<AudioSource>();
    loud.label = "loud";
    loud.clip = Clip("Tune", 1.0f);
    loud.loop = true;
    loud.Play();
    loud.PlayOneShot(Clip("Pop", 1.0f));
    recorder_.events.clear();
    s.silence(o, loud);
    EXPECT_EQ(Voices(), 0);
    // Two voices end but one event is sent: a stop is reported for the source's own clip, not for
    // its one-shots.
    ASSERT_EQ(recorder_.events.size(), 1u);
    EXPECT_EQ(recorder_.events[0].op, "stop");
    EXPECT_EQ(recorder_.events[0].clip, "Tune");
    // Back on, it stays quiet until told to play.
    loud.SetEnabled(true);
    o.SetActive(true);
    // Only the third silencer gives the object a parent. These lines undo all three, so the loop
    // need not know which one ran.
    if (GameObject* parent = o.parent()) parent->SetActive(true);
    EXPECT_TRUE(loud.isActiveAndEnabled());
    EXPECT_FALSE(loud.isPlaying());
  }
}

TEST_P(Source, DestroyingAPlayingSourceReleasesItsVoices) {
  source_->clip = Clip("Tune", 1.0f);
  source_->loop = true;
  source_->Play();
  // Five seconds long, so it cannot end by itself within the single frame below.
  source_->PlayOneShot(Clip("Pop", 5.0f));
  Destroy(*object_);
  // The voices are counted only after a frame, so the release may happen during it.
  Run(1);
  EXPECT_EQ(Voices(), 0);
}

TEST_P(Source, VoicesKeepGameTime) {
  source_->PlayOneShot(Clip("Half", 0.5f));
  Time::SetTimeScale(0);
  // Five seconds of frames, ten times the clip's length, with game time standing still.
  Run(300);
  EXPECT_TRUE(source_->isPlaying());
  Time::SetTimeScale(0.5f);
  Run(59);  // 29.5 frames of game time
  EXPECT_TRUE(source_->isPlaying());
  // At half speed 61 frames make 30.5, just past the clip's 30.
  Run(2);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_P(Source, VolumeIsClampedToZeroToOne) {
  // NaN needs its own row: every comparison with it is false, so a simple range check can let it
  // through. It must come out as silence.
  const std::pair<float, float> cases[] = {{1.5f, 1.0f},
                                           {-0.2f, 0.0f},
                                           {0.25f, 0.25f},
                                           {0.0f, 0.0f},
                                           {1.0f, 1.0f},
                                           {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                           {std::numeric_limits<float>::infinity(), 1.0f}};
  for (auto [set, want] : cases) {
    source_->SetVolume(set);
    EXPECT_EQ(source_->volume(), want) << set;
  }
}

TEST_P(Source, TheTraceHearsEachPlayAndStop) {
  source_->clip = Clip("Tune", 1.0f);
  source_->loop = true;
  source_->SetVolume(0.5f);
  source_->Play();
  source_->PlayOneShot(Clip("Pop", 1.0f), 0.5f);
  // 3.0 is held at 1, so this plays at 0.5 * 1 = 0.5, while the one above plays at 0.5 * 0.5 =
  // 0.25.
  source_->PlayOneShot(Clip("Bang", 1.0f), 3.0f);  // scales above 1 are held at 1
  // Set after the plays, so the first event carries the object's path and only the stop carries
  // the label.
  source_->label = "(AudioSource)FG";
  source_->Stop();
  source_->clip = nullptr;
  source_->Play();                // nothing to play, nothing said
  source_->PlayOneShot(nullptr);  // likewise

  const auto& e = recorder_.events;
  // Three starts and one stop; the two one-shots cut off by Stop() send nothing of their own.
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].source, object_->Path());  // no label: the object's path
  EXPECT_EQ(e[0].op, "play");
  EXPECT_EQ(e[0].clip, "Tune");
  EXPECT_TRUE(e[0].loop);
  EXPECT_FLOAT_EQ(e[0].volume, 0.5f);
  EXPECT_EQ(e[1].op, "one_shot");
  EXPECT_EQ(e[1].clip, "Pop");
  EXPECT_FALSE(e[1].loop);
  EXPECT_FLOAT_EQ(e[1].volume, 0.25f);
  EXPECT_FLOAT_EQ(e[2].volume, 0.5f);
  EXPECT_EQ(e[3].source, "(AudioSource)FG");
  EXPECT_EQ(e[3].op, "stop");
  EXPECT_EQ(e[3].clip, "Tune");
}

// ---- the backend itself ------------------------------------------------------------------

// Remembers the last volume given to each voice.
class VolumeSpy : public NullAudioBackend {
 public:
  Voice Start(const AudioClip& clip, bool loop, float volume) override {
    // The base call hands out the voice id, which is the key for later volume changes.
    Voice v = NullAudioBackend::Start(clip, loop, volume);
    volumes[v] = volume;
    return v;
  }
  void SetVolume(Voice voice, float volume) override {
    NullAudioBackend::SetVolume(voice, volume);
    volumes[voice] = volume;
  }
  std::map<Voice, float> volumes;
};

TEST(SourceVolume, ReachesWhatIsAlreadyPlayingWithEachOneShotsScale) {
  Engine engine;
  auto& spy = engine.AddModule(std::make_unique<VolumeSpy>());
  auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
  source.clip = Clip("Tune", 5.0f);
  source.Play();
  source.PlayOneShot(Clip("Pop", 5.0f), 0.5f);
  // The new volume is multiplied by each voice's own scale: 0.8 * 1 for the clip and 0.8 * 0.5 =
  // 0.4 for the one-shot.
  source.SetVolume(0.8f);
  ASSERT_EQ(spy.volumes.size(), 2u);
  // The map is sorted by voice id, so this relies on ids growing in the order voices are started.
  EXPECT_FLOAT_EQ(spy.volumes.begin()->second, 0.8f);
  EXPECT_FLOAT_EQ(std::next(spy.volumes.begin())->second, 0.4f);
  // Compares what was passed in with what the base backend stored.
  for (auto [voice, volume] : spy.volumes) EXPECT_FLOAT_EQ(spy.VolumeOf(voice), volume);
}

TEST(HeadlessBackend, PauseHoldsEveryVoiceWhereItIs) {
  Engine engine;
  auto& backend = engine.AddModule(std::make_unique<NullAudioBackend>());
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
  };
  auto half = Clip("Half", 0.5f);
  auto tenth = Clip("Tenth", 0.1f);
  const auto first = backend.Start(*half, false, 1);
  // The first voice uses 10 of its 30 frames before the pause; the 180 paused frames must not
  // count towards the rest.
  run(10);
  backend.Pause(true);
  EXPECT_TRUE(backend.paused());
  run(120);
  const auto during = backend.Start(*tenth, false, 1);  // waits for the pause to end, too
  run(60);
  EXPECT_TRUE(backend.IsPlaying(first));
  EXPECT_TRUE(backend.IsPlaying(during));
  backend.Pause(false);
  // The voice started during the pause has its whole 6 frames ahead of it: alive after 5, ended
  // after 7.
  run(5);
  EXPECT_TRUE(backend.IsPlaying(during));
  run(2);
  EXPECT_FALSE(backend.IsPlaying(during));
  run(12);  // 29 frames of playing time for the first
  EXPECT_TRUE(backend.IsPlaying(first));
  run(2);
  EXPECT_FALSE(backend.IsPlaying(first));
  EXPECT_EQ(backend.PlayingVoices(), 0);
  backend.Stop(first);  // ended or unknown voices are fine to stop
  backend.Stop(AudioBackend::kNoVoice);
}

TEST(HeadlessBackend, CurrentIsTheInstalledModuleElseOneFallback) {
  // Taken before an engine exists, so this is the fallback. An engine without an audio module must
  // leave it in use.
  AudioBackend& outside = AudioBackend::Current();
  Engine engine;
  EXPECT_EQ(&AudioBackend::Current(), &outside);
  auto& installed = engine.AddModule(std::make_unique<NullAudioBackend>());
  EXPECT_EQ(&AudioBackend::Current(), &installed);
}

}  // namespace
}  // namespace eng::test
