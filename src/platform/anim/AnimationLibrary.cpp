#include "platform/anim/AnimationLibrary.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/files/Files.h"

namespace eng {

namespace {

using Json = nlohmann::json;

struct Reader {
  std::string file;
  std::vector<std::string>& problems;
  bool ok = true;
  void Problem(const std::string& pointer, const std::string& what) {
    problems.push_back(file + ": " + pointer + ": " + what);
    ok = false;
  }
  const Json* Field(const Json& obj, const std::string& at, const char* key, Json::value_t type,
                    bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) {
      if (required) Problem(at + "/" + key, "missing");
      return nullptr;
    }
    const bool number = type == Json::value_t::number_float;
    if (number ? !it->is_number() : it->type() != type) {
      Problem(at + "/" + key, number ? "not a number" : "wrong type");
      return nullptr;
    }
    return &*it;
  }
};

std::optional<TrackProperty> PropertyOf(const std::string& s) {
  if (s == "position") return TrackProperty::Position;
  if (s == "euler") return TrackProperty::EulerRotation;
  if (s == "rotation") return TrackProperty::Rotation;
  if (s == "scale") return TrackProperty::Scale;
  if (s == "fill") return TrackProperty::Fill;
  return std::nullopt;
}

std::optional<KeyInterpolation> InterpolationOf(const std::string& s) {
  if (s == "linear") return KeyInterpolation::Linear;
  if (s == "smooth") return KeyInterpolation::Smooth;
  if (s == "constant") return KeyInterpolation::Constant;
  return std::nullopt;
}

std::optional<AnimatorParameterType> ParameterTypeOf(const std::string& s) {
  if (s == "float") return AnimatorParameterType::Float;
  if (s == "int") return AnimatorParameterType::Int;
  if (s == "bool") return AnimatorParameterType::Bool;
  if (s == "trigger") return AnimatorParameterType::Trigger;
  return std::nullopt;
}

std::optional<ConditionMode> ModeOf(const std::string& s) {
  if (s == "if") return ConditionMode::If;
  if (s == "ifnot") return ConditionMode::IfNot;
  if (s == "greater") return ConditionMode::Greater;
  if (s == "less") return ConditionMode::Less;
  if (s == "equals") return ConditionMode::Equals;
  if (s == "notequal") return ConditionMode::NotEqual;
  return std::nullopt;
}

void ReadClip(Reader& r, const Json& j, const std::string& at, AnimationLibrary& lib) {
  if (!j.is_object()) return r.Problem(at, "not an object");
  const bool before = r.ok;
  r.ok = true;
  auto clip = std::make_shared<AnimationClip>();
  if (auto* n = r.Field(j, at, "name", Json::value_t::string, true)) clip->name = *n;
  if (auto* l = r.Field(j, at, "length", Json::value_t::number_float, true)) {
    clip->length = l->get<float>();
    if (!(clip->length > 0.0f)) r.Problem(at + "/length", "must be above 0");
  }
  if (auto* l = r.Field(j, at, "loop", Json::value_t::boolean, false)) clip->loop = *l;
  if (auto* tracks = r.Field(j, at, "tracks", Json::value_t::array, false)) {
    for (size_t i = 0; i < tracks->size(); ++i) {
      const std::string ta = at + "/tracks/" + std::to_string(i);
      const Json& t = (*tracks)[i];
      if (!t.is_object()) {
        r.Problem(ta, "not an object");
        continue;
      }
      AnimationTrack track;
      if (auto* p = r.Field(t, ta, "path", Json::value_t::string, false)) track.path = *p;
      if (auto* p = r.Field(t, ta, "property", Json::value_t::string, true)) {
        if (auto v = PropertyOf(*p))
          track.property = *v;
        else
          r.Problem(ta + "/property", "not position, euler, rotation, scale or fill");
      }
      if (auto* p = r.Field(t, ta, "interpolation", Json::value_t::string, false)) {
        if (auto v = InterpolationOf(*p))
          track.interpolation = *v;
        else
          r.Problem(ta + "/interpolation", "not linear, smooth or constant");
      }
      const size_t width = track.property == TrackProperty::Rotation ? 5
                           : track.property == TrackProperty::Fill   ? 2
                                                                     : 4;
      if (auto* keys = r.Field(t, ta, "keys", Json::value_t::array, true)) {
        if (keys->empty()) r.Problem(ta + "/keys", "needs at least one key");
        float last = -1.0f;
        for (size_t k = 0; k < keys->size(); ++k) {
          const std::string ka = ta + "/keys/" + std::to_string(k);
          const Json& key = (*keys)[k];
          if (!key.is_array() || key.size() != width ||
              !std::all_of(key.begin(), key.end(), [](const Json& x) { return x.is_number(); })) {
            r.Problem(ka, "not [time, " + std::string(width == 5   ? "x, y, z, w]"
                                                      : width == 2 ? "fill]"
                                                                   : "x, y, z]"));
            continue;
          }
          Keyframe f;
          f.time = key[0].get<float>();
          for (size_t c = 1; c < width; ++c) f.value[static_cast<int>(c - 1)] = key[c].get<float>();
          if (f.time < last) r.Problem(ka + "/0", "keys must be in time order");
          last = f.time;
          track.keys.push_back(f);
        }
      }
      clip->tracks.push_back(std::move(track));
    }
  }
  if (auto* events = r.Field(j, at, "events", Json::value_t::array, false)) {
    for (size_t i = 0; i < events->size(); ++i) {
      const std::string ea = at + "/events/" + std::to_string(i);
      const Json& e = (*events)[i];
      if (!e.is_object()) {
        r.Problem(ea, "not an object");
        continue;
      }
      auto* time = r.Field(e, ea, "time", Json::value_t::number_float, true);
      auto* op = r.Field(e, ea, "op", Json::value_t::string, true);
      if (!time || !op) continue;
      OpValue arg;
      if (auto it = e.find("arg"); it != e.end()) {
        if (it->is_number_integer())
          arg = it->get<int>();
        else if (it->is_number())
          arg = it->get<float>();
        else if (it->is_string())
          arg = it->get<std::string>();
        else
          r.Problem(ea + "/arg", "not an int, float or string");
      }
      const float t = time->get<float>();
      if (t < 0.0f || t > clip->length) r.Problem(ea + "/time", "outside the clip");
      if (op->get<std::string>().empty()) r.Problem(ea + "/op", "empty");
      clip->AddEvent(t, op->get<std::string>(), arg);
    }
  }
  if (r.ok && lib.Clip(clip->name))
    r.Problem(at + "/name", "clip '" + clip->name + "' defined twice");
  if (r.ok) lib.AddClip(clip);
  r.ok = before && r.ok;
}

void ReadController(Reader& r, const Json& j, const std::string& at, AnimationLibrary& lib) {
  if (!j.is_object()) return r.Problem(at, "not an object");
  const bool before = r.ok;
  r.ok = true;
  auto c = std::make_shared<AnimatorController>();
  if (auto* n = r.Field(j, at, "name", Json::value_t::string, true)) c->name = *n;
  if (auto* params = r.Field(j, at, "parameters", Json::value_t::array, false)) {
    for (size_t i = 0; i < params->size(); ++i) {
      const std::string pa = at + "/parameters/" + std::to_string(i);
      const Json& p = (*params)[i];
      auto* name = p.is_object() ? r.Field(p, pa, "name", Json::value_t::string, true) : nullptr;
      auto* type = p.is_object() ? r.Field(p, pa, "type", Json::value_t::string, true) : nullptr;
      if (!name || !type) {
        if (!p.is_object()) r.Problem(pa, "not an object");
        continue;
      }
      auto t = ParameterTypeOf(*type);
      if (!t) {
        r.Problem(pa + "/type", "not float, int, bool or trigger");
        continue;
      }
      AnimatorParameter& param = c->parameter(c->AddParameter(name->get<std::string>(), *t));
      if (auto it = p.find("default"); it != p.end()) {
        if (it->is_boolean())
          param.defaultBool = *it;
        else if (it->is_number())
          param.defaultFloat = it->get<float>(), param.defaultInt = it->get<int>();
        else
          r.Problem(pa + "/default", "not a bool or number");
      }
    }
  }
  if (auto* states = r.Field(j, at, "states", Json::value_t::array, true)) {
    if (states->empty()) r.Problem(at + "/states", "needs at least one state");
    for (size_t i = 0; i < states->size(); ++i) {
      const std::string sa = at + "/states/" + std::to_string(i);
      const Json& s = (*states)[i];
      if (!s.is_object()) {
        r.Problem(sa, "not an object");
        continue;
      }
      auto* name = r.Field(s, sa, "name", Json::value_t::string, true);
      if (!name) continue;
      std::shared_ptr<const AnimationClip> clip;
      if (auto* cn = r.Field(s, sa, "clip", Json::value_t::string, false)) {
        clip = lib.Clip(cn->get<std::string>());
        if (!clip) r.Problem(sa + "/clip", "no clip named '" + cn->get<std::string>() + "'");
      }
      float speed = 1.0f;
      if (auto* sp = r.Field(s, sa, "speed", Json::value_t::number_float, false)) speed = *sp;
      bool loop = clip ? clip->loop : false;
      if (auto* lp = r.Field(s, sa, "loop", Json::value_t::boolean, false)) loop = *lp;
      if (c->FindState(name->get<std::string>()) >= 0)
        r.Problem(sa + "/name", "state defined twice");
      c->AddState(name->get<std::string>(), clip, speed, loop);
    }
  }
  if (auto* d = r.Field(j, at, "default", Json::value_t::string, false)) {
    const int s = c->FindState(d->get<std::string>());
    if (s < 0)
      r.Problem(at + "/default", "no state named '" + d->get<std::string>() + "'");
    else
      c->SetDefaultState(s);
  }
  if (auto* ts = r.Field(j, at, "transitions", Json::value_t::array, false)) {
    for (size_t i = 0; i < ts->size(); ++i) {
      const std::string ta = at + "/transitions/" + std::to_string(i);
      const Json& t = (*ts)[i];
      if (!t.is_object()) {
        r.Problem(ta, "not an object");
        continue;
      }
      auto* from = r.Field(t, ta, "from", Json::value_t::string, true);
      auto* to = r.Field(t, ta, "to", Json::value_t::string, true);
      if (!from || !to) continue;
      const int f =
          *from == "any" ? AnimatorController::kAnyState : c->FindState(from->get<std::string>());
      const int d = c->FindState(to->get<std::string>());
      if (f < 0 && *from != "any")
        r.Problem(ta + "/from", "no state named '" + from->get<std::string>() + "'");
      if (d < 0) r.Problem(ta + "/to", "no state named '" + to->get<std::string>() + "'");
      if ((f < 0 && *from != "any") || d < 0) continue;
      AnimatorTransition& tr = c->AddTransition(f, d);
      if (auto* x = r.Field(t, ta, "duration", Json::value_t::number_float, false))
        tr.duration = *x;
      if (auto* x = r.Field(t, ta, "exitTime", Json::value_t::number_float, false)) {
        tr.hasExitTime = true;
        tr.exitTime = *x;
        if (tr.exitTime < 0.0f) r.Problem(ta + "/exitTime", "below 0");
      }
      if (auto* x = r.Field(t, ta, "toSelf", Json::value_t::boolean, false))
        tr.canTransitionToSelf = *x;
      if (auto* conds = r.Field(t, ta, "conditions", Json::value_t::array, false)) {
        for (size_t k = 0; k < conds->size(); ++k) {
          const std::string ca = ta + "/conditions/" + std::to_string(k);
          const Json& cj = (*conds)[k];
          auto* p =
              cj.is_object() ? r.Field(cj, ca, "parameter", Json::value_t::string, true) : nullptr;
          auto* m = cj.is_object() ? r.Field(cj, ca, "mode", Json::value_t::string, true) : nullptr;
          if (!p || !m) {
            if (!cj.is_object()) r.Problem(ca, "not an object");
            continue;
          }
          AnimatorCondition cond;
          cond.parameter = Animator::StringToHash(p->get<std::string>());
          if (!c->FindParameter(cond.parameter))
            r.Problem(ca + "/parameter", "no parameter named '" + p->get<std::string>() + "'");
          if (auto mode = ModeOf(*m))
            cond.mode = *mode;
          else
            r.Problem(ca + "/mode", "not if, ifnot, greater, less, equals or notequal");
          if (auto* th = r.Field(cj, ca, "threshold", Json::value_t::number_float, false))
            cond.threshold = *th;
          tr.conditions.push_back(cond);
        }
      }
      if (!tr.hasExitTime && tr.conditions.empty())
        r.Problem(ta, "needs conditions or an exit time");
    }
  }
  if (r.ok && lib.Controller(c->name))
    r.Problem(at + "/name", "controller '" + c->name + "' defined twice");
  if (r.ok) lib.AddController(c);
  r.ok = before && r.ok;
}

struct Document {
  std::string file;
  Json json;
};

void ReadSection(Document& d, std::vector<std::string>& problems, AnimationLibrary& lib,
                 const char* key,
                 void (*read)(Reader&, const Json&, const std::string&, AnimationLibrary&)) {
  Reader r{d.file, problems};
  auto it = d.json.find(key);
  if (it == d.json.end()) return;
  if (!it->is_array()) return r.Problem(std::string("/") + key, "not an array");
  for (size_t i = 0; i < it->size(); ++i)
    read(r, (*it)[i], std::string("/") + key + "/" + std::to_string(i), lib);
}

bool Parse(std::string_view file, std::string_view text, std::vector<std::string>& problems,
           Document& out) {
  out.file = std::string(file);
  out.json = Json::parse(text, nullptr, false);
  if (out.json.is_discarded()) {
    problems.push_back(out.file + ": : not valid JSON");
    return false;
  }
  if (!out.json.is_object()) {
    problems.push_back(out.file + ": : not an object");
    return false;
  }
  return true;
}

}  // namespace

AnimationLibrary AnimationLibrary::Load(const std::string& dir,
                                        std::vector<std::string>& problems) {
  AnimationLibrary lib;
  namespace fs = std::filesystem;
  if (!Files::IsFolder(dir)) {
    problems.push_back(dir + ": : no animation folder");
    return lib;
  }
  std::vector<Document> docs;
  for (const std::string& name : Files::List(dir, ".json")) {
    auto text = Files::ReadAll(fs::path(dir) / name);
    if (!text) {
      problems.push_back(name + ": : cannot be read");
      continue;
    }
    Document d;
    if (Parse(name, *text, problems, d)) docs.push_back(std::move(d));
  }
  // Every clip first, so a controller may use clips from any file.
  for (auto& d : docs) ReadSection(d, problems, lib, "clips", ReadClip);
  for (auto& d : docs) ReadSection(d, problems, lib, "controllers", ReadController);
  return lib;
}

void AnimationLibrary::LoadText(std::string_view file, std::string_view text,
                                std::vector<std::string>& problems) {
  Document d;
  if (!Parse(file, text, problems, d)) return;
  ReadSection(d, problems, *this, "clips", ReadClip);
  ReadSection(d, problems, *this, "controllers", ReadController);
}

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
  clips_[name] = std::move(clip);
}

void AnimationLibrary::AddController(std::shared_ptr<const AnimatorController> controller) {
  std::string name = controller->name;
  controllers_[name] = std::move(controller);
}

}  // namespace eng
