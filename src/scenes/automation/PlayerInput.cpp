/*
 * Validates a JSON set of player inputs and then writes it to the player's input state.
 * CheckPlayerInput has to pass first, since WritePlayerInput converts the values without looking
 * at their types or ranges. Both walk kFlags for the on/off inputs, so the keys accepted and the
 * keys written stay the same, while move and look are handled by name.
 */
#include "scenes/automation/PlayerInput.h"

#include <array>
#include <cmath>
#include <string>

#include <glm/vec2.hpp>

#include "combat/PlayerInputState.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {

using nlohmann::json;

// Pairs a JSON key with the PlayerInputState setter it calls. A new row extends both the check and
// the write, but the key list in CheckPlayerInput's first message is separate text.
struct Flag {
  const char* key;
  void (PlayerInputState::*write)(bool);
};

constexpr std::array<Flag, 6> kFlags{{
    {"jump", &PlayerInputState::JumpInput},
    {"sprint", &PlayerInputState::SprintInput},
    {"meleattack", &PlayerInputState::meleInput},
    {"jumpattack", &PlayerInputState::jumpatackInput},
    {"beamattack", &PlayerInputState::beamInput},
    {"laserattack", &PlayerInputState::laserInput},
}};

bool IsVector(const json& v) {
  if (!v.is_array() || v.size() != 2) return false;
  for (const json& e : v)
    if (!e.is_number() || !std::isfinite(e.get<double>())) return false;
  return true;
}

glm::vec2 Vec2(const json& v) {
  return {v[0].get<float>(), v[1].get<float>()};
}

}  // namespace

std::string CheckPlayerInput(const json& value) {
  if (!value.is_object() || value.empty())
    return "needs an object with move, look, jump, sprint, meleattack, jumpattack, beamattack "
           "or laserattack";
  for (const auto& [key, v] : value.items()) {
    if (key == "move") {
      if (!IsVector(v)) return "move: needs [x, y]";
      for (const json& e : v)
        if (std::fabs(e.get<double>()) > 1.0) return "move: each component must be -1 to 1";
      continue;
    }
    if (key == "look") {
      if (!IsVector(v)) return "look: needs [x, y]";
      // The look delta becomes a float turn: 1e39 would be infinity and the camera NaN.
      for (const json& e : v)
        if (std::fabs(e.get<double>()) > 1.0e6) return "look: each component must be -1e6 to 1e6";
      continue;
    }
    // An unknown key is refused here because the write looks up only known keys and would silently
    // ignore a misspelt one.
    bool known = false;
    for (const Flag& f : kFlags) known = known || key == f.key;
    if (!known) return key + ": not a player input";
    if (!v.is_boolean()) return key + ": needs true or false";
  }
  return "";
}

bool WritePlayerInput(eng::Engine& engine, const json& value) {
  PlayerInputState* input = nullptr;
  for (eng::GameObject* o : engine.FindWithTag("Player"))
    if ((input = o->GetComponent<PlayerInputState>())) break;
  // Null means that no tagged object had the component; nothing has been written at this point.
  if (!input) return false;
  if (auto it = value.find("move"); it != value.end()) input->MoveInput(Vec2(*it));
  if (auto it = value.find("look"); it != value.end()) input->LookInput(Vec2(*it));
  for (const Flag& f : kFlags)
    if (auto it = value.find(f.key); it != value.end()) (input->*f.write)(it->get<bool>());
  return true;
}
