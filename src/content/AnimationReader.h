// Reads the animation clips and animator controllers (data/anim/*.json) into a library, and
// checks that each controller the game's code drives exists with what the code sets on it.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/anim/AnimationLibrary.h"
#include "platform/content/ContentResult.h"
#include "platform/files/ContentCache.h"

class AnimationReader {
 public:
  // Loads every file of `dir` and checks the controllers the game needs: each missing one, or
  // one without a parameter or state the code sets, is an error of "<dir>/*.json". Unlike a
  // table, the library keeps what read well: a clip or controller with a problem is left out.
  // With a `cache`, a library that read well is kept in it (written at its Commit) and served
  // instead of the JSON while every file's name and bytes are as they were (a damaged cache
  // warns and the files are read).
  static eng::ContentResult<eng::AnimationLibrary> Load(const std::filesystem::path& dir,
                                                        eng::ContentCache* cache = nullptr);
  // Every *.json in `dir` (sorted by name), each file's errors naming it; a missing folder is
  // one error.
  static eng::ContentResult<eng::AnimationLibrary> LoadFolder(const std::filesystem::path& dir,
                                                              eng::ContentCache* cache = nullptr);
  // One document's text; `file` names it in the errors.
  static eng::ContentResult<eng::AnimationLibrary> Parse(std::string_view text,
                                                         std::string_view file);
};
