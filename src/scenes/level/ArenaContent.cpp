#include "scenes/level/ArenaContent.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "enemies/Cockrich.h"
#include "enemies/Dragon.h"
#include "enemies/MecVarkaan.h"
#include "enemies/Rex.h"
#include "enemies/hydra.h"
#include "platform/ContentProblems.h"
#include "scenes/templates/EnemyContent.h"

namespace {

using nlohmann::json;
using Pointer = json::json_pointer;

struct Reader {
  eng::ContentProblems& p;

  const json* Find(const json& parent, const Pointer& at, const char* key, bool (json::*is)() const,
                   const char* what) {
    auto it = parent.find(key);
    if (it == parent.end() || !((*it).*is)()) {
      p.Problem(at / key, std::string("must be ") + what);
      return nullptr;
    }
    return &*it;
  }
  bool Number(const json& parent, const Pointer& at, const char* key, float& out, float min,
              float max) {
    auto it = parent.find(key);
    const double v = it != parent.end() && it->is_number() ? it->get<double>() : NAN;
    if (!std::isfinite(v) || v < min || v > max) {
      p.Problem(at / key, "must be a number from " + Text(min) + " to " + Text(max));
      return false;
    }
    out = static_cast<float>(v);
    return true;
  }
  bool Vec(const json& v, const Pointer& at, size_t n, float* out) {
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
  bool Point(const json& v, const Pointer& at, float limit, glm::vec2& out) {
    float xz[2];
    if (!Vec(v, at, 2, xz)) return false;
    if (std::abs(xz[0]) > limit || std::abs(xz[1]) > limit) {
      p.Problem(at, "lies outside the arena's walls");
      return false;
    }
    out = glm::vec2(xz[0], xz[1]);
    return true;
  }
  glm::vec4 Color(const json& parent, const Pointer& at, const char* key) {
    float rgb[3] = {1, 1, 1};
    if (auto it = parent.find(key); it != parent.end())
      Vec(*it, at / key, 3, rgb);
    else
      p.Problem(at / key, "must be an array of 3 numbers");
    return glm::vec4(rgb[0], rgb[1], rgb[2], 1.0f);
  }
  static std::string Text(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }

  ArenaContent::Monster Monster(const json& j, const Pointer& at, const EnemyContent& enemies) {
    ArenaContent::Monster m;
    if (!j.is_object()) {
      p.Problem(at, "must be an object");
      return m;
    }
    for (const char* key : {"kind", "name"}) {
      auto it = j.find(key);
      if (it == j.end() || !it->is_string() || it->get<std::string>().empty())
        p.Problem(at / key, "must be a non-empty string");
      else
        (std::string(key) == "kind" ? m.kind : m.name) = it->get<std::string>();
    }
    Number(j, at, "speedScale", m.speedScale, 0.1f, 5);
    Number(j, at, "damageScale", m.damageScale, 0.1f, 10);
    const float divisor = ArenaContent::Divisor(m.kind);
    const EnemyKind* kind = enemies.Find(m.kind);
    if (!m.kind.empty() && (divisor == 0 || !kind)) {
      p.Problem(at / "kind", "must be hydra, Dragon, Cockrich or MecVarkaan");
      return m;
    }
    if (!kind) return m;
    m.health = kind->startingHealth;
    m.moveSpeed = kind->moveSpeed * m.speedScale;
    for (const EnemyAttack& a : kind->attacks)
      m.strongest = std::max(m.strongest, a.damage * m.damageScale);
    // The bar divides by the script's constant: any other start would not read full.
    if (m.health != divisor)
      p.Problem(at / "kind", m.kind + "'s startingHealth in enemies.json must be " + Text(divisor) +
                                 ", its bar's full health");
    return m;
  }
};

}  // namespace

int ArenaContent::SmallAtStart(int level) const {
  if (smallAtStart.empty()) return 0;
  const size_t i =
      static_cast<size_t>(std::clamp(level, 0, static_cast<int>(smallAtStart.size()) - 1));
  return smallAtStart[i];
}

float ArenaContent::Divisor(const std::string& kind) {
  if (kind == "hydra") return hydra::kHealthDivisor;
  if (kind == "Dragon") return Dragon::kHealthDivisor;
  if (kind == "Cockrich") return Cockrich::kHealthDivisor;
  if (kind == "MecVarkaan") return MecVarkaan::kHealthDivisor;
  return 0;
}

ArenaContent ArenaContent::Load(const std::filesystem::path& file, const EnemyContent& enemies,
                                const std::vector<LevelEntry>& levels,
                                std::string_view levelsSource, std::vector<std::string>& problems) {
  ArenaContent c;
  eng::ContentProblems p(file.string());
  Reader r{p};
  std::optional<json> doc;
  if (auto text = p.Read(file)) doc = p.Parse(*text);
  const Pointer root;
  if (doc && !doc->is_object()) p.Problem(root, "must be an object");
  if (doc && doc->is_object()) {
    if (const json* b = r.Find(*doc, root, "bounds", &json::is_object, "an object")) {
      r.Number(*b, root / "bounds", "halfSize", c.halfSize, 10, 500);
      r.Number(*b, root / "bounds", "wallHeight", c.wallHeight, 1, 100);
      r.Number(*b, root / "bounds", "fallLimit", c.fallLimit, -1000, -1);
      c.wallColor = r.Color(*b, root / "bounds", "color");
    }
    const float inside = c.halfSize - 1.0f;
    if (const json* gs = r.Find(*doc, root, "startGroups", &json::is_array, "an array")) {
      if (gs->empty()) p.Problem(root / "startGroups", "must hold at least one group");
      for (size_t i = 0; i < gs->size(); ++i) {
        const Pointer at = root / "startGroups" / i;
        const json& g = (*gs)[i];
        if (!g.is_object()) {
          p.Problem(at, "must be an object");
          continue;
        }
        Group group;
        if (auto it = g.find("player"); it != g.end())
          r.Point(*it, at / "player", inside, group.player);
        else
          p.Problem(at / "player", "missing");
        r.Number(g, at, "yaw", group.yaw, -360, 360);
        if (const json* es = r.Find(g, at, "enemies", &json::is_array, "an array of points")) {
          if (es->empty()) p.Problem(at / "enemies", "must hold at least one enemy point");
          for (size_t k = 0; k < es->size(); ++k) {
            glm::vec2 point;
            if (r.Point((*es)[k], at / "enemies" / k, inside, point))
              group.enemies.push_back(point);
          }
        }
        c.groups.push_back(std::move(group));
      }
    }
    if (const json* sp = r.Find(*doc, root, "spawnPoints", &json::is_array, "an array")) {
      for (size_t i = 0; i < sp->size(); ++i) {
        glm::vec2 point;
        if (r.Point((*sp)[i], root / "spawnPoints" / i, inside, point))
          c.spawnPoints.push_back(point);
      }
    }
    if (const json* bm = r.Find(*doc, root, "bigMonsters", &json::is_array, "an array")) {
      for (size_t i = 0; i < bm->size(); ++i) {
        const Pointer at = root / "bigMonsters" / i;
        Monster m = r.Monster((*bm)[i], at, enemies);
        c.bigMonsters.push_back(std::move(m));
      }
      if (bm->empty()) p.Problem(root / "bigMonsters", "must hold at least one monster");
    }
    if (const json* se = r.Find(*doc, root, "smallEnemies", &json::is_object, "an object")) {
      const Pointer at = root / "smallEnemies";
      if (const json* kinds = r.Find(*se, at, "kinds", &json::is_array, "an array of templates")) {
        for (size_t i = 0; i < kinds->size(); ++i) {
          const json& k = (*kinds)[i];
          const EnemyKind* kind = k.is_string() ? enemies.Find(k.get<std::string>()) : nullptr;
          if (!kind || Divisor(kind->name) != 0)
            p.Problem(at / "kinds" / i, "must name a small enemy of enemies.json");
          else if (kind->startingHealth != Rex::kHealthDivisor)
            p.Problem(at / "kinds" / i, kind->name + "'s startingHealth in enemies.json must be " +
                                            "30, the small bar's full health");
          else
            c.smallKinds.push_back(kind->name);
        }
        if (kinds->empty()) p.Problem(at / "kinds", "must hold at least one kind");
      }
      if (const json* counts =
              r.Find(*se, at, "atStart", &json::is_array, "an array, one per level")) {
        if (counts->empty()) p.Problem(at / "atStart", "must hold at least one count");
        for (size_t i = 0; i < counts->size(); ++i) {
          const json& n = (*counts)[i];
          const long long v = n.is_number_integer() ? n.get<long long>() : -1;
          if (v < kMinSmallAtStart || v > static_cast<long long>(c.spawnPoints.size()))
            p.Problem(at / "atStart" / i,
                      "must be a whole number from " + std::to_string(kMinSmallAtStart) +
                          " to the " + std::to_string(c.spawnPoints.size()) + " spawn points");
          else
            c.smallAtStart.push_back(static_cast<int>(v));
        }
      }
    }
    if (const json* st = r.Find(*doc, root, "stars", &json::is_object, "an object")) {
      r.Number(*st, root / "stars", "healthForStar", c.starHealth, 0, 1);
      r.Number(*st, root / "stars", "parSecondsPerKill", c.starParSecondsPerKill, 1, 100000);
    }
  }
  auto found = p.Take();
  problems.insert(problems.end(), found.begin(), found.end());

  // The level table names monsters of this file by index; it is read before this one.
  eng::ContentProblems lp(levelsSource);
  for (size_t i = 0; i < levels.size() && !c.bigMonsters.empty(); ++i) {
    const LevelEntry& level = levels[i];
    const Pointer at = Pointer("/levels") / i;
    if (level.EnemyPrefeabNum.empty()) {
      lp.Problem(at / "EnemyPrefeabNum", "missing: the gameplay scene needs one or two monsters");
      continue;
    }
    bool inside = true;
    for (size_t k = 0; k < level.EnemyPrefeabNum.size(); ++k)
      if (static_cast<size_t>(level.EnemyPrefeabNum[k]) >= c.bigMonsters.size()) {
        lp.Problem(at / "EnemyPrefeabNum" / k,
                   "must be below " + std::to_string(c.bigMonsters.size()) +
                       ", the number of big monsters in " + file.filename().string());
        inside = false;
      }
    // Big monsters do not come back: a target above the monsters it activates cannot be won.
    if (level.EnimesAmount > static_cast<int>(level.EnemyPrefeabNum.size()))
      lp.Problem(at / "EnimesAmount", "is more than the " +
                                          std::to_string(level.EnemyPrefeabNum.size()) +
                                          " big monsters the level activates");
    if (level.EnemyPrefeabNum.size() == 2 && level.EnemyPrefeabNum[0] == level.EnemyPrefeabNum[1])
      lp.Problem(at / "EnemyPrefeabNum", "names the same monster twice");
    if (!inside) continue;
    const Monster& shown = c.bigMonsters[static_cast<size_t>(level.EnemyPrefeabNum[0])];
    if (shown.health == 0) continue;  // its kind is already reported as unknown
    const Pointer ui = at / "levelUiInfo";
    auto differs = [](float a, float b) { return std::abs(a - b) > 0.01f; };
    if (level.ui.enemyName != shown.kind)
      lp.Problem(ui / "enemyName", "must be " + shown.kind + ", the level's first monster");
    if (differs(level.ui.enemyH, shown.health))
      lp.Problem(ui / "enemyH",
                 "must be " + Reader::Text(shown.health) + ", " + shown.name + "'s health");
    if (differs(level.ui.enemyS, shown.ShownSpeed()))
      lp.Problem(ui / "enemyS", "must be " + Reader::Text(shown.ShownSpeed()) + ", " + shown.name +
                                    "'s speed x 100");
    if (differs(level.ui.enemyD, shown.ShownDamage()))
      lp.Problem(ui / "enemyD", "must be " + Reader::Text(shown.ShownDamage()) + ", " + shown.name +
                                    "'s strongest attack x 10");
  }
  auto levelProblems = lp.Take();
  problems.insert(problems.end(), levelProblems.begin(), levelProblems.end());
  return c;
}
