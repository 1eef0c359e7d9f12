// The parsed-content cache: served only while every animation file is as it was, made again
// when one changes, and never trusted when damaged (the files are read, with a warning).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "content/AnimationReader.h"
#include "platform/Log.h"
#include "platform/anim/AnimationCache.h"
#include "platform/files/ContentCache.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class ContentCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("arena-content-cache-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy(fs::path(ARENA_CONTENT_DIR) / "anim", anim());
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path anim() const { return dir_ / "anim"; }
  fs::path cache() const { return dir_ / "cache.bin"; }
  // The folder's library, through a cache at `cacheFile` (none when empty) that is then
  // committed, as a start that passes its checks does.
  eng::AnimationLibrary Load(const fs::path& cacheFile) {
    std::optional<eng::ContentCache> cache;
    if (!cacheFile.empty()) cache.emplace(cacheFile);
    auto result = AnimationReader::LoadFolder(anim(), cache ? &*cache : nullptr);
    EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.Lines().front());
    if (cache) {
      EXPECT_TRUE(cache->Commit());
    }
    return std::move(result.value);
  }
  // The fingerprint of the folder's files as they are now, as the reader makes it.
  uint64_t FingerprintNow() const {
    eng::ContentCache::Fingerprint f;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(anim())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    for (const auto& n : names) f.Add(n, ReadFile(anim() / n));
    return f.value();
  }

  fs::path dir_;
};

TEST_F(ContentCacheTest, TheCacheHoldsWhatTheFilesGiveAndIsServedWhileTheyMatch) {
  const std::string read = eng::AnimationCache::Encode(Load({}));
  ASSERT_FALSE(read.empty());
  EXPECT_EQ(eng::AnimationCache::Encode(Load(cache())), read) << "made from the files";
  ASSERT_TRUE(fs::exists(cache()));
  EXPECT_EQ(eng::AnimationCache::Encode(Load(cache())), read) << "served from the cache";

  // A cache of another library under the files' own fingerprint is what a start then gets:
  // proof that a matching cache is served instead of the files.
  eng::AnimationLibrary marker;
  marker.AddClip(std::make_shared<eng::AnimationClip>("Marker", 1.0f, false));
  ASSERT_TRUE(
      eng::ContentCache::Write(cache(), FingerprintNow(), eng::AnimationCache::Encode(marker)));
  EXPECT_NE(Load(cache()).Clip("Marker"), nullptr);

  // Any edit, even one that keeps the file's size, and the files are read again and the cache
  // made again from them.
  std::string player = ReadFile(anim() / "player.json");
  const size_t at = player.find("\"length\": 2.0");
  ASSERT_NE(at, std::string::npos);
  player.replace(at, 13, "\"length\": 3.0");
  WriteFile(anim() / "player.json", player);
  const eng::AnimationLibrary edited = Load(cache());
  EXPECT_EQ(edited.Clip("Marker"), nullptr) << "a stale cache was served";
  ASSERT_NE(edited.Clip("Idle"), nullptr);
  EXPECT_FLOAT_EQ(edited.Clip("Idle")->length, 3.0f);
  std::string damage;
  auto kept = eng::ContentCache::Read(cache(), FingerprintNow(), damage);
  ASSERT_TRUE(kept) << damage;
  EXPECT_EQ(*kept, eng::AnimationCache::Encode(edited));

  // A file added to the folder counts as a change too.
  WriteFile(anim() / "extra.json", "{}");
  EXPECT_FALSE(eng::ContentCache::Read(cache(), FingerprintNow(), damage));
  EXPECT_EQ(damage, "");
}

TEST_F(ContentCacheTest, ADamagedCacheWarnsAndTheFilesAreReadInstead) {
  const std::string read = eng::AnimationCache::Encode(Load({}));
  Load(cache());
  const std::string sound = ReadFile(cache());
  ASSERT_GT(sound.size(), 1000u);
  std::string flipped = sound;
  flipped[sound.size() / 2] ^= 0x40;
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"cut short", sound.substr(0, sound.size() - 100)},
      {"cut inside its header", sound.substr(0, 20)},
      {"one byte changed", flipped},
      {"empty", ""},
      {"not a cache", std::string(4096, 'x')},
      {"longer than it says", sound + "tail"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(cache(), c.bytes);
    eng::LogCapture log;
    EXPECT_EQ(eng::AnimationCache::Encode(Load(cache())), read);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(cache().string()));
    EXPECT_EQ(ReadFile(cache()), sound) << "made again from the files";
  }

  // A sound file around bytes that are not a library: refused as a whole, never half used.
  ASSERT_TRUE(eng::ContentCache::Write(cache(), FingerprintNow(), "\x01\0\0\0\xff\xff\xff\x7f"));
  eng::LogCapture log;
  EXPECT_EQ(eng::AnimationCache::Encode(Load(cache())), read);
  EXPECT_TRUE(log.Contains("does not hold a whole animation library"));
}

TEST(AnimationCache, EveryCutOfAnEncodingIsRefused) {
  const auto result = AnimationReader::LoadFolder(fs::path(ARENA_CONTENT_DIR) / "anim");
  ASSERT_TRUE(result.ok());
  const std::string bytes = eng::AnimationCache::Encode(result.value);
  ASSERT_TRUE(eng::AnimationCache::Decode(bytes));
  for (size_t n = 0; n < bytes.size(); n += 1 + n / 64)
    EXPECT_FALSE(eng::AnimationCache::Decode(std::string_view(bytes).substr(0, n))) << n;
}

}  // namespace
