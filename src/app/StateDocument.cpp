/*
 * Builds one JSON snapshot of the running game by reading the engine's global services and then
 * walking the object trees. Scalars come first, then preferences and statics, then a flat list of
 * objects from every loaded scene, not just the active one. Each object's components add their own
 * fields to its entry.
 */
#include "app/StateDocument.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/PlayerPrefs.h"
#include "platform/Quality.h"
#include "platform/Statics.h"
#include "platform/Time.h"
#include "platform/automation/JsonValues.h"

using nlohmann::json;

namespace {

json Vec(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}

// Appends the object before its children, so a parent precedes its descendants in the flat list;
// the tree shows only in the paths. Inactive objects are listed too.
void Describe(eng::GameObject& o, json& out) {
  json entry = {{"path", o.Path()},
                {"active", o.activeSelf()},
                {"activeInHierarchy", o.activeInHierarchy()},
                {"position", Vec(o.transform().position())}};
  json types = json::array();
  for (auto& c : o.components()) {
    types.push_back(std::string(c->TypeName()));
    c->Describe(entry);
  }
  // Set after the Describe hooks, so the type list replaces anything a component stored under
  // "components".
  entry["components"] = std::move(types);
  out.push_back(std::move(entry));
  for (eng::Transform* child : o.transform().children()) Describe(child->gameObject(), out);
}

}  // namespace

json StateDocument(eng::Engine& engine) {
  json doc;
  // May be null; the document then has an empty name and index -1.
  eng::Scene* scene = engine.ActiveScene();
  doc["scene"] = {{"name", scene ? scene->name() : ""},
                  {"index", scene ? scene->buildIndex() : -1}};
  doc["t"] = eng::Time::time();
  doc["f"] = eng::Time::frameCount();
  doc["time_scale"] = eng::Time::timeScale();
  doc["quality"] = eng::Quality::GetQualityLevel();
  doc["locale"] = eng::Localization::Current();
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
