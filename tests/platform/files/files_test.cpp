// The file interface: plain files and SDL_RWops read the same bytes, folders and missing files
// are not files, and an installed source (a phone's package) serves content, clips and fonts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "platform/ContentProblems.h"
#include "platform/audio/AudioClip.h"
#include "platform/files/Files.h"
#include "platform/files/plain/PlainFileSource.h"
#include "platform/files/sdl/SdlFileSource.h"
#include "platform/audio/wav_test_support.h"

namespace fs = std::filesystem;

namespace {

// A package of files held in memory, as an APK's assets would be.
class MemorySource final : public eng::FileSource {
 public:
  // Full path to contents. Open files refer to these strings without copying them, so an entry
  // must stay in place while a file on it is open.
  std::map<std::string, std::string> files;

  std::unique_ptr<eng::ContentFile> Open(const std::string& path) override {
    auto it = files.find(path);
    if (it == files.end()) return nullptr;
    struct File final : eng::ContentFile {
      const std::string& bytes;
      size_t at = 0;
      explicit File(const std::string& b) : bytes(b) {}
      uint64_t size() const override { return bytes.size(); }
      bool Read(void* into, size_t n) override {
        // Compares with what is left instead of adding to the position, which a huge n could
        // overflow. The position never passes the size, so the subtraction cannot wrap. A refused
        // read moves nothing.
        if (n > bytes.size() - at) return false;
        std::copy_n(bytes.data() + at, n, static_cast<char*>(into));
        at += n;
        return true;
      }
      bool Skip(uint64_t n) override {
        if (n > bytes.size() - at) return false;
        at += n;
        return true;
      }
    };
    return std::make_unique<File>(it->second);
  }
  bool IsFolder(const std::string& path) override { return path == "assets"; }
  std::vector<std::string> List(const std::string&, std::string_view) override { return {}; }
};

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("arena-files-" + std::to_string(getpid()));
    fs::create_directories(dir_ / "sub");
    // Each stream is a temporary that closes at the end of its statement, so the bytes are on disk
    // before a test reads them. b is written before a, so creation order differs from the sorted
    // order expected of List.
    std::ofstream(dir_ / "b.json") << "{\"b\": 2}";
    std::ofstream(dir_ / "a.json") << "{\"a\": 1}";
    std::ofstream(dir_ / "notes.txt") << "x";
    wav_test::WriteWav(dir_ / "tone.wav", 0.5f, true);
  }
  void TearDown() override {
    // The installed source is shared by the whole process; without this reset the next test would
    // read through the one left here.
    eng::Files::Install(nullptr);
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(FilesTest, PlainAndSdlSourcesAgree) {
  std::unique_ptr<eng::FileSource> sources[] = {std::make_unique<eng::PlainFileSource>(),
                                                std::make_unique<eng::SdlFileSource>()};
  for (auto& source : sources) {
    eng::Files::Install(std::move(source));
    EXPECT_EQ(eng::Files::ReadAll(dir_ / "a.json"), "{\"a\": 1}");
    EXPECT_FALSE(eng::Files::ReadAll(dir_ / "missing.json"));
    EXPECT_FALSE(eng::Files::Exists(dir_ / "sub")) << "a folder is not a file";
    EXPECT_TRUE(eng::Files::IsFolder(dir_ / "sub"));
    EXPECT_FALSE(eng::Files::IsFolder(dir_ / "a.json"));
    // Bare names in sorted order; the .txt file and the folder are left out.
    EXPECT_EQ(eng::Files::List(dir_, ".json"), (std::vector<std::string>{"a.json", "b.json"}));
    auto clip = eng::AudioClip::FromWav("Tone", dir_ / "tone.wav");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.5f, 1e-3f);

    auto file = eng::Files::Open(dir_ / "b.json");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size(), 8u);
    char c[8] = {};
    // The 8 bytes are {"b": 2}. Skipping 2 and reading 2 gives b" and leaves 4, so the read of 5
    // must fail.
    EXPECT_TRUE(file->Skip(2));
    EXPECT_TRUE(file->Read(c, 2));
    EXPECT_EQ(std::string(c, 2), "b\"");
    EXPECT_FALSE(file->Read(c, 5)) << "past the end";
  }
}

TEST_F(FilesTest, AnInstalledSourceServesContentAndClips) {
  auto source = std::make_unique<MemorySource>();
  // Read with a plain stream, before the package takes over, and in binary so that no byte is
  // changed.
  std::ifstream wav(dir_ / "tone.wav", std::ios::binary);
  source->files["assets/sounds/Tone.wav"] = {std::istreambuf_iterator<char>(wav), {}};
  source->files["assets/levels.json"] = "[1, 2]";
  eng::Files::Install(std::move(source));

  eng::ContentProblems problems("levels.json");
  EXPECT_EQ(problems.Read("assets/levels.json"), "[1, 2]");
  // The file does exist on disk, so this shows that an installed source is not backed up by plain
  // files. The failed read is the one problem that Take returns.
  EXPECT_FALSE(problems.Read(dir_ / "a.json")) << "the plain file is not in the package";
  EXPECT_EQ(problems.Take().size(), 1u);
  auto clip = eng::AudioClip::FromWav("Tone", "assets/sounds/Tone.wav");
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->length(), 0.5f, 1e-3f);
  EXPECT_TRUE(eng::Files::IsFolder("assets"));

  eng::Files::Install(nullptr);
  EXPECT_EQ(eng::Files::ReadAll(dir_ / "a.json"), "{\"a\": 1}") << "back to plain files";
}

}  // namespace
