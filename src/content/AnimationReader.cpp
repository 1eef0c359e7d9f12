/*
 * Turns a folder of JSON files into a library of animation clips and controllers, or serves that
 * library from the cache. LoadFolder reads and fingerprints the texts; on a cache miss each
 * becomes a Document, and ReadDocuments adds the clips before the controllers, because a state
 * looks its clip up in the library. The readers report a problem and mostly go on, so one run can
 * show many, but a clip or controller with a problem of its own is not added. Load then checks the
 * result against kNeeds, the parameters and states that game code relies on.
 */
#include "content/AnimationReader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "content/CachedContent.h"

#include "platform/Log.h"
#include "platform/anim/AnimationCache.h"
#include "platform/anim/Animator.h"
#include "platform/content/ContentObject.h"
#include "platform/files/ContentCache.h"
#include "platform/files/Files.h"
#include "scenes/AnimationContent.h"

namespace {

// The reader builds the engine's clip and controller types throughout.
using namespace eng;

using Json = nlohmann::json;
using Pointer = Json::json_pointer;

// Each table of names is paired by index with the table of values after it. ValueOf makes the
// compiler compare their lengths but not their order, so insert a new name and its value at the
// same place.
constexpr std::string_view kProperties[] = {"position", "euler", "rotation", "scale", "fill"};
constexpr TrackProperty kPropertyValues[] = {TrackProperty::Position, TrackProperty::EulerRotation,
                                             TrackProperty::Rotation, TrackProperty::Scale,
                                             TrackProperty::Fill};
constexpr std::string_view kInterpolations[] = {"linear", "smooth", "constant"};
constexpr KeyInterpolation kInterpolationValues[] = {
    KeyInterpolation::Linear, KeyInterpolation::Smooth, KeyInterpolation::Constant};
constexpr std::string_view kParameterTypes[] = {"float", "int", "bool", "trigger"};
constexpr AnimatorParameterType kParameterTypeValues[] = {
    AnimatorParameterType::Float, AnimatorParameterType::Int, AnimatorParameterType::Bool,
    AnimatorParameterType::Trigger};
constexpr std::string_view kModes[] = {"if", "ifnot", "greater", "less", "equals", "notequal"};
constexpr ConditionMode kModeValues[] = {ConditionMode::If,      ConditionMode::IfNot,
                                         ConditionMode::Greater, ConditionMode::Less,
                                         ConditionMode::Equals,  ConditionMode::NotEqual};
constexpr NumberRange kPositive{0, std::numeric_limits<double>::infinity(), true};
constexpr NumberRange kNotNegative{0};

// The value of the name read into `name`, from the parallel table of values.
template <class T, size_t N>
T ValueOf(const std::string& name, const std::string_view (&names)[N], const T (&values)[N]) {
  for (size_t i = 0; i < N; ++i)
    if (name == names[i]) return values[i];
  // Callers get here only after Name has succeeded with the same table, so a match is expected;
  // this gives the function a result on every path.
  return values[0];
}

// A key of `width` finite numbers that fit a float, read without building its JSON pointer: keys
// are most of the content's values, and a pointer per key and number was most of its reading.
// False for anything else, which the caller reads again the long way to report it.
bool ReadKeyQuickly(const Json& key, size_t width, Keyframe& out) {
  if (!key.is_array() || key.size() != width) return false;
  // Five is the widest key: a time and the four numbers of a rotation. A wider kind of key needs a
  // larger array here and in ReadTrack.
  float values[5];
  for (size_t c = 0; c < width; ++c) {
    const Json& v = key[c];
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // Tested as a double, before the cast: 1e39 is finite there but lies beyond the largest float,
    // about 3.4e38.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    values[c] = static_cast<float>(d);
  }
  // Written only after every number has passed, so a false return leaves the caller's key
  // untouched.
  out.time = values[0];
  for (size_t c = 1; c < width; ++c) out.value[static_cast<int>(c - 1)] = values[c];
  return true;
}

// Appends the track even when some of its keys were reported and skipped. That does no harm to the
// library, since ReadClip drops the whole clip once a problem has been counted.
void ReadTrack(ContentReader& r, const Json& j, const Pointer& at, AnimationClip& clip) {
  ContentObject t(r, j, at);
  if (!t) return;
  AnimationTrack track;
  t.Text("path", track.path, Need::Optional, true);
  std::string name;
  if (t.Name("property", name, kProperties))
    track.property = ValueOf(name, kProperties, kPropertyValues);
  if (t.Name("interpolation", name, kInterpolations, Need::Optional))
    track.interpolation = ValueOf(name, kInterpolations, kInterpolationValues);
  // The count includes the time: a rotation has four components and so five numbers, a fill has
  // one and so two, and the other properties have x, y and z and so four. This needs the property,
  // so it follows the Name call above.
  const size_t width = track.property == TrackProperty::Rotation ? 5
                       : track.property == TrackProperty::Fill   ? 2
                                                                 : 4;
  const char* shape = width == 5   ? "must be [time, x, y, z, w]"
                      : width == 2 ? "must be [time, fill]"
                                   : "must be [time, x, y, z]";
  if (const Json* keys = t.Array("keys")) {
    if (keys->empty()) r.Problem(t.at() / "keys", "needs at least one key");
    // Starts below zero so that a first key at time 0 passes. Equal times pass as well: 0, 0.5,
    // 0.5 is accepted, while 0.5, 0.2 is reported.
    float last = -1.0f;
    track.keys.reserve(keys->size());
    for (size_t k = 0; k < keys->size(); ++k) {
      const Json& key = (*keys)[k];
      Keyframe f;
      if (!ReadKeyQuickly(key, width, f)) {
        const Pointer ka = t.at() / "keys" / k;
        float values[5];
        if (!key.is_array() || key.size() != width) {
          r.Problem(ka, shape);
          continue;
        }
        if (!r.Vector(&key, ka, std::span<float>(values, width))) continue;
        f.time = values[0];
        for (size_t c = 1; c < width; ++c) f.value[static_cast<int>(c - 1)] = values[c];
      }
      if (f.time < last) r.Problem(t.at() / "keys" / k / 0, "keys must be in time order");
      // Moves on even after a key out of order, so one slip is reported once: with times 0, 2, 1,
      // 1.5 only the 1 is reported.
      last = f.time;
      track.keys.push_back(f);
    }
  }
  clip.tracks.push_back(std::move(track));
}

void ReadEvent(ContentReader& r, const Json& j, const Pointer& at, AnimationClip& clip) {
  ContentObject e(r, j, at);
  if (!e) return;
  float time = 0;
  std::string op;
  // Both calls are made before either result is tested, so an event that lacks time and op shows
  // both problems.
  const bool timed = e.Number("time", time);
  const bool named = e.Text("op", op);
  OpValue arg;
  if (const Json* a = e.Find("arg")) {
    // Integers are tested first because is_number is true for them too: 2 becomes an int argument
    // and 2.0 a float one.
    if (a->is_number_integer())
      r.Integer(a, at / "arg", arg.emplace<int>());
    else if (a->is_number())
      r.Number(a, at / "arg", arg.emplace<float>());
    else if (a->is_string())
      arg = a->get<std::string>();
    else
      r.Problem(at / "arg", "must be an int, float or string");
  }
  if (!timed || !named) return;
  // Both ends belong to the clip, so an event at exactly clip.length is accepted. The length must
  // already be read here, which is why ReadClip takes it before the events.
  if (time < 0.0f || time > clip.length) r.Problem(at / "time", "outside the clip");
  clip.AddEvent(time, op, arg);
}

void ReadClip(ContentReader& r, const Json& j, const Pointer& at, AnimationLibrary& lib) {
  // The problem list is shared by the whole section, so the clip is judged by whether the count
  // grows while it is read, not by whether the list is empty.
  const size_t before = r.problems().count();
  auto clip = std::make_shared<AnimationClip>();
  {
    // The inner block ends this object before the count is compared, so whatever it may still
    // report as it closes counts against this clip.
    ContentObject o(r, j, at);
    if (!o) return;
    o.Text("name", clip->name);
    o.Number("length", clip->length, kPositive);
    o.Bool("loop", clip->loop, Need::Optional);
    if (const Json* tracks = o.Array("tracks", Need::Optional))
      for (size_t i = 0; i < tracks->size(); ++i)
        ReadTrack(r, (*tracks)[i], at / "tracks" / i, *clip);
    if (const Json* events = o.Array("events", Need::Optional))
      for (size_t i = 0; i < events->size(); ++i)
        ReadEvent(r, (*events)[i], at / "events" / i, *clip);
  }
  // A duplicate is looked for only among clips that read without a problem. Of two clips with the
  // same name the first one read stays in the library and the second is reported.
  const bool ok = r.problems().count() == before;
  if (ok && lib.Clip(clip->name))
    r.Problem(at / "name", "clip '" + clip->name + "' defined twice");
  else if (ok)
    lib.AddClip(clip);
}

void ReadParameter(ContentReader& r, const Json& j, const Pointer& at, AnimatorController& c) {
  ContentObject p(r, j, at);
  if (!p) return;
  std::string name, type;
  const bool named = p.Text("name", name);
  const bool typed = p.Name("type", type, kParameterTypes);
  const Json* d = p.Find("default");
  if (!named || !typed) return;
  AnimatorParameter& param =
      c.parameter(c.AddParameter(name, ValueOf(type, kParameterTypes, kParameterTypeValues)));
  // The parameter is already added by now; without a default it keeps the starting values it was
  // created with.
  if (!d) return;
  // The kind of the JSON value picks the fields, not the declared type. A number fills both
  // numeric fields, the int cut towards zero: 2.7 gives 2.7 and 2. A number that r.Number refuses
  // falls through to the last test, which skips it so that it is not reported twice.
  if (d->is_boolean())
    param.defaultBool = d->get<bool>();
  else if (float v = 0; d->is_number() && r.Number(d, at / "default", v))
    param.defaultFloat = v, param.defaultInt = static_cast<int>(v);
  else if (!d->is_number())
    r.Problem(at / "default", "must be true, false or a number");
}

void ReadState(ContentReader& r, const Json& j, const Pointer& at, const AnimationLibrary& lib,
               AnimatorController& c) {
  ContentObject s(r, j, at);
  if (!s) return;
  std::string name, clipName;
  if (!s.Text("name", name)) {
    // The return leaves these keys unread; naming them here keeps them from being taken for
    // unknown keys on top of the missing name.
    s.Known({"clip", "speed", "loop"});
    return;
  }
  std::shared_ptr<const AnimationClip> clip;
  // A state may do without a clip; only a name that the library does not hold is a problem.
  if (s.Text("clip", clipName, Need::Optional)) {
    clip = lib.Clip(clipName);
    if (!clip) r.Problem(at / "clip", "no clip named '" + clipName + "'");
  }
  float speed = 1.0f;
  s.Number("speed", speed, {}, Need::Optional);
  // The clip's own setting is the starting value and the state may override it: a looping clip
  // with "loop": false in the state plays once there.
  bool loop = clip ? clip->loop : false;
  s.Bool("loop", loop, Need::Optional);
  if (c.FindState(name) >= 0) r.Problem(at / "name", "state defined twice");
  // Added even after a problem, so transitions that name this state do not report it as missing
  // too. ReadController discards the controller in that case anyway.
  c.AddState(name, clip, speed, loop);
}

void ReadCondition(ContentReader& r, const Json& j, const Pointer& at, const AnimatorController& c,
                   AnimatorTransition& tr) {
  ContentObject o(r, j, at);
  if (!o) return;
  std::string parameter, mode;
  AnimatorCondition cond;
  const bool named = o.Text("parameter", parameter);
  const bool moded = o.Name("mode", mode, kModes);
  o.Number("threshold", cond.threshold, {}, Need::Optional);
  if (!named || !moded) return;
  cond.parameter = Animator::StringToHash(parameter);
  if (!c.FindParameter(cond.parameter))
    r.Problem(at / "parameter", "no parameter named '" + parameter + "'");
  cond.mode = ValueOf(mode, kModes, kModeValues);
  // Kept even when its parameter is unknown; otherwise ReadTransition could find no conditions and
  // report a second problem with the same cause.
  tr.conditions.push_back(cond);
}

void ReadTransition(ContentReader& r, const Json& j, const Pointer& at, AnimatorController& c) {
  ContentObject t(r, j, at);
  if (!t) return;
  std::string from, to;
  // Both ends are read, so a transition missing both shows both.
  const bool hasFrom = t.Text("from", from);
  // Text comes first in this expression because && would skip it when "from" is missing.
  const bool ends = t.Text("to", to) && hasFrom;
  t.Known({"duration", "exitTime", "toSelf", "conditions"});
  if (!ends) return;
  // "any" is a reserved word for the source: it gives kAnyState without a search among the states.
  // The checks below test the word as well as the index, so that this constant may be negative.
  const int f = from == "any" ? AnimatorController::kAnyState : c.FindState(from);
  const int d = c.FindState(to);
  if (f < 0 && from != "any") r.Problem(at / "from", "no state named '" + from + "'");
  if (d < 0) r.Problem(at / "to", "no state named '" + to + "'");
  if ((f < 0 && from != "any") || d < 0) return;
  AnimatorTransition& tr = c.AddTransition(f, d);
  t.Number("duration", tr.duration, kNotNegative, Need::Optional);
  // Giving the key is what switches the exit time on, and 0 counts as given. Without it the
  // transition depends on its conditions alone.
  tr.hasExitTime = t.Number("exitTime", tr.exitTime, kNotNegative, Need::Optional);
  t.Bool("toSelf", tr.canTransitionToSelf, Need::Optional);
  if (const Json* conds = t.Array("conditions", Need::Optional))
    for (size_t k = 0; k < conds->size(); ++k)
      ReadCondition(r, (*conds)[k], at / "conditions" / k, c, tr);
  // With neither of them nothing would say when the transition is to be taken.
  if (!tr.hasExitTime && tr.conditions.empty()) r.Problem(at, "needs conditions or an exit time");
}

// The order of the sections matters: conditions look up parameters, and the default and the
// transitions look up states, so both must be in the controller before the transitions are read.
// The order of the keys in the JSON plays no part.
void ReadController(ContentReader& r, const Json& j, const Pointer& at, AnimationLibrary& lib) {
  const size_t before = r.problems().count();
  auto c = std::make_shared<AnimatorController>();
  {
    ContentObject o(r, j, at);
    if (!o) return;
    o.Text("name", c->name);
    if (const Json* params = o.Array("parameters", Need::Optional))
      for (size_t i = 0; i < params->size(); ++i)
        ReadParameter(r, (*params)[i], at / "parameters" / i, *c);
    if (const Json* states = o.Array("states")) {
      if (states->empty()) r.Problem(at / "states", "needs at least one state");
      for (size_t i = 0; i < states->size(); ++i)
        ReadState(r, (*states)[i], at / "states" / i, lib, *c);
    }
    // Optional: without it SetDefaultState is not called and the controller keeps its own initial
    // choice.
    if (std::string d; o.Text("default", d, Need::Optional)) {
      const int s = c->FindState(d);
      if (s < 0)
        r.Problem(at / "default", "no state named '" + d + "'");
      else
        c->SetDefaultState(s);
    }
    if (const Json* ts = o.Array("transitions", Need::Optional))
      for (size_t i = 0; i < ts->size(); ++i)
        ReadTransition(r, (*ts)[i], at / "transitions" / i, *c);
  }
  // Judged as in ReadClip: only a controller that added no problem is checked for a duplicate name
  // and stored.
  const bool ok = r.problems().count() == before;
  if (ok && lib.Controller(c->name))
    r.Problem(at / "name", "controller '" + c->name + "' defined twice");
  else if (ok)
    lib.AddController(c);
}

// A parsed file held between the clip pass and the controller pass, so that its text is parsed
// once.
struct Document {
  std::string file;
  Json json;
};

// Clips and controllers are read in two passes over all files, so a file's problems are
// gathered in its own list and handed on in file order at the end.
void ReadSection(const Document& d, ContentProblems& problems, AnimationLibrary& lib,
                 const char* key,
                 void (*read)(ContentReader&, const Json&, const Pointer&, AnimationLibrary&)) {
  ContentReader r(problems);
  auto it = d.json.find(key);
  // A missing section is no problem: a file may hold only clips or only controllers.
  if (it == d.json.end()) return;
  const Pointer at = Pointer() / key;
  if (!it->is_array()) return r.Problem(at, "must be an array");
  for (size_t i = 0; i < it->size(); ++i) read(r, (*it)[i], at / i, lib);
}

bool ParseDocument(std::string_view file, std::string_view text, std::vector<ContentError>& errors,
                   Document& out) {
  out.file = std::string(file);
  ContentProblems found(file);
  ContentReader r(found);
  auto doc = found.Parse(text);
  bool object = false;
  if (doc) {
    // This object refers to the parsed document, so it lives only in this block and is gone before
    // the document is moved out below.
    ContentObject root(r, *doc, Pointer());
    root.Known({"clips", "controllers"});
    object = static_cast<bool>(root);
  }
  if (object) out.json = std::move(*doc);
  // Taken before TakeErrors hands the list over, since the answer depends on what the list holds.
  const bool ok = found.empty();
  for (ContentError& e : found.TakeErrors()) errors.push_back(std::move(e));
  return ok;
}

void ReadDocument(const Document& d, std::vector<ContentError>& errors, AnimationLibrary& lib,
                  const char* key,
                  void (*read)(ContentReader&, const Json&, const Pointer&, AnimationLibrary&)) {
  ContentProblems found(d.file);
  ReadSection(d, found, lib, key, read);
  for (ContentError& e : found.TakeErrors()) errors.push_back(std::move(e));
}

// Every clip first, so a controller may use clips from any file.
void ReadDocuments(const std::vector<Document>& docs, std::vector<ContentError>& errors,
                   AnimationLibrary& lib) {
  // Errors therefore come out pass by pass: the clip problems of all files, then the controller
  // problems of all files.
  for (const auto& d : docs) ReadDocument(d, errors, lib, "clips", ReadClip);
  for (const auto& d : docs) ReadDocument(d, errors, lib, "controllers", ReadController);
}

}  // namespace

eng::ContentResult<eng::AnimationLibrary> AnimationReader::LoadFolder(
    const std::filesystem::path& dir, eng::ContentCache* cache) {
  eng::ContentResult<eng::AnimationLibrary> result;
  if (!eng::Files::IsFolder(dir)) {
    result.errors.push_back({dir.string(), "", "no animation folder"});
    return result;
  }
  // Each file is read once: its bytes make the cache's fingerprint and, when the cache does not
  // match them, are what gets parsed.
  std::vector<std::pair<std::string, std::string>> texts;
  eng::ContentCache::Fingerprint fingerprint;
  // The order of this list decides which of two clips with the same name is read first and so
  // kept.
  for (const std::string& name : eng::Files::List(dir, ".json")) {
    // Opened through the one reader of content files; the line names the whole path.
    eng::ContentProblems opened((dir / name).string());
    auto text = opened.Read(dir / name);
    if (!text) {
      result.errors.push_back({(dir / name).string(), "", "cannot be read as a file"});
      continue;
    }
    // Must come before the move below, which gives the text away.
    fingerprint.Add(name, *text);
    texts.emplace_back(name, std::move(*text));
  }
  // After a file that could not be read the cache is passed over: the fingerprint lacks that file
  // and could match a library stored without it.
  if (cache && result.errors.empty()) {
    if (auto lib =
            ServeCachedContent(*cache, fingerprint.value(), eng::AnimationCache::Decode,
                               "does not hold a whole animation library", "the animation files")) {
      result.value = std::move(*lib);
      return result;
    }
  }
  std::vector<Document> docs;
  for (const auto& [name, text] : texts) {
    Document d;
    // A file with a problem at this stage is left out whole while the others are still read, so a
    // controller elsewhere that uses one of its clips is reported as well.
    if (ParseDocument(name, text, result.errors, d)) docs.push_back(std::move(d));
  }
  // The value is filled even when there are errors: it then holds the clips and controllers that
  // had no problem of their own.
  ReadDocuments(docs, result.errors, result.value);
  // Only a library that read without a problem is kept: a start from the cache must meet
  // exactly what reading the files would have given.
  if (cache && result.errors.empty()) {
    std::string bytes = eng::AnimationCache::Encode(result.value);
    // An empty encoding is not stored, so the next start reads the files again.
    if (!bytes.empty()) cache->Keep(fingerprint.value(), std::move(bytes));
  }
  return result;
}

// Uses neither the cache nor the kNeeds check, and a controller can use only clips from this same
// text.
eng::ContentResult<eng::AnimationLibrary> AnimationReader::Parse(std::string_view text,
                                                                 std::string_view file) {
  eng::ContentResult<eng::AnimationLibrary> result;
  Document d;
  if (ParseDocument(file, text, result.errors, d)) ReadDocuments({d}, result.errors, result.value);
  return result;
}

namespace {

using Type = eng::AnimatorParameterType;
using anim_content::kFireCooldown, anim_content::kFireReady, anim_content::kJumpCooldown,
    anim_content::kJumpReady, anim_content::kPlayer, anim_content::kTestEnemy;

// The lists only refer to their arrays, which live as long as kNeeds because it is initialised as
// an aggregate. A constructor taking these lists would leave them dangling.
struct ControllerNeeds {
  std::string_view controller;
  std::initializer_list<std::pair<std::string_view, Type>> parameters;
  std::initializer_list<std::string_view> states;
};

// What code sets or plays on each controller: the movement controller, the combat controller
// and the cooldown and ready looks of the attack buttons.
const ControllerNeeds kNeeds[] = {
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

eng::ContentResult<eng::AnimationLibrary> AnimationReader::Load(const std::filesystem::path& dir,
                                                                eng::ContentCache* cache) {
  // The check below runs on a cached library too, so a change to kNeeds takes effect although the
  // files and their fingerprint stay the same.
  eng::ContentResult<eng::AnimationLibrary> result = LoadFolder(dir, cache);
  const eng::AnimationLibrary& lib = result.value;
  // A need belongs to no single file, so its problems are reported under the pattern for the whole
  // folder.
  eng::ContentProblems problems((dir / "*.json").string());
  const std::string at = "/controllers";
  for (const ControllerNeeds& need : kNeeds) {
    const auto c = lib.Controller(need.controller);
    if (!c) {
      problems.Problem(at, "no usable controller named '" + std::string(need.controller) + "'");
      // One line is enough for a missing controller; its parameters and states are not listed as
      // well.
      continue;
    }
    for (const auto& [name, type] : need.parameters) {
      const eng::AnimatorParameter* p = c->FindParameter(eng::Animator::StringToHash(name));
      // The type must match exactly: a "Speed" declared as int is reported just like a missing
      // one.
      if (!p || p->type != type)
        problems.Problem(at, std::string(need.controller) + " needs the parameter '" +
                                 std::string(name) + "' of the type the game sets");
    }
    for (std::string_view state : need.states)
      if (c->FindState(state) < 0)
        problems.Problem(
            at, std::string(need.controller) + " needs the state '" + std::string(state) + "'");
  }
  // Added after the file errors, so the cause, such as a controller dropped for a bad state, comes
  // before the need it leaves unmet.
  for (eng::ContentError& e : problems.TakeErrors()) result.errors.push_back(std::move(e));
  return result;
}
