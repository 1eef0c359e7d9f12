/*
 * Opens content through SDL_RWops and hands it out as a ContentFile that owns the handle. Open
 * turns folders away and settles the size before it wraps the handle, so a file object starts with
 * a known size and closes the handle when it goes. Questions about folders go to a temporary
 * PlainFileSource, which holds no state.
 */
#include "platform/files/sdl/SdlFileSource.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "platform/files/plain/PlainFileSource.h"

namespace eng {
namespace {

class SdlFile final : public ContentFile {
 public:
  SdlFile(SDL_RWops* rw, uint64_t size) : rw_(rw), size_(size) {}
  ~SdlFile() override { SDL_RWclose(rw_); }
  SdlFile(const SdlFile&) = delete;
  SdlFile& operator=(const SdlFile&) = delete;

  uint64_t size() const override { return size_; }
  bool Read(void* into, size_t bytes) override {
    // SDL_RWread may return short counts for large reads from compressed assets: loop.
    auto* at = static_cast<char*>(into);
    while (bytes > 0) {
      const size_t got = SDL_RWread(rw_, at, 1, bytes);
      // Zero means the end of the data or an error; either way the request cannot be met, and the
      // buffer may already be partly filled.
      if (got == 0) return false;
      at += got;
      bytes -= got;
    }
    return true;
  }
  bool Skip(uint64_t bytes) override {
    return SDL_RWseek(rw_, static_cast<Sint64>(bytes), RW_SEEK_CUR) >= 0;
  }

 private:
  SDL_RWops* rw_;
  uint64_t size_;
};

}  // namespace

std::unique_ptr<ContentFile> SdlFileSource::Open(const std::string& path) {
  std::error_code ec;
  // SDL opens folders on Linux as if they were empty files.
  if (std::filesystem::is_directory(path, ec)) return nullptr;
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return nullptr;
  const Sint64 size = SDL_RWsize(rw);
  // A negative size cast to unsigned would become an enormous length. No SdlFile owns the handle
  // yet, so it is closed by hand.
  if (size < 0) {
    SDL_RWclose(rw);
    return nullptr;
  }
  return std::make_unique<SdlFile>(rw, static_cast<uint64_t>(size));
}

bool SdlFileSource::IsFolder(const std::string& path) {
  if (PlainFileSource().IsFolder(path)) return true;
#ifdef __ANDROID__
  return std::filesystem::path(path).is_relative();
#else
  return false;
#endif
}

std::vector<std::string> SdlFileSource::List(const std::string& folder,
                                             std::string_view extension) {
  return PlainFileSource().List(folder, extension);
}

}  // namespace eng
