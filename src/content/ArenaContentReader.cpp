/*
 * Builds an ArenaContent from the parsed arena document and checks it against the enemy kinds and
 * the level table. The order of reading matters: the bounds set the limit each point is held to,
 * the usable spawn points cap the small enemy counts, and the big monsters must be in place before
 * the levels that index them are checked. Problems are collected and reading goes on, so one run
 * can report many of them, and the value returned may be incomplete. Level table problems are
 * gathered under their own source and appended at the end.
 */
#include "content/ArenaContentReader.h"

#include <algorithm>
#include <cmath>

#include "enemies/Rex.h"
#include "platform/content/ContentObject.h"
#include "scenes/templates/EnemyContent.h"

namespace {

using nlohmann::json;
using Pointer = json::json_pointer;

// Vec2 gets the default range because the real limit depends on the arena's size, known only at
// run time; Point tests it itself.
constexpr eng::NumberRange kPoint{};

// An (x, z) point inside the walls.
bool Point(eng::ContentReader& r, const json& v, const Pointer& at, float limit, glm::vec2& out) {
  // Read into a local first, so `out` changes only when the point is accepted. The vector's y
  // holds the world z.
  glm::vec2 xz;
  if (!r.Vec2(&v, at, xz, kPoint)) return false;
  // The limit itself is allowed: with 49, (49, -49) passes and (49.5, 0) is reported.
  if (std::abs(xz.x) > limit || std::abs(xz.y) > limit) {
    r.Problem(at, "lies outside the arena's walls");
    return false;
  }
  out = xz;
  return true;
}

// Combines the file's scales with the stats of the enemy kind it names. On a problem it still
// returns a monster, with health left at its default if the kind was not found; CheckLevels skips
// its comparisons when that health is 0.
ArenaContent::Monster ReadMonster(eng::ContentReader& r, const json& j, const Pointer& at,
                                  const EnemyContent& enemies) {
  ArenaContent::Monster m;
  eng::ContentObject o(r, j, at);
  if (!o) return m;
  o.Text("kind", m.kind);
  o.Text("name", m.name);
  o.Number("speedScale", m.speedScale, {0.1, 5});
  o.Number("damageScale", m.damageScale, {0.1, 10});
  // Divisor doubles as the test for a big monster: 0 means the kind has no big bar.
  // ReadSmallEnemies uses the same test the other way round.
  const float divisor = ArenaContent::Divisor(m.kind);
  const EnemyKind* kind = enemies.Find(m.kind);
  if (!m.kind.empty() && (divisor == 0 || !kind)) {
    r.Problem(at / "kind", "must be hydra, Dragon, Cockrich or MecVarkaan");
    return m;
  }
  // Only an empty kind gets here without a match; it is not reported by the test above.
  if (!kind) return m;
  // Health is taken unscaled, while speed and damage are scaled: a kind with moveSpeed 3 and
  // attacks of 10 and 20, under speedScale 1.5 and damageScale 2, gives moveSpeed 4.5 and
  // strongest 40.
  m.health = kind->startingHealth;
  m.moveSpeed = kind->moveSpeed * m.speedScale;
  for (const EnemyAttack& a : kind->attacks)
    m.strongest = std::max(m.strongest, a.damage * m.damageScale);
  // The bar divides by the script's constant: any other start would not read full.
  if (m.health != divisor)
    r.Problem(at / "kind", m.kind + "'s startingHealth in enemies.json must be " +
                               eng::ContentReader::Show(divisor) + ", its bar's full health");
  return m;
}

// An entry that is not a usable object is skipped, but a group with a bad player or enemy point is
// still added, its problem recorded. Positions in `groups` can therefore differ from those in the
// file, which is why the problems are located by the file's own indexes.
void ReadGroups(eng::ContentObject& root, float inside, ArenaContent& c) {
  eng::ContentReader& r = root.reader();
  const json* gs = root.Array("startGroups");
  if (!gs) return;
  if (gs->empty()) r.Problem(root.at() / "startGroups", "must hold at least one group");
  for (size_t i = 0; i < gs->size(); ++i) {
    eng::ContentObject g(r, (*gs)[i], root.at() / "startGroups" / i);
    if (!g) continue;
    ArenaContent::Group group;
    if (const json* p = g.Find("player"))
      Point(r, *p, g.at() / "player", inside, group.player);
    else
      r.Problem(g.at() / "player", "missing");
    g.Number("yaw", group.yaw, {-360, 360});
    if (const json* es = g.Array("enemies", eng::Need::Required, "points")) {
      if (es->empty()) r.Problem(g.at() / "enemies", "must hold at least one enemy point");
      for (size_t k = 0; k < es->size(); ++k) {
        glm::vec2 point;
        if (Point(r, (*es)[k], g.at() / "enemies" / k, inside, point))
          group.enemies.push_back(point);
      }
    }
    c.groups.push_back(std::move(group));
  }
}

// Needs `spawnPoints` filled already, since their number is the upper limit for the counts in
// atStart.
void ReadSmallEnemies(eng::ContentObject& root, const EnemyContent& enemies, ArenaContent& c) {
  eng::ContentReader& r = root.reader();
  auto se = root.Object("smallEnemies");
  if (!se) return;
  const Pointer at = se.at();
  if (const json* kinds = se.Array("kinds", eng::Need::Required, "templates")) {
    for (size_t i = 0; i < kinds->size(); ++i) {
      const json& k = (*kinds)[i];
      // The type is tested first because get<std::string> throws on a value that is not a string;
      // such an entry ends up as a null kind and is reported like an unknown name.
      const EnemyKind* kind = k.is_string() ? enemies.Find(k.get<std::string>()) : nullptr;
      if (!kind || ArenaContent::Divisor(kind->name) != 0)
        r.Problem(at / "kinds" / i, "must name a small enemy of enemies.json");
      else if (kind->startingHealth != Rex::kHealthDivisor)
        r.Problem(at / "kinds" / i, kind->name + "'s startingHealth in enemies.json must be " +
                                        "30, the small bar's full health");
      else
        c.smallKinds.push_back(kind->name);
    }
    if (kinds->empty()) r.Problem(at / "kinds", "must hold at least one kind");
  }
  if (const json* counts = se.Array("atStart", eng::Need::Required, "counts, one per level")) {
    if (counts->empty()) r.Problem(at / "atStart", "must hold at least one count");
    // Each small enemy at the start takes a spawn point of its own.
    if (c.spawnPoints.size() < static_cast<size_t>(ArenaContent::kMinSmallAtStart)) {
      r.Problem(Pointer("/spawnPoints"),
                "holds " + std::to_string(c.spawnPoints.size()) + " usable points; at least " +
                    std::to_string(ArenaContent::kMinSmallAtStart) +
                    " are needed, one for each small enemy a level starts with");
      return;
    }
    // Only accepted points count: 14 points in the file with 2 outside the walls allow at most 12
    // small enemies, and a count of 13 is reported.
    const eng::IntRange allowed{ArenaContent::kMinSmallAtStart,
                                static_cast<long long>(c.spawnPoints.size())};
    for (size_t i = 0; i < counts->size(); ++i) {
      int v = 0;
      // A refused count is left out, so the ones after it move down an index.
      if (r.Integer(&(*counts)[i], at / "atStart" / i, v, allowed)) c.smallAtStart.push_back(v);
    }
  }
}

// The level table names monsters of this file by index; it is read before this one.
void CheckLevels(const ArenaContent& c, const std::vector<LevelEntry>& levels,
                 const std::string& arenaFile, eng::ContentProblems& lp) {
  using eng::ContentReader;
  // With no big monsters every index would be out of range, so the levels are not checked at all
  // rather than adding a follow-up error for each.
  for (size_t i = 0; i < levels.size() && !c.bigMonsters.empty(); ++i) {
    const LevelEntry& level = levels[i];
    const Pointer at = Pointer("/levels") / i;
    if (level.EnemyPrefeabNum.empty()) {
      lp.Problem(at / "EnemyPrefeabNum", "missing: the gameplay scene needs one or two monsters");
      continue;
    }
    bool inside = true;
    // The cast makes a negative index huge, so the one comparison catches both ends: with 4
    // monsters, 3 passes while 4 and -1 are reported.
    for (size_t k = 0; k < level.EnemyPrefeabNum.size(); ++k)
      if (static_cast<size_t>(level.EnemyPrefeabNum[k]) >= c.bigMonsters.size()) {
        lp.Problem(at / "EnemyPrefeabNum" / k, "must be below " +
                                                   std::to_string(c.bigMonsters.size()) +
                                                   ", the number of big monsters in " + arenaFile);
        inside = false;
      }
    // Big monsters do not come back: a target above the monsters it activates cannot be won.
    if (level.EnimesAmount > static_cast<int>(level.EnemyPrefeabNum.size()))
      lp.Problem(at / "EnimesAmount", "is more than the " +
                                          std::to_string(level.EnemyPrefeabNum.size()) +
                                          " big monsters the level activates");
    if (level.EnemyPrefeabNum.size() == 2 && level.EnemyPrefeabNum[0] == level.EnemyPrefeabNum[1])
      lp.Problem(at / "EnemyPrefeabNum", "names the same monster twice");
    // The first index is used to look up a monster next, which would read past the list if it were
    // out of range.
    if (!inside) continue;
    const ArenaContent::Monster& shown =
        c.bigMonsters[static_cast<size_t>(level.EnemyPrefeabNum[0])];
    if (shown.health == 0) continue;  // its kind is already reported as unknown
    const Pointer ui = at / "levelUiInfo";
    // The shown values come from float arithmetic, so exact equality could fail on rounding alone.
    // Against 450, a table value of 450.005 passes and 450.02 is reported.
    auto differs = [](float a, float b) { return std::abs(a - b) > 0.01f; };
    if (level.ui.enemyName != shown.kind)
      lp.Problem(ui / "enemyName", "must be " + shown.kind + ", the level's first monster");
    if (differs(level.ui.enemyH, shown.health))
      lp.Problem(ui / "enemyH",
                 "must be " + ContentReader::Show(shown.health) + ", " + shown.name + "'s health");
    if (differs(level.ui.enemyS, shown.ShownSpeed()))
      lp.Problem(ui / "enemyS", "must be " + ContentReader::Show(shown.ShownSpeed()) + ", " +
                                    shown.name + "'s speed x 100");
    if (differs(level.ui.enemyD, shown.ShownDamage()))
      lp.Problem(ui / "enemyD", "must be " + ContentReader::Show(shown.ShownDamage()) + ", " +
                                    shown.name + "'s strongest attack x 10");
  }
}

}  // namespace

// If the document's root is not usable, the default content is returned and the levels are not
// checked either.
ArenaContent ArenaContentReader::Read(const json& doc, eng::ContentReader& r,
                                      const EnemyContent& enemies,
                                      const std::vector<LevelEntry>& levels,
                                      std::string_view levelsSource) {
  ArenaContent c;
  {
    eng::ContentObject root(r, doc, Pointer());
    if (!root) return c;
    if (auto b = root.Object("bounds")) {
      b.Number("halfSize", c.halfSize, {10, 500});
      b.Number("wallHeight", c.wallHeight, {1, 100});
      b.Number("fallLimit", c.fallLimit, {-1000, -1});
      b.Color("color", c.wallColor);
    }
    // Points must stay one unit clear of the walls: a halfSize of 50 gives a limit of 49. Without
    // a bounds object the default halfSize is used, so points are still checked.
    const float inside = c.halfSize - 1.0f;
    ReadGroups(root, inside, c);
    if (const json* sp = root.Array("spawnPoints")) {
      for (size_t i = 0; i < sp->size(); ++i) {
        glm::vec2 point;
        if (Point(r, (*sp)[i], Pointer("/spawnPoints") / i, inside, point))
          c.spawnPoints.push_back(point);
      }
    }
    if (const json* bm = root.Array("bigMonsters")) {
      // Each entry is added, even a faulty one, so that a monster's index here equals its index in
      // the file; the levels refer to monsters by that index.
      for (size_t i = 0; i < bm->size(); ++i)
        c.bigMonsters.push_back(ReadMonster(r, (*bm)[i], Pointer("/bigMonsters") / i, enemies));
      if (bm->empty()) r.Problem(Pointer("/bigMonsters"), "must hold at least one monster");
    }
    ReadSmallEnemies(root, enemies, c);
    if (auto st = root.Object("stars")) {
      st.Number("healthForStar", c.starHealth, {0, 1});
      st.Number("parSecondsPerKill", c.starParSecondsPerKill, {1, 100000});
    }
  }
  // The level table's lines name its own file; they follow the arena's.
  eng::ContentProblems levelProblems(levelsSource);
  // Only the file name, without its folders, goes into the messages about monster indexes.
  CheckLevels(c, levels, std::filesystem::path(r.problems().source()).filename().string(),
              levelProblems);
  r.problems().Append(levelProblems.TakeErrors());
  return c;
}

eng::ContentResult<ArenaContent> ArenaContentReader::Load(const std::filesystem::path& file,
                                                          const EnemyContent& enemies,
                                                          const std::vector<LevelEntry>& levels,
                                                          std::string_view levelsSource) {
  // LoadTable hands over just the document and the reader, so the lambda supplies the rest. The
  // enemies and levels must have been loaded before this call.
  return eng::ContentReader::LoadTable(file, [&](const json& doc, eng::ContentReader& r) {
    return Read(doc, r, enemies, levels, levelsSource);
  });
}
