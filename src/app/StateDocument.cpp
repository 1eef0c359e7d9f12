#include "app/StateDocument.h"

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"
#include "platform/Quality.h"
#include "platform/Statics.h"
#include "platform/Time.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/automation/JsonValues.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using nlohmann::json;

namespace {

json Vec(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}

std::vector<StateDescriber>& Describers() {
  static std::vector<StateDescriber> describers;
  return describers;
}

void Describe(eng::GameObject& o, json& out) {
  json entry = {{"path", o.Path()},
                {"active", o.activeSelf()},
                {"activeInHierarchy", o.activeInHierarchy()},
                {"position", Vec(o.transform().position())}};
  json types = json::array();
  json enabled = json::object();
  for (auto& c : o.components()) {
    types.push_back(std::string(c->TypeName()));
    if (auto* b = dynamic_cast<eng::Behaviour*>(c.get()))
      enabled[std::string(c->TypeName())] = b->enabled();
    if (auto* t = dynamic_cast<eng::Text*>(c.get())) entry["text"] = t->text();
    if (auto* i = dynamic_cast<eng::Image*>(c.get())) entry["fill"] = i->fillAmount();
    if (auto* g = dynamic_cast<eng::Graphic*>(c.get()))
      entry["color"] = {g->color.r, g->color.g, g->color.b, g->color.a};
    if (auto* s = dynamic_cast<eng::Slider*>(c.get())) entry["slider"] = s->value();
    if (auto* r = dynamic_cast<eng::RectTransform*>(c.get())) {
      entry["anchored"] = {r->anchoredPosition.x, r->anchoredPosition.y};
      const eng::Rect px = r->ScreenRect();
      entry["rect"] = {px.min.x, px.min.y, px.max.x, px.max.y};
      entry["scale"] = Vec(o.transform().localScale);
    }
    if (auto* anim = dynamic_cast<eng::Animator*>(c.get())) {
      json params = json::object();
      const auto& values = anim->parameterValues();
      for (size_t i = 0; i < values.size(); ++i) {
        const auto& v = values[i];
        const std::string name(anim->ParameterName(i));
        switch (v.type) {
          case eng::AnimatorParameterType::Float:
            params[name] = v.f;
            break;
          case eng::AnimatorParameterType::Int:
            params[name] = v.i;
            break;
          default:
            params[name] = v.b;
        }
      }
      entry["animator"] = std::move(params);
    }
    if (auto* a = dynamic_cast<eng::AudioSource*>(c.get())) {
      json source = {{"clip", a->clip ? json(a->clip->name()) : json(nullptr)},
                     {"playing", a->isPlaying()},
                     {"loop", a->loop},
                     {"volume", a->volume()}};
      // `audio` is the first source; `audio_sources` has them all (the sound manager has two).
      if (!entry.contains("audio")) entry["audio"] = source;
      source["label"] = a->label;
      entry["audio_sources"].push_back(std::move(source));
    }
  }
  entry["components"] = std::move(types);
  if (!enabled.empty()) entry["enabled"] = std::move(enabled);
  for (auto& describe : Describers()) describe(o, entry);
  out.push_back(std::move(entry));
  for (eng::Transform* child : o.transform().children()) Describe(child->gameObject(), out);
}

}  // namespace

void AddStateDescriber(StateDescriber describer) {
  Describers().push_back(std::move(describer));
}

json StateDocument(eng::Engine& engine) {
  json doc;
  eng::Scene* scene = engine.ActiveScene();
  doc["scene"] = {{"name", scene ? scene->name() : ""},
                  {"index", scene ? scene->buildIndex() : -1}};
  doc["t"] = eng::Time::time();
  doc["f"] = eng::Time::frameCount();
  doc["time_scale"] = eng::Time::timeScale();
  doc["quality"] = eng::Quality::GetQualityLevel();
  json prefs = json::object();
  for (const auto& [key, value] : eng::PlayerPrefs::Store()->All())
    prefs[key] = {{std::string(eng::PrefTypeName(eng::TypeOf(value))), eng::PrefToJson(value)}};
  doc["prefs"] = std::move(prefs);
  json statics = json::object();
  for (const auto& [name, getter] : eng::Statics::All())
    statics[name] = eng::OpValueToJson(getter());
  doc["statics"] = std::move(statics);
  json objects = json::array();
  for (eng::Scene* s : engine.LoadedScenes())
    for (eng::GameObject* root : s->roots()) Describe(*root, objects);
  doc["objects"] = std::move(objects);
  return doc;
}
