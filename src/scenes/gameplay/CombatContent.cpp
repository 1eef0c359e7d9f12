/*
 * Reads the fight's tuning from a JSON file over the defaults of CombatContent. Load walks the
 * document section by section through Reader, which copies a value only when it passes its checks
 * and otherwise records a problem under the value's JSON pointer. A bad value therefore does not
 * stop the load: the remaining fields are still checked, and one run can report several faults.
 * The result is returned even when problems were found, so the caller has to look at the problem
 * list to know whether the file was good.
 */
#include "scenes/gameplay/CombatContent.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/ContentProblems.h"

namespace {

using nlohmann::json;
using Pointer = json::json_pointer;

// Holds the problem collector by reference, so it must not outlive the one in Load. The `at`
// argument is the pointer of the parent; the methods that take a key append it themselves.
struct Reader {
  eng::ContentProblems& p;
  // A null result has already been reported, so callers just skip the section. Its inner fields
  // then add no problems of their own and keep their defaults.
  const json* Object(const json& parent, const Pointer& at, const char* key) {
    auto it = parent.find(key);
    if (it == parent.end() || !it->is_object()) {
      p.Problem(at / key, "must be an object");
      return nullptr;
    }
    return &*it;
  }
  void Number(const json& parent, const Pointer& at, const char* key, float& out, float min,
              float max) {
    auto it = parent.find(key);
    if (it == parent.end() || !it->is_number()) return p.Problem(at / key, "must be a number");
    // The range is tested in double, before narrowing, so a number too large for a float is
    // reported instead of becoming infinity.
    const double v = it->get<double>();
    if (!std::isfinite(v) || v < min || v > max)
      return p.Problem(at / key, "must be between " + std::to_string(min) + " and " +
                                     std::to_string(max));
    out = static_cast<float>(v);
  }
  // Stops at the first bad element and may leave `out` partly filled, so callers use the array
  // only on true. The problem names the element: a bad y in the third position is reported at
  // /testEnemy/positions/2/1.
  bool Numbers(const json& v, const Pointer& at, size_t n, float* out) {
    if (!v.is_array() || v.size() != n) {
      p.Problem(at, "must be an array of " + std::to_string(n) + " numbers");
      return false;
    }
    for (size_t i = 0; i < n; ++i) {
      if (!v[i].is_number() || !std::isfinite(v[i].get<double>())) {
        p.Problem(at / i, "must be a finite number");
        return false;
      }
      out[i] = v[i].get<float>();
    }
    return true;
  }
};

}  // namespace

CombatContent CombatContent::Load(const std::filesystem::path& file,
                                  std::vector<std::string>& problems) {
  CombatContent c;
  eng::ContentProblems p(file.string());
  Reader r{p};
  std::optional<json> doc;
  // If reading or parsing yields nothing, doc stays empty, both checks below are skipped and the
  // defaults are returned.
  if (auto text = p.Read(file)) doc = p.Parse(*text);
  const Pointer root;
  if (doc && !doc->is_object()) p.Problem(root, "must be an object");
  if (doc && doc->is_object()) {
    if (const json* pl = r.Object(*doc, root, "player")) {
      const Pointer at = root / "player";
      r.Number(*pl, at, "laserLenght", c.laserLenght, 0.05f, 20.0f);
      r.Number(*pl, at, "beamReach", c.beamReach, 0.5f, 200.0f);
      r.Number(*pl, at, "jumpRadius", c.jumpRadius, 0.1f, 50.0f);
      if (const json* o = r.Object(*pl, at, "punch")) {
        r.Number(*o, at / "punch", "radius", c.punchRadius, 0.05f, 10.0f);
        r.Number(*o, at / "punch", "length", c.punchLength, 0.1f, 20.0f);
      }
      if (const json* o = r.Object(*pl, at, "beam")) {
        r.Number(*o, at / "beam", "width", c.beamWidth, 0.05f, 20.0f);
        r.Number(*o, at / "beam", "height", c.beamHeight, 0.05f, 20.0f);
      }
      if (const json* o = r.Object(*pl, at, "fire")) {
        r.Number(*o, at / "fire", "width", c.fireWidth, 0.05f, 20.0f);
        r.Number(*o, at / "fire", "height", c.fireHeight, 0.05f, 20.0f);
        r.Number(*o, at / "fire", "length", c.fireLength, 0.05f, 50.0f);
      }
    }
    if (const json* e = r.Object(*doc, root, "testEnemy")) {
      const Pointer at = root / "testEnemy";
      r.Number(*e, at, "health", c.enemyHealth, 1.0f, 100000.0f);
      r.Number(*e, at, "moveSpeed", c.enemyMoveSpeed, 0.0f, 50.0f);
      r.Number(*e, at, "detectionRadius", c.enemyDetectionRadius, 0.0f, 1000.0f);
      r.Number(*e, at, "loseRadius", c.enemyLoseRadius, 0.0f, 1000.0f);
      r.Number(*e, at, "hitReactionTime", c.enemyHitReactionTime, 0.0f, 10.0f);
      if (auto it = e->find("color"); it != e->end()) {
        float rgb[3];
        // The file gives only red, green and blue; alpha is fixed at 1. A rejected colour leaves
        // the default.
        if (r.Numbers(*it, at / "color", 3, rgb)) c.enemyColor = glm::vec4(rgb[0], rgb[1], rgb[2], 1);
      } else {
        p.Problem(at / "color", "must be an array of 3 numbers");
      }
      auto attacks = e->find("attacks");
      if (attacks == e->end() || !attacks->is_array() || attacks->empty()) {
        p.Problem(at / "attacks", "must be a non-empty array");
      } else {
        for (size_t i = 0; i < attacks->size(); ++i) {
          const Pointer a = at / "attacks" / i;
          const json& j = (*attacks)[i];
          if (!j.is_object()) {
            p.Problem(a, "must be an object");
            continue;
          }
          eng::AiAttack attack;
          auto state = j.find("state");
          if (state == j.end() || !state->is_string() || state->get<std::string>().empty())
            p.Problem(a / "state", "must be a non-empty string");
          else
            attack.state = state->get<std::string>();
          r.Number(j, a, "range", attack.range, 0.1f, 100.0f);
          r.Number(j, a, "cooldown", attack.cooldown, 0.0f, 60.0f);
          r.Number(j, a, "damage", attack.damage, 0.0f, 100000.0f);
          r.Number(j, a, "length", attack.length, 0.05f, 60.0f);
          r.Number(j, a, "hitTime", attack.hitTime, 0.0f, 60.0f);
          // Compares whatever the two reads left behind, so a rejected value takes part with its
          // AiAttack default. A hitTime of 0.8 with a length of 0.6 is reported; equal values
          // pass.
          if (attack.hitTime > attack.length) p.Problem(a / "hitTime", "must lie within length");
          // Derived, not read from the file: a range of 2.0 gives a hitRange of 2.5.
          attack.hitRange = attack.range + 0.5f;
          // An attack with a faulty field is still added, unlike an entry that is no object, which
          // was skipped above.
          c.enemyAttacks.push_back(std::move(attack));
        }
      }
      auto positions = e->find("positions");
      if (positions == e->end() || !positions->is_array()) {
        p.Problem(at / "positions", "must be an array");
      } else {
        for (size_t i = 0; i < positions->size(); ++i) {
          float v[3];
          if (r.Numbers((*positions)[i], at / "positions" / i, 3, v))
            c.enemyPositions.emplace_back(v[0], v[1], v[2]);
        }
      }
    }
  }
  auto found = p.Take();
  // Appends, so problems the caller gathered earlier are kept.
  problems.insert(problems.end(), found.begin(), found.end());
  return c;
}
