/*
 * Loads the animation library and compares it with a fixed list of what the game's code relies on.
 * Load first passes on the problems found in the files themselves, then looks up each controller
 * of kNeeds with its parameters and states. A gap adds a problem and the check moves on, so one
 * run can name several.
 */
#include "scenes/AnimationContent.h"

#include <initializer_list>
#include <utility>

#include "platform/anim/Animator.h"

namespace anim_content {

namespace {

using Type = eng::AnimatorParameterType;

// The lists only refer to arrays that live as long as kNeeds does; a copy of a shorter-lived Need
// would be left with dangling lists.
struct Need {
  std::string_view controller;
  std::initializer_list<std::pair<std::string_view, Type>> parameters;
  std::initializer_list<std::string_view> states;
};

// What code sets or plays on each controller: the movement controller, the combat controller
// and the cooldown and ready looks of the attack buttons.
const Need kNeeds[] = {
    {kPlayer,
     {{"Speed", Type::Float},
      {"Grounded", Type::Bool},
      {"Jump", Type::Bool},
      {"FreeFall", Type::Bool},
      {"MotionSpeed", Type::Float},
      {"MeleAttack", Type::Bool},
      {"JumpAttack", Type::Bool},
      {"BeamAttack", Type::Bool},
      {"FireAttack", Type::Bool},
      {"Deathtig", Type::Trigger}},
     {"Idle"}},
    {kJumpCooldown, {{"play", Type::Trigger}}, {}},
    {kFireCooldown, {{"play", Type::Trigger}}, {}},
    {kJumpReady, {{"isActive", Type::Bool}}, {}},
    {kFireReady, {{"btnActive", Type::Bool}}, {}},
    {kTestEnemy, {{"Speed", Type::Float}}, {"Hit", "Death"}},
};

}  // namespace

eng::AnimationLibrary Load(const std::filesystem::path& dir, eng::ContentProblems& problems) {
  std::vector<std::string> fileProblems;
  eng::AnimationLibrary lib = eng::AnimationLibrary::Load(dir.string(), fileProblems);
  problems.Append(std::move(fileProblems));
  const std::string at = "/controllers";
  for (const Need& need : kNeeds) {
    const auto c = lib.Controller(need.controller);
    if (!c) {
      problems.Problem(at, "no usable controller named '" + std::string(need.controller) + "'");
      // Without the controller its parameters and states cannot be looked up, so it counts as one
      // problem.
      continue;
    }
    for (const auto& [name, type] : need.parameters) {
      // A wrong type is refused like a missing name: isActive declared as a Trigger fails where
      // kNeeds asks for a Bool.
      const eng::AnimatorParameter* p = c->FindParameter(eng::Animator::StringToHash(name));
      if (!p || p->type != type)
        problems.Problem(at, std::string(need.controller) + " needs the parameter '" +
                                 std::string(name) + "' of the type the game sets");
    }
    for (std::string_view state : need.states)
      if (c->FindState(state) < 0)
        problems.Problem(
            at, std::string(need.controller) + " needs the state '" + std::string(state) + "'");
  }
  return lib;
}

}  // namespace anim_content
