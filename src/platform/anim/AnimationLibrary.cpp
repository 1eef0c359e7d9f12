/*
 * Keeps clips and controllers as shared pointers by name; a lookup that finds nothing gives null.
 */
#include "platform/anim/AnimationLibrary.h"

namespace eng {

std::shared_ptr<const AnimationClip> AnimationLibrary::Clip(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::Controller(
    std::string_view name) const {
  auto it = controllers_.find(name);
  return it == controllers_.end() ? nullptr : it->second;
}

void AnimationLibrary::AddClip(std::shared_ptr<const AnimationClip> clip) {
  std::string name = clip->name;
  // Adding a name again replaces the entry, while whoever holds the old clip keeps it alive.
  clips_[name] = std::move(clip);
}

void AnimationLibrary::AddController(std::shared_ptr<const AnimatorController> controller) {
  std::string name = controller->name;
  controllers_[name] = std::move(controller);
}

}  // namespace eng
