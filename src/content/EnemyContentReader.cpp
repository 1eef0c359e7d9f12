/*
 * Turns a parsed enemy document into an EnemyContent. Read walks the "enemies" array, ReadKind
 * fills one kind through the field tables and finds its animator controller, and ReadAttack checks
 * each attack against that same controller. Problems go to the shared ContentReader and reading
 * carries on, so one run can report several mistakes. The AnimationLibrary must hold its
 * controllers before Read is called, since states, parameters and clips are looked up in it. The
 * kinds come out in the order of kEnemyKindNames, whatever the file's order.
 */
#include "content/EnemyContentReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/content/ContentFields.h"

namespace {

using nlohmann::json;
using Pointer = json::json_pointer;
using KindField = eng::ContentField<EnemyKind>;
using AttackField = eng::ContentField<EnemyAttack>;

// Each entry ties a JSON name to a member, with the accepted range for numbers. The ranges judge
// one value at a time; how loseRadius relates to detectionRadius is checked in ReadKind, which
// also fills in an omitted title.
constexpr KindField kKindFields[] = {
    KindField::Text("name", &EnemyKind::name),
    KindField::Text("controller", &EnemyKind::controller),
    KindField::Text("title", &EnemyKind::title, eng::Need::Optional),
    KindField::Number("startingHealth", &EnemyKind::startingHealth, {1, 100000}),
    KindField::Number("XpGivesOnDeath", &EnemyKind::XpGivesOnDeath, {0, 100000}),
    KindField::Number("moveSpeed", &EnemyKind::moveSpeed, {0, 50}),
    KindField::Number("turnSpeed", &EnemyKind::turnSpeed, {1, 3600}),
    KindField::Number("detectionRadius", &EnemyKind::detectionRadius, {0, 1000}),
    KindField::Number("detectionAngle", &EnemyKind::detectionAngle, {1, 360}),
    KindField::Number("loseRadius", &EnemyKind::loseRadius, {0, 1000}),
    KindField::Number("separation", &EnemyKind::separation, {0, 50}),
    KindField::Number("hitReactionTime", &EnemyKind::hitReactionTime, {0, 10}),
    KindField::Text("hitState", &EnemyKind::hitState),
    KindField::Text("deathState", &EnemyKind::deathState),
};
// Kept apart from kKindFields because the file nests these under "colors", although they are plain
// members of EnemyKind.
constexpr KindField kColorFields[] = {
    KindField::Color("body", &EnemyKind::body),     KindField::Color("belly", &EnemyKind::belly),
    KindField::Color("accent", &EnemyKind::accent), KindField::Color("eyes", &EnemyKind::eyes),
    KindField::Color("effect", &EnemyKind::effect),
};
// The range of hitTime starts at -1 to let the key frame marker through. It also admits values
// such as -0.5, which ReadAttack refuses afterwards.
constexpr AttackField kAttackFields[] = {
    AttackField::Text("state", &EnemyAttack::state),
    AttackField::Number("range", &EnemyAttack::range, {0.1, 100}),
    AttackField::Number("cooldown", &EnemyAttack::cooldown, {0, 60}),
    AttackField::Number("damage", &EnemyAttack::damage, {0, 10000}),
    AttackField::Number("length", &EnemyAttack::length, {0.05, 30}),
    AttackField::Number("hitRange", &EnemyAttack::hitRange, {0.1, 100}),
    AttackField::Number("hitAngle", &EnemyAttack::hitAngle, {1, 360}),
    AttackField::Number("hitTime", &EnemyAttack::hitTime, {-1, 30}),
    AttackField::Text("title", &EnemyAttack::title, eng::Need::Optional),
};
using BodyField = eng::ContentField<EnemyBody>;
// The lower bound of size keeps a body from having a zero or negative side, while center may lie
// on either side of zero.
constexpr BodyField kBodyFields[] = {
    BodyField::Number("mass", &EnemyBody::mass, {0.1, 10000}),
    BodyField::Number("drag", &EnemyBody::drag, {0, 100}, eng::Need::Optional),
    BodyField::Number("angularDrag", &EnemyBody::angularDrag, {0, 100}, eng::Need::Optional),
    BodyField::Bool("freezeRotation", &EnemyBody::freezeRotation, eng::Need::Optional),
    BodyField::Vec3("size", &EnemyBody::size, {0.05, 50}),
    BodyField::Vec3("center", &EnemyBody::center, {-50, 50}),
};

std::string Lower(std::string text) {
  // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
  // bytes, hence the cast to unsigned char first.
  for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return text;
}

// The match is exact, including case: a key frame named "aihit" does not count as "AiHit".
bool HasEvent(const eng::AnimationClip& clip, std::string_view op) {
  return std::any_of(clip.events().begin(), clip.events().end(),
                     [&](const eng::AnimationEvent& e) { return e.op == op; });
}

// `controller` may be null; the fields and times are still checked then, and only the state and
// clip checks are skipped.
EnemyAttack ReadAttack(eng::ContentReader& c, const json& value, const Pointer& at,
                       const eng::AnimatorController* controller) {
  EnemyAttack out;
  eng::ContentObject a(c, value, at);
  if (!a) return out;
  eng::ReadFields<EnemyAttack>(a, kAttackFields, out);
  // An attack without a title is shown by its state in lower case: state "Bite" gives "bite".
  if (out.title.empty()) out.title = Lower(out.state);
  if (const json* glow = a.Array("glow", eng::Need::Optional, "part paths")) {
    // A glow entry that is not a usable text is reported under its own index and left out, and the
    // rest are still read.
    for (size_t i = 0; i < glow->size(); ++i) {
      std::string part;
      if (c.Text(&(*glow)[i], at / "glow" / i, part)) out.glow.push_back(std::move(part));
    }
  }
  // A hit exactly at the end passes: with length 1.2, a hitTime of 1.2 is accepted and 1.5 is
  // reported.
  if (out.hitTime >= 0 && out.hitTime > out.length)
    c.Problem(at / "hitTime", "lands after the attack's length");
  // Comparing with -1.0f is exact, as -1 has an exact float value. Any other negative number is
  // neither a time nor the marker.
  if (out.hitTime < 0 && out.hitTime != -1.0f)
    c.Problem(at / "hitTime", "must be -1 (the \"AiHit\" key frame) or 0 or more");
  // ReadKind has already reported a controller it could not find, so going on would only add
  // follow-up errors for the same mistake.
  if (!controller || out.state.empty()) return out;
  const int s = controller->FindState(out.state);
  if (s < 0) {
    c.Problem(at / "state",
              "controller '" + controller->name + "' has no state '" + out.state + "'");
  } else if (out.hitTime < 0) {
    // The index is known to be non-negative here, so the cast keeps its value. A state without a
    // clip fails like one whose clip lacks the event, because the hit would have no moment to
    // land.
    const auto& clip = controller->states()[static_cast<size_t>(s)].clip;
    if (!clip || !HasEvent(*clip, "AiHit"))
      c.Problem(at / "hitTime",
                "-1 needs an \"AiHit\" key frame in the clip of '" + out.state + "'");
  }
  return out;
}

// Expects `e` to be a valid object, which Read tests before calling. The kind is returned even
// after problems, with the reader holding the errors.
EnemyKind ReadKind(eng::ContentObject& e, const eng::AnimationLibrary& anim) {
  EnemyKind k;
  eng::ContentReader& c = e.reader();
  const Pointer& at = e.at();
  eng::ReadFields<EnemyKind>(e, kKindFields, k);
  if (k.title.empty()) k.title = k.name;
  // Without a "body" the kind keeps the values a default EnemyBody has.
  if (auto body =
          e.Object("body", eng::Need::Optional, "must be an object with mass, size and center"))
    eng::ReadFields<EnemyBody>(body, kBodyFields, k.rigidbody);
  // Equal radii pass; a detectionRadius of 12 with a loseRadius of 10 is reported at loseRadius.
  if (k.loseRadius < k.detectionRadius)
    c.Problem(at / "loseRadius", "must not be below detectionRadius");

  const eng::AnimatorController* controller = nullptr;
  if (!k.controller.empty()) {
    // The pointer serves only the checks of this call; the kind itself keeps just the controller's
    // name.
    controller = anim.Controller(k.controller).get();
    if (!controller) {
      c.Problem(at / "controller", "no animator controller '" + k.controller + "' in anim/");
    } else {
      // Looping over addresses lets the problem below tell which of the two fields to blame, even
      // when both hold the same text.
      for (const std::string* state : {&k.hitState, &k.deathState})
        if (!state->empty() && controller->FindState(*state) < 0)
          c.Problem(at / (state == &k.hitState ? "hitState" : "deathState"),
                    "controller '" + k.controller + "' has no state '" + *state + "'");
      // Parameters are found by the hash of their name. A "Speed" of another type is refused just
      // like a missing one.
      const auto* speed = controller->FindParameter(eng::Animator::StringToHash("Speed"));
      if (!speed || speed->type != eng::AnimatorParameterType::Float)
        c.Problem(at / "controller", "controller '" + k.controller + "' has no float \"Speed\"");
    }
  }

  const json* attacks = e.Find("attacks");
  // Missing, not an array and empty share one message, since each leaves the enemy without an
  // attack.
  if (!attacks || !attacks->is_array() || attacks->empty()) {
    c.Problem(at / "attacks", "must be an array of at least one attack");
  } else {
    // Faulty attacks are added too, so an index in k.attacks matches the index in the file.
    for (size_t i = 0; i < attacks->size(); ++i)
      k.attacks.push_back(ReadAttack(c, (*attacks)[i], at / "attacks" / i, controller));
  }

  if (auto colors = e.Object("colors", eng::Need::Required,
                             "must be an object with body, belly, accent, eyes and effect"))
    eng::ReadFields<EnemyKind>(colors, kColorFields, k);
  return k;
}

}  // namespace

// A problem in a field does not drop a kind here; an entry that is no object, or whose name is
// empty, unlisted or repeated, is left out.
EnemyContent EnemyContentReader::Read(const json& doc, eng::ContentReader& c,
                                      const eng::AnimationLibrary& anim) {
  EnemyContent out;
  eng::ContentObject root(c, doc, Pointer(), "must be an object holding \"enemies\"");
  if (!root) return out;
  root.Integer("layer", out.layer, {0, 31});
  if (const json* list = root.Array("enemies", eng::Need::Required, "enemy kinds")) {
    // Holds the accepted names and serves twice: to catch repeats in the loop and to find absent
    // kinds after it.
    std::set<std::string> seen;
    for (size_t i = 0; i < list->size(); ++i) {
      const Pointer at = Pointer("/enemies") / i;
      eng::ContentObject e(c, (*list)[i], at);
      if (!e) continue;
      EnemyKind k = ReadKind(e, anim);
      // A nameless kind cannot be matched to the list, so it is left out before the name checks.
      if (k.name.empty()) continue;
      if (std::none_of(EnemyContent::kEnemyKindNames.begin(), EnemyContent::kEnemyKindNames.end(),
                       [&](const char* n) { return k.name == n; }))
        c.Problem(at / "name", "'" + k.name + "' is not an enemy template");
      else if (!seen.insert(k.name).second)
        c.Problem(at / "name", "repeats '" + k.name + "'");
      else
        out.kinds.push_back(std::move(k));
    }
    // A misspelt name gives two problems: the entry is not a template, and the intended kind is
    // absent.
    for (const char* n : EnemyContent::kEnemyKindNames)
      if (!seen.contains(n)) c.Problem(Pointer("/enemies"), std::string("has no '") + n + "'");
    // Level rows name big monsters by index: keep the listed order whatever the file's.
    std::stable_sort(out.kinds.begin(), out.kinds.end(),
                     [](const EnemyKind& a, const EnemyKind& b) {
                       // The rank is the name's position in kEnemyKindNames. Only listed names
                       // without repeats reach this point, so each one is found and no two ranks
                       // are equal.
                       auto rank = [](const EnemyKind& k) {
                         return std::find_if(EnemyContent::kEnemyKindNames.begin(),
                                             EnemyContent::kEnemyKindNames.end(),
                                             [&](const char* n) { return k.name == n; }) -
                                EnemyContent::kEnemyKindNames.begin();
                       };
                       return rank(a) < rank(b);
                     });
  }
  return out;
}

// The lambda brings `anim` along, because the reading callback receives just the document and the
// reader.
eng::ContentResult<EnemyContent> EnemyContentReader::Load(const std::filesystem::path& file,
                                                          const eng::AnimationLibrary& anim) {
  // The arena is checked against the kinds that read well.
  return eng::ContentReader::LoadTable(
      file, {}, [&](const json& doc, eng::ContentReader& r) { return Read(doc, r, anim); },
      eng::ContentReader::OnProblem::Keep);
}
