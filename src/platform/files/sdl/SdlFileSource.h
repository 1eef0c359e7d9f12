// Files read through SDL_RWops: on Android a relative path is looked up in the APK's assets
// first (the content folder is then a folder inside them), elsewhere it is a plain file.
#pragma once

#include "platform/files/FileSource.h"

namespace eng {

class SdlFileSource final : public FileSource {
 public:
  std::unique_ptr<ContentFile> Open(const std::string& path) override;
  // SDL cannot look into a folder of the assets: an asset folder is taken to exist (a missing
  // file in it is still reported by name when it is opened), and is listed as empty.
  bool IsFolder(const std::string& path) override;
  std::vector<std::string> List(const std::string& folder, std::string_view extension) override;
};

}  // namespace eng
