// The string tables' cache: served only while every locale file is as it was, made again when
// one changes, and never trusted when damaged or when its tables break what the reader checks
// across files (the files are read, with a warning).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "content/LocaleTableReader.h"
#include "platform/LanguageCache.h"
#include "platform/Log.h"
#include "platform/files/ContentCache.h"

namespace fs = std::filesystem;

namespace {

using Tables = LocaleTableReader::Tables;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

bool Same(const Tables& a, const Tables& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].code != b[i].code || a[i].name != b[i].name || a[i].strings != b[i].strings ||
        a[i].numbers.decimal != b[i].numbers.decimal || a[i].numbers.group != b[i].numbers.group ||
        a[i].numbers.groupFrom != b[i].numbers.groupFrom)
      return false;
  }
  return true;
}

eng::LanguageTable* Find(Tables& tables, std::string_view code) {
  auto it = std::find_if(tables.begin(), tables.end(), [&](auto& t) { return t.code == code; });
  return it == tables.end() ? nullptr : &*it;
}

class LocaleCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("arena-locale-cache-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy(fs::path(ARENA_CONTENT_DIR) / "locale", locale());
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path locale() const { return dir_ / "locale"; }
  fs::path cache() const { return dir_ / "locale-cache.bin"; }
  // The folder's tables, through a cache at `cacheFile` (none when empty) that is then
  // committed, as a start that passes its checks does.
  Tables Load(const fs::path& cacheFile) {
    std::optional<eng::ContentCache> cache;
    if (!cacheFile.empty()) cache.emplace(cacheFile);
    auto result = LocaleTableReader::Load(locale(), cache ? &*cache : nullptr);
    EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.Lines().front());
    if (cache) {
      EXPECT_TRUE(cache->Commit());
    }
    return std::move(result.value);
  }
  // The fingerprint of the folder's files as they are now, as the reader makes it: English
  // first, then the others by code.
  uint64_t FingerprintNow() const {
    std::vector<std::string> codes;
    for (const auto& e : fs::directory_iterator(locale()))
      if (e.path().stem() != "en") codes.push_back(e.path().stem());
    std::sort(codes.begin(), codes.end());
    codes.insert(codes.begin(), "en");
    eng::ContentCache::Fingerprint f;
    for (const auto& c : codes) f.Add(c, ReadFile(locale() / (c + ".json")));
    return f.value();
  }

  fs::path dir_;
};

TEST_F(LocaleCacheTest, TheTablesAreServedWhileTheFilesMatchAndMadeAgainWhenOneChanges) {
  const Tables read = Load({});
  ASSERT_GE(read.size(), 2u);
  EXPECT_TRUE(Same(Load(cache()), read)) << "made from the files";
  ASSERT_TRUE(fs::exists(cache()));
  EXPECT_TRUE(Same(Load(cache()), read)) << "served from the cache";

  // Other tables under the files' own fingerprint are what a start then gets: proof that a
  // matching cache is served instead of the files.
  Tables marker = read;
  Find(marker, "de")->name = "Marker";
  ASSERT_TRUE(
      eng::ContentCache::Write(cache(), FingerprintNow(), eng::LanguageCache::Encode(marker)));
  Tables served = Load(cache());
  EXPECT_EQ(Find(served, "de")->name, "Marker");

  // An edit of one file, and the files are read again and the cache made again from them.
  std::string german = ReadFile(locale() / "de.json");
  const size_t at = german.find("\"Deutsch\"");
  ASSERT_NE(at, std::string::npos);
  german.replace(at, 9, "\"Deutsch!\"");
  std::ofstream(locale() / "de.json", std::ios::trunc) << german;
  Tables edited = Load(cache());
  EXPECT_EQ(Find(edited, "de")->name, "Deutsch!") << "a stale cache was served";
  std::string damage;
  auto kept = eng::ContentCache::Read(cache(), FingerprintNow(), damage);
  ASSERT_TRUE(kept) << damage;
  auto decoded = eng::LanguageCache::Decode(*kept);
  ASSERT_TRUE(decoded);
  EXPECT_TRUE(Same(*decoded, edited));
}

TEST_F(LocaleCacheTest, TablesTheFilesCouldNotHaveGivenAreRefusedAndTheFilesRead) {
  const Tables read = Load({});
  ASSERT_GE(read.size(), 2u);
  const std::string key = read.front().strings.begin()->first;
  std::string placed;  // an English text with a {place}
  for (const auto& [text, unused] : read.front().strings)
    if (text.find('{') != std::string::npos) placed = text;
  ASSERT_FALSE(placed.empty());

  struct Case {
    const char* what;
    void (*change)(Tables&, const std::string& key, const std::string& placed);
  };
  const Case cases[] = {
      {"a text left untranslated",
       [](Tables& t, const std::string& k, const std::string&) { t[1].strings.erase(k); }},
      {"a translation of a text English does not have",
       [](Tables& t, const std::string& k, const std::string&) {
         t[1].strings.erase(k);
         t[1].strings.emplace("not in English", "x");
       }},
      {"a translation without the text's places",
       [](Tables& t, const std::string&, const std::string& p) { t[1].strings[p] = "no place"; }},
      {"English not first",
       [](Tables& t, const std::string&, const std::string&) { std::swap(t[0], t[1]); }},
      {"no tables", [](Tables& t, const std::string&, const std::string&) { t.clear(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tables bad = read;
    c.change(bad, key, placed);
    ASSERT_TRUE(
        eng::ContentCache::Write(cache(), FingerprintNow(), eng::LanguageCache::Encode(bad)));
    eng::LogCapture log;
    EXPECT_TRUE(Same(Load(cache()), read));
    EXPECT_TRUE(log.Contains("does not hold whole, matching string tables"));
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
  }

  // Cut anywhere, an encoding is refused as a whole.
  const std::string bytes = eng::LanguageCache::Encode(read);
  ASSERT_TRUE(eng::LanguageCache::Decode(bytes));
  for (size_t n = 0; n < bytes.size(); n += 1 + n / 64)
    EXPECT_FALSE(eng::LanguageCache::Decode(std::string_view(bytes).substr(0, n))) << n;
}

}  // namespace
