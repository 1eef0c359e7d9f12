/*
 * Fills a CombatContent from the combat document, mostly through tables that tie a JSON key to a
 * member and its allowed range. Read passes the root object to one function per section, and they
 * all write into the same value. A section that is absent leaves its members at their defaults,
 * and problems collect in the reader while the remaining sections are still read. The test enemy's
 * attacks and positions are lists, so they are read by loops instead of a single table.
 */
#include "content/CombatContentReader.h"

#include "platform/content/ContentFields.h"

namespace {

using nlohmann::json;
using Pointer = json::json_pointer;
using Field = eng::ContentField<CombatContent>;
using AttackField = eng::ContentField<eng::AiAttack>;

constexpr Field kPlayer[] = {
    Field::Number("laserLenght", &CombatContent::laserLenght, {0.05, 20}),
    Field::Number("beamReach", &CombatContent::beamReach, {0.5, 200}),
    Field::Number("jumpRadius", &CombatContent::jumpRadius, {0.1, 50}),
};
// Keys are local to their JSON object while CombatContent is flat, so "radius" here lands in
// punchRadius. The beam and fire tables both use "width" and "height", which is why each object
// has a table of its own.
constexpr Field kPunch[] = {
    Field::Number("radius", &CombatContent::punchRadius, {0.05, 10}),
    Field::Number("length", &CombatContent::punchLength, {0.1, 20}),
};
constexpr Field kBeam[] = {
    Field::Number("width", &CombatContent::beamWidth, {0.05, 20}),
    Field::Number("height", &CombatContent::beamHeight, {0.05, 20}),
};
constexpr Field kFire[] = {
    Field::Number("width", &CombatContent::fireWidth, {0.05, 20}),
    Field::Number("height", &CombatContent::fireHeight, {0.05, 20}),
    Field::Number("length", &CombatContent::fireLength, {0.05, 50}),
};
constexpr Field kEnemy[] = {
    Field::Number("health", &CombatContent::enemyHealth, {1, 100000}),
    Field::Number("moveSpeed", &CombatContent::enemyMoveSpeed, {0, 50}),
    Field::Number("detectionRadius", &CombatContent::enemyDetectionRadius, {0, 1000}),
    Field::Number("loseRadius", &CombatContent::enemyLoseRadius, {0, 1000}),
    Field::Number("hitReactionTime", &CombatContent::enemyHitReactionTime, {0, 10}),
    Field::Color("color", &CombatContent::enemyColor),
};
constexpr Field kFeedback[] = {
    Field::Number("punchHold", &CombatContent::punchHold, {0, 0.5}),
    Field::Number("jumpHold", &CombatContent::jumpHold, {0, 0.5}),
    Field::Number("beamHold", &CombatContent::beamHold, {0, 0.5}),
    Field::Number("fireHold", &CombatContent::fireHold, {0, 0.5}),
    Field::Number("holdScale", &CombatContent::holdScale, {0, 4}),
    Field::Number("heavyShake", &CombatContent::heavyShake, {0, 1}),
    Field::Number("hurtShake", &CombatContent::hurtShake, {0, 1}),
    Field::Number("maxShake", &CombatContent::maxShake, {0, 2}),
    Field::Integer("numberSize", &CombatContent::numberSize, {12, 300}),
    Field::Integer("heavyNumberSize", &CombatContent::heavyNumberSize, {12, 300}),
};
using FactorField = eng::ContentField<CombatContent::Factors>;
// One table serves both easy and hard; ReadDifficulty picks the slot it fills. The range starts at
// 0.1, so a factor of 0 is refused.
constexpr FactorField kFactors[] = {
    FactorField::Number("health", &CombatContent::Factors::health, {0.1, 10}),
    FactorField::Number("damage", &CombatContent::Factors::damage, {0.1, 10}),
};

// hitRange has no row because it is derived from range in ReadTestEnemy. The rows check each
// number alone; how hitTime relates to length is checked there too.
constexpr AttackField kAttack[] = {
    AttackField::Text("state", &eng::AiAttack::state),
    AttackField::Number("range", &eng::AiAttack::range, {0.1, 100}),
    AttackField::Number("cooldown", &eng::AiAttack::cooldown, {0, 60}),
    AttackField::Number("damage", &eng::AiAttack::damage, {0, 100000}),
    AttackField::Number("length", &eng::AiAttack::length, {0.05, 60}),
    AttackField::Number("hitTime", &eng::AiAttack::hitTime, {0, 60}),
};

// The punch, beam and fire objects are nested inside "player", so without that object none of them
// is read.
void ReadPlayer(eng::ContentObject& root, CombatContent& c) {
  auto player = root.Object("player");
  if (!player) return;
  eng::ReadFields<CombatContent>(player, kPlayer, c);
  if (auto o = player.Object("punch")) eng::ReadFields<CombatContent>(o, kPunch, c);
  if (auto o = player.Object("beam")) eng::ReadFields<CombatContent>(o, kBeam, c);
  if (auto o = player.Object("fire")) eng::ReadFields<CombatContent>(o, kFire, c);
}

void ReadFeedback(eng::ContentObject& root, CombatContent& c) {
  if (auto o = root.Object("feedback")) eng::ReadFields<CombatContent>(o, kFeedback, c);
}

// Normal is the content as it stands, so only Easy and Hard carry factors.
void ReadDifficulty(eng::ContentObject& root, CombatContent& c) {
  auto o = root.Object("difficulty");
  if (!o) return;
  // Slot 0 is easy and slot 2 is hard; slot 1, normal, is not written and keeps its default
  // factors.
  if (auto e = o.Object("easy"))
    eng::ReadFields<CombatContent::Factors>(e, kFactors, c.difficulty[0]);
  if (auto h = o.Object("hard"))
    eng::ReadFields<CombatContent::Factors>(h, kFactors, c.difficulty[2]);
}

void ReadTestEnemy(eng::ContentObject& root, CombatContent& c) {
  auto enemy = root.Object("testEnemy");
  if (!enemy) return;
  eng::ContentReader& r = enemy.reader();
  eng::ReadFields<CombatContent>(enemy, kEnemy, c);
  const json* attacks = enemy.Array("attacks");
  if (attacks && attacks->empty()) r.Problem(enemy.at() / "attacks", "must be a non-empty array");
  // `attacks` is null when the array could not be had, so the loop condition tests it before
  // asking for the size.
  for (size_t i = 0; attacks && i < attacks->size(); ++i) {
    eng::ContentObject a(r, (*attacks)[i], enemy.at() / "attacks" / i);
    // One unusable entry does not stop the others from being read and checked.
    if (!a) continue;
    eng::AiAttack attack;
    eng::ReadFields<eng::AiAttack>(a, kAttack, attack);
    // A hit exactly at the end is allowed: with length 1.2, a hitTime of 1.2 passes and 1.3 is
    // reported. The attack is added to the list either way.
    if (attack.hitTime > attack.length) r.Problem(a.at() / "hitTime", "must lie within length");
    // Must follow ReadFields, which sets range. The hit reaches half a unit further than range: 2
    // gives 2.5.
    attack.hitRange = attack.range + 0.5f;
    c.enemyAttacks.push_back(std::move(attack));
  }
  if (const json* positions = enemy.Array("positions")) {
    for (size_t i = 0; i < positions->size(); ++i) {
      glm::vec3 v;
      // A position that is not a valid vector is left out, so `enemyPositions` can be shorter than
      // the file's array.
      if (r.Vec3(&(*positions)[i], enemy.at() / "positions" / i, v)) c.enemyPositions.push_back(v);
    }
  }
}

}  // namespace

CombatContent CombatContentReader::Read(const json& doc, eng::ContentReader& r) {
  CombatContent c;
  eng::ContentObject root(r, doc, Pointer());
  if (!root) return c;
  ReadPlayer(root, c);
  ReadFeedback(root, c);
  ReadDifficulty(root, c);
  ReadTestEnemy(root, c);
  return c;
}

eng::ContentResult<CombatContent> CombatContentReader::Load(const std::filesystem::path& file) {
  // Read already has the signature LoadTable calls, so it is passed as it is.
  return eng::ContentReader::LoadTable(file, Read);
}
