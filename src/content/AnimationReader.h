// Reads the animation clips and animator controllers (data/anim/*.json) into a library, and
// checks that each controller the game's code drives exists with what the code sets on it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ContentProblems.h"
#include "platform/anim/AnimationLibrary.h"

class AnimationReader {
 public:
  // Loads every file of `dir`; each file's problems name that file, and every controller,
  // parameter or state the game needs and does not find is a problem of `problems` (which names
  // the folder's files, "anim/*.json").
  static eng::AnimationLibrary Load(const std::filesystem::path& dir,
                                    eng::ContentProblems& problems);
  // Reads every *.json in `dir` (sorted by name). A missing folder is one problem line. Clips
  // and controllers with problems are left out; the rest load.
  static eng::AnimationLibrary LoadFolder(const std::string& dir,
                                          std::vector<std::string>& problems);
  // Parses one document's text into `lib`; `file` names it in problem lines.
  static void LoadText(eng::AnimationLibrary& lib, std::string_view file, std::string_view text,
                       std::vector<std::string>& problems);
};
