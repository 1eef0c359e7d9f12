// Where the game's read-only files come from: plain files on the desktop, SDL_RWops (the APK's
// assets on Android) where SDL is loaded. Files holds the one in use.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/ContentFile.h"

namespace eng {

class FileSource {
 public:
  virtual ~FileSource() = default;

  // Null when the file is missing or cannot be read.
  virtual std::unique_ptr<ContentFile> Open(const std::string& path) = 0;
  virtual bool IsFolder(const std::string& path) = 0;
  // Whether Open would give a file. Sources that can tell without opening it say so, so that
  // checking a file before its reader opens it is not a second open.
  virtual bool IsFile(const std::string& path) { return Open(path) != nullptr; }
  // Names (not paths) of the entries directly in `folder` that end in `extension`, sorted; a
  // folder or a pipe so named is listed too, and Open then refuses it.
  virtual std::vector<std::string> List(const std::string& folder, std::string_view extension) = 0;
};

}  // namespace eng
