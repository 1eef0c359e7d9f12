// The clips and controllers of the content folder (data/anim/*.json), by name. Loaded once at
// start; the content check reports every problem as "file: JSON pointer: what is wrong".
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"

namespace eng {

class AnimationLibrary {
 public:
  // Reads every *.json in `dir` (sorted by name). A missing folder is one problem line. Clips
  // and controllers with problems are left out; the rest load.
  static AnimationLibrary Load(const std::string& dir, std::vector<std::string>& problems);
  // Parses one document's text; `file` names it in problem lines.
  void LoadText(std::string_view file, std::string_view text, std::vector<std::string>& problems);

  std::shared_ptr<const AnimationClip> Clip(std::string_view name) const;
  std::shared_ptr<const AnimatorController> Controller(std::string_view name) const;
  void AddClip(std::shared_ptr<const AnimationClip> clip);
  void AddController(std::shared_ptr<const AnimatorController> controller);
  size_t clipCount() const { return clips_.size(); }
  size_t controllerCount() const { return controllers_.size(); }

 private:
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
};

}  // namespace eng
