// Files read straight from the file system: the desktop's and the headless runs' source, and
// the fallback when no other is installed.
#pragma once

#include "platform/files/FileSource.h"

namespace eng {

class PlainFileSource final : public FileSource {
 public:
  std::unique_ptr<ContentFile> Open(const std::string& path) override;
  bool IsFolder(const std::string& path) override;
  bool IsFile(const std::string& path) override;
  std::vector<std::string> List(const std::string& folder, std::string_view extension) override;
};

}  // namespace eng
