#include "platform/files/Files.h"

#include "platform/files/plain/PlainFileSource.h"

namespace eng {
namespace {

// A source replaced while a file from it is still open must outlive that file: sources are
// tiny and installed once or twice a run, so replaced ones are kept rather than freed.
std::vector<std::unique_ptr<FileSource>>& Sources() {
  static std::vector<std::unique_ptr<FileSource>> sources = [] {
    std::vector<std::unique_ptr<FileSource>> s;
    s.push_back(std::make_unique<PlainFileSource>());
    return s;
  }();
  return sources;
}

}  // namespace

void Files::Install(std::unique_ptr<FileSource> source) {
  Sources().push_back(source ? std::move(source) : std::make_unique<PlainFileSource>());
}

FileSource& Files::Source() {
  return *Sources().back();
}

std::unique_ptr<ContentFile> Files::Open(const std::filesystem::path& path) {
  return Source().Open(path.string());
}

std::optional<std::string> Files::ReadAll(const std::filesystem::path& path) {
  auto file = Open(path);
  if (!file) return std::nullopt;
  std::string bytes(static_cast<size_t>(file->size()), '\0');
  if (!bytes.empty() && !file->Read(bytes.data(), bytes.size())) return std::nullopt;
  return bytes;
}

bool Files::Exists(const std::filesystem::path& path) {
  return Source().IsFile(path.string());
}

bool Files::IsFolder(const std::filesystem::path& path) {
  return Source().IsFolder(path.string());
}

std::vector<std::string> Files::List(const std::filesystem::path& folder,
                                     std::string_view extension) {
  return Source().List(folder.string(), extension);
}

}  // namespace eng
