// A start reads each content file once: the content check, the first scene and its first frame
// open every file at most once between them (the tables and clips exactly once), and checking
// that a sound is there does not open it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioClips.h"
#include "platform/files/Files.h"
#include "platform/files/plain/PlainFileSource.h"
#include "scenes/menu_scene_fixture.h"

namespace {

// Plain files, counting each path's opens.
class CountingSource final : public eng::FileSource {
 public:
  explicit CountingSource(std::map<std::string, int>& opens) : opens_(opens) {}
  std::unique_ptr<eng::ContentFile> Open(const std::string& path) override {
    ++opens_[std::filesystem::path(path).lexically_normal().string()];
    return plain_.Open(path);
  }
  bool IsFolder(const std::string& path) override { return plain_.IsFolder(path); }
  bool IsFile(const std::string& path) override { return plain_.IsFile(path); }
  std::vector<std::string> List(const std::string& folder, std::string_view ext) override {
    return plain_.List(folder, ext);
  }

 private:
  std::map<std::string, int>& opens_;
  eng::PlainFileSource plain_;
};

class ContentReads : public ::testing::Test, protected scene_test::MenuScene {
 protected:
  void SetUp() override {
    // Clips are shared by the process: a clip an earlier test loaded would not be read here.
    eng::AudioClips::Clear();
    eng::Files::Install(std::make_unique<CountingSource>(opens_));
  }
  void TearDown() override {
    Stop();
    eng::Files::Install(nullptr);
  }
  int OpensOf(const std::filesystem::path& file) {
    auto it = opens_.find(file.lexically_normal().string());
    return it == opens_.end() ? 0 : it->second;
  }
  std::map<std::string, int> opens_;
};

TEST_F(ContentReads, TheStartOpensEachContentFileOnce) {
  Start(0);
  Frames(1);
  for (const auto& [file, opens] : opens_) EXPECT_LE(opens, 1) << file << " opened again";
  const std::filesystem::path data = ARENA_CONTENT_DIR;
  for (const char* folder : {"", "anim", "sounds"})
    for (const auto& entry : std::filesystem::directory_iterator(data / folder)) {
      if (!entry.is_regular_file()) continue;
      EXPECT_EQ(OpensOf(entry.path()), 1) << entry.path() << ": every content file is read";
    }
}

}  // namespace
