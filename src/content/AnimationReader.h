// Reads the animation clips and animator controllers (data/anim/*.json) into a library, and
// checks that each controller the game's code drives exists with what the code sets on it.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/anim/AnimationLibrary.h"
#include "platform/content/ContentResult.h"

class AnimationReader {
 public:
  // Loads every file of `dir` and checks the controllers the game needs: each missing one, or
  // one without a parameter or state the code sets, is an error of "<dir>/*.json". Unlike a
  // table, the library keeps what read well: a clip or controller with a problem is left out.
  static eng::ContentResult<eng::AnimationLibrary> Load(const std::filesystem::path& dir);
  // Every *.json in `dir` (sorted by name), each file's errors naming it; a missing folder is
  // one error.
  static eng::ContentResult<eng::AnimationLibrary> LoadFolder(const std::filesystem::path& dir);
  // One document's text; `file` names it in the errors.
  static eng::ContentResult<eng::AnimationLibrary> Parse(std::string_view text,
                                                         std::string_view file);
};
