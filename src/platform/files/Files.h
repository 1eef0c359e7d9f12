// The one way the engine and the game read content, sound clips and the font: every read goes
// through the installed FileSource, so a phone build serves them from its package by installing
// another source, and nothing else in the code opens a content file.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/FileSource.h"

namespace eng {

class Files {
 public:
  // Replaces the source for every later read; null goes back to plain files. Install before
  // content loads (at start); open ContentFiles keep working on the source they came from.
  static void Install(std::unique_ptr<FileSource> source);
  static FileSource& Source();

  static std::unique_ptr<ContentFile> Open(const std::filesystem::path& path);
  // The whole file, or nullopt when it is missing or unreadable.
  static std::optional<std::string> ReadAll(const std::filesystem::path& path);
  // A readable file (not a folder); the plain source answers without opening it.
  static bool Exists(const std::filesystem::path& path);
  static bool IsFolder(const std::filesystem::path& path);
  static std::vector<std::string> List(const std::filesystem::path& folder,
                                       std::string_view extension);
};

}  // namespace eng
