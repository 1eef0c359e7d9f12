#include "platform/files/plain/PlainFileSource.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {

class PlainFile final : public ContentFile {
 public:
  PlainFile(std::FILE* file, uint64_t size) : file_(file), size_(size) {}
  ~PlainFile() override { std::fclose(file_); }
  PlainFile(const PlainFile&) = delete;
  PlainFile& operator=(const PlainFile&) = delete;

  uint64_t size() const override { return size_; }
  bool Read(void* into, size_t bytes) override {
    return std::fread(into, 1, bytes, file_) == bytes;
  }
  bool Skip(uint64_t bytes) override {
    return std::fseek(file_, static_cast<long>(bytes), SEEK_CUR) == 0;
  }

 private:
  std::FILE* file_;
  uint64_t size_;
};

}  // namespace

std::unique_ptr<ContentFile> PlainFileSource::Open(const std::string& path) {
  // Opened first and then looked at, one walk of the path instead of three. Without blocking:
  // a pipe named like a content file must not hold the start until someone writes to it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  // open succeeds on a folder on Linux; a folder is not a file to read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  std::FILE* file = ::fdopen(fd, "rb");
  if (!file) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<PlainFile>(file, static_cast<uint64_t>(st.st_size));
}

bool PlainFileSource::IsFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) && access(path.c_str(), R_OK) == 0;
}

bool PlainFileSource::IsFolder(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

std::vector<std::string> PlainFileSource::List(const std::string& folder,
                                               std::string_view extension) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec))
    // Not only regular files: a folder or a pipe named like one is for its reader to report by
    // name, not to vanish from the list.
    if (e.path().extension() == extension) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace eng
