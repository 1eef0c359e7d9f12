#include "scenes/templates/EnemyContent.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/ContentProblems.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/Animator.h"

namespace {

using nlohmann::json;
using Pointer = json::json_pointer;

class Checker : public eng::ContentProblems {
 public:
  using ContentProblems::ContentProblems;

  void Number(const json& o, const Pointer& at, const char* key, float& out, float min, float max) {
    auto it = o.find(key);
    if (it == o.end()) return Problem(at / key, "missing");
    const double v = it->is_number() ? it->get<double>() : NAN;
    if (!std::isfinite(v) || v < min || v > max)
      return Problem(at / key, "must be a number from " + Show(min) + " to " + Show(max));
    out = static_cast<float>(v);
  }
  void Text(const json& o, const Pointer& at, const char* key, std::string& out) {
    auto it = o.find(key);
    if (it == o.end()) return Problem(at / key, "missing");
    if (!it->is_string() || it->get<std::string>().empty())
      return Problem(at / key, "must be a non-empty string");
    out = it->get<std::string>();
  }
  void Color(const json& o, const Pointer& at, const char* key, glm::vec4& out) {
    auto it = o.find(key);
    if (it == o.end()) return Problem(at / key, "missing");
    if (!it->is_array() || it->size() != 3 ||
        !std::all_of(it->begin(), it->end(), [](const json& c) {
          return c.is_number() && c.get<double>() >= 0 && c.get<double>() <= 1;
        }))
      return Problem(at / key, "must be [r, g, b] with each from 0 to 1");
    out = glm::vec4((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), 1.0f);
  }
  void Keys(const json& o, const Pointer& at, std::initializer_list<const char*> known) {
    for (const auto& item : o.items())
      if (std::none_of(known.begin(), known.end(), [&](const char* k) { return item.key() == k; }))
        Problem(at / item.key(), "unknown key");
  }

 private:
  static std::string Show(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
};

bool HasEvent(const eng::AnimationClip& clip, std::string_view op) {
  return std::any_of(clip.events().begin(), clip.events().end(),
                     [&](const eng::AnimationEvent& e) { return e.op == op; });
}

EnemyAttack ReadAttack(Checker& c, const json& a, const Pointer& at,
                       const eng::AnimatorController* controller) {
  EnemyAttack out;
  if (!a.is_object()) {
    c.Problem(at, "must be an object");
    return out;
  }
  c.Keys(a, at,
         {"state", "range", "cooldown", "damage", "hitTime", "length", "hitRange", "hitAngle"});
  c.Text(a, at, "state", out.state);
  c.Number(a, at, "range", out.range, 0.1f, 100.0f);
  c.Number(a, at, "cooldown", out.cooldown, 0.0f, 60.0f);
  c.Number(a, at, "damage", out.damage, 0.0f, 10000.0f);
  c.Number(a, at, "length", out.length, 0.05f, 30.0f);
  c.Number(a, at, "hitRange", out.hitRange, 0.1f, 100.0f);
  c.Number(a, at, "hitAngle", out.hitAngle, 1.0f, 360.0f);
  c.Number(a, at, "hitTime", out.hitTime, -1.0f, 30.0f);
  if (out.hitTime >= 0 && out.hitTime > out.length)
    c.Problem(at / "hitTime", "lands after the attack's length");
  if (out.hitTime < 0 && out.hitTime != -1.0f)
    c.Problem(at / "hitTime", "must be -1 (the \"AiHit\" key frame) or 0 or more");
  if (!controller || out.state.empty()) return out;
  const int s = controller->FindState(out.state);
  if (s < 0) {
    c.Problem(at / "state",
              "controller '" + controller->name + "' has no state '" + out.state + "'");
  } else if (out.hitTime < 0) {
    const auto& clip = controller->states()[static_cast<size_t>(s)].clip;
    if (!clip || !HasEvent(*clip, "AiHit"))
      c.Problem(at / "hitTime",
                "-1 needs an \"AiHit\" key frame in the clip of '" + out.state + "'");
  }
  return out;
}

EnemyKind ReadKind(Checker& c, const json& e, const Pointer& at,
                   const eng::AnimationLibrary& anim) {
  EnemyKind k;
  c.Keys(e, at,
         {"name", "controller", "startingHealth", "XpGivesOnDeath", "moveSpeed", "turnSpeed",
          "detectionRadius", "detectionAngle", "loseRadius", "separation", "hitReactionTime",
          "hitState", "deathState", "attacks", "colors"});
  c.Text(e, at, "name", k.name);
  c.Text(e, at, "controller", k.controller);
  c.Number(e, at, "startingHealth", k.startingHealth, 1.0f, 100000.0f);
  c.Number(e, at, "XpGivesOnDeath", k.XpGivesOnDeath, 0.0f, 100000.0f);
  c.Number(e, at, "moveSpeed", k.moveSpeed, 0.0f, 50.0f);
  c.Number(e, at, "turnSpeed", k.turnSpeed, 1.0f, 3600.0f);
  c.Number(e, at, "detectionRadius", k.detectionRadius, 0.0f, 1000.0f);
  c.Number(e, at, "detectionAngle", k.detectionAngle, 1.0f, 360.0f);
  c.Number(e, at, "loseRadius", k.loseRadius, 0.0f, 1000.0f);
  if (k.loseRadius < k.detectionRadius)
    c.Problem(at / "loseRadius", "must not be below detectionRadius");
  c.Number(e, at, "separation", k.separation, 0.0f, 50.0f);
  c.Number(e, at, "hitReactionTime", k.hitReactionTime, 0.0f, 10.0f);
  c.Text(e, at, "hitState", k.hitState);
  c.Text(e, at, "deathState", k.deathState);

  const eng::AnimatorController* controller = nullptr;
  if (!k.controller.empty()) {
    controller = anim.Controller(k.controller).get();
    if (!controller) {
      c.Problem(at / "controller", "no animator controller '" + k.controller + "' in anim/");
    } else {
      for (const std::string* state : {&k.hitState, &k.deathState})
        if (!state->empty() && controller->FindState(*state) < 0)
          c.Problem(at / (state == &k.hitState ? "hitState" : "deathState"),
                    "controller '" + k.controller + "' has no state '" + *state + "'");
      const auto* speed = controller->FindParameter(eng::Animator::StringToHash("Speed"));
      if (!speed || speed->type != eng::AnimatorParameterType::Float)
        c.Problem(at / "controller", "controller '" + k.controller + "' has no float \"Speed\"");
    }
  }

  auto attacks = e.find("attacks");
  if (attacks == e.end() || !attacks->is_array() || attacks->empty()) {
    c.Problem(at / "attacks", "must be an array of at least one attack");
  } else {
    for (size_t i = 0; i < attacks->size(); ++i)
      k.attacks.push_back(ReadAttack(c, (*attacks)[i], at / "attacks" / i, controller));
  }

  auto colors = e.find("colors");
  if (colors == e.end() || !colors->is_object()) {
    c.Problem(at / "colors", "must be an object with body, belly, accent, eyes and effect");
  } else {
    const Pointer ca = at / "colors";
    c.Keys(*colors, ca, {"body", "belly", "accent", "eyes", "effect"});
    c.Color(*colors, ca, "body", k.body);
    c.Color(*colors, ca, "belly", k.belly);
    c.Color(*colors, ca, "accent", k.accent);
    c.Color(*colors, ca, "eyes", k.eyes);
    c.Color(*colors, ca, "effect", k.effect);
  }
  return k;
}

}  // namespace

const EnemyKind* EnemyContent::Find(std::string_view name) const {
  for (const EnemyKind& k : kinds)
    if (k.name == name) return &k;
  return nullptr;
}

EnemyContent EnemyContent::Load(const std::filesystem::path& file,
                                const eng::AnimationLibrary& anim,
                                std::vector<std::string>& problems) {
  EnemyContent out;
  Checker c(file.string());
  auto text = c.Read(file);
  auto doc = text ? c.Parse(*text) : std::nullopt;
  const json* list = doc ? c.TopArray(*doc, "enemies", "enemy kinds") : nullptr;
  if (doc && doc->is_object()) {
    c.Keys(*doc, Pointer(), {"layer", "enemies"});
    auto layer = doc->find("layer");
    if (layer == doc->end() || !layer->is_number_integer() || layer->get<long long>() < 0 ||
        layer->get<long long>() > 31)
      c.Problem("/layer", "must be a whole number from 0 to 31");
    else
      out.layer = layer->get<int>();
  }
  if (list) {
    std::set<std::string> seen;
    for (size_t i = 0; i < list->size(); ++i) {
      const Pointer at = Pointer("/enemies") / i;
      const json& e = (*list)[i];
      if (!e.is_object()) {
        c.Problem(at, "must be an object");
        continue;
      }
      EnemyKind k = ReadKind(c, e, at, anim);
      if (k.name.empty()) continue;
      if (std::none_of(kEnemyKindNames.begin(), kEnemyKindNames.end(),
                       [&](const char* n) { return k.name == n; }))
        c.Problem(at / "name", "'" + k.name + "' is not an enemy template");
      else if (!seen.insert(k.name).second)
        c.Problem(at / "name", "repeats '" + k.name + "'");
      else
        out.kinds.push_back(std::move(k));
    }
    for (const char* n : kEnemyKindNames)
      if (!seen.contains(n)) c.Problem("/enemies", std::string("has no '") + n + "'");
    // Level rows name big monsters by index: keep the listed order whatever the file's.
    std::stable_sort(out.kinds.begin(), out.kinds.end(),
                     [](const EnemyKind& a, const EnemyKind& b) {
                       auto rank = [](const EnemyKind& k) {
                         return std::find_if(kEnemyKindNames.begin(), kEnemyKindNames.end(),
                                             [&](const char* n) { return k.name == n; }) -
                                kEnemyKindNames.begin();
                       };
                       return rank(a) < rank(b);
                     });
  }
  auto lines = c.Take();
  problems.insert(problems.end(), lines.begin(), lines.end());
  return out;
}
