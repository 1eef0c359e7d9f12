// The clips and controllers of the content folder (data/anim/*.json), by name. Filled once at
// start by the content reader, which reports every problem as "file: JSON pointer: what is wrong".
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
  std::shared_ptr<const AnimationClip> Clip(std::string_view name) const;
  std::shared_ptr<const AnimatorController> Controller(std::string_view name) const;
  void AddClip(std::shared_ptr<const AnimationClip> clip);
  void AddController(std::shared_ptr<const AnimatorController> controller);
  const std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>>& clips() const {
    return clips_;
  }
  const std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>&
  controllers() const {
    return controllers_;
  }
  size_t clipCount() const { return clips_.size(); }
  size_t controllerCount() const { return controllers_.size(); }

 private:
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
};

}  // namespace eng
