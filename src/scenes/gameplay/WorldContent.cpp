#include "scenes/gameplay/WorldContent.h"

#include <cmath>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/files/Files.h"
#include "scenes/templates/FxTemplates.h"

namespace {

using nlohmann::json;
using Pointer = json::json_pointer;

// Reads fields out of one document, writing down every problem instead of stopping at the
// first, so a broken file is fixed in one go.
class Reader {
 public:
  Reader(std::string file, std::vector<std::string>& problems)
      : file_(std::move(file)), problems_(problems) {}

  void Problem(const Pointer& at, const std::string& what) {
    problems_.push_back(file_ + ": " + at.to_string() + ": " + what);
  }

  const json* Object(const json& parent, const Pointer& at, const char* key) {
    auto it = parent.find(key);
    if (it == parent.end() || !it->is_object()) {
      Problem(at / key, "must be an object");
      return nullptr;
    }
    return &*it;
  }
  const json* Array(const json& parent, const Pointer& at, const char* key) {
    auto it = parent.find(key);
    if (it == parent.end() || !it->is_array()) {
      Problem(at / key, "must be an array");
      return nullptr;
    }
    return &*it;
  }
  void Number(const json& parent, const Pointer& at, const char* key, float& out, float min = -1e9f,
              float max = 1e9f) {
    auto it = parent.find(key);
    const double v = (it != parent.end() && it->is_number()) ? it->get<double>() : NAN;
    if (!std::isfinite(v)) return Problem(at / key, "must be a finite number");
    if (v < min || v > max)
      return Problem(at / key, "must be between " + Show(min) + " and " + Show(max));
    out = static_cast<float>(v);
  }
  void Integer(const json& parent, const Pointer& at, const char* key, int& out, int min, int max) {
    auto it = parent.find(key);
    if (it == parent.end() || !it->is_number_integer())
      return Problem(at / key, "must be an integer");
    const long long v = it->get<long long>();
    if (v < min || v > max)
      return Problem(at / key,
                     "must be between " + std::to_string(min) + " and " + std::to_string(max));
    out = static_cast<int>(v);
  }
  void Text(const json& parent, const Pointer& at, const char* key, std::string& out) {
    auto it = parent.find(key);
    if (it == parent.end() || !it->is_string() || it->get<std::string>().empty())
      return Problem(at / key, "must be a non-empty string");
    out = it->get<std::string>();
  }
  template <int N>
  void Vector(const json& parent, const Pointer& at, const char* key, float* out, float min,
              float max) {
    auto it = parent.find(key);
    if (it == parent.end() || !it->is_array() || it->size() != N)
      return Problem(at / key, "must be an array of " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i) {
      const json& e = (*it)[static_cast<size_t>(i)];
      const double v = e.is_number() ? e.get<double>() : NAN;
      if (!std::isfinite(v) || v < min || v > max) {
        Problem(at / key / static_cast<size_t>(i),
                "must be a number between " + Show(min) + " and " + Show(max));
        continue;
      }
      out[i] = static_cast<float>(v);
    }
  }
  void Vec3(const json& p, const Pointer& at, const char* key, glm::vec3& out, float min = -1e6f,
            float max = 1e6f) {
    Vector<3>(p, at, key, &out.x, min, max);
  }
  void Vec2(const json& p, const Pointer& at, const char* key, glm::vec2& out) {
    Vector<2>(p, at, key, &out.x, -1e5f, 1e5f);
  }
  void Color(const json& p, const Pointer& at, const char* key, glm::vec4& out) {
    glm::vec3 rgb(out);
    Vector<3>(p, at, key, &rgb.x, 0.0f, 1.0f);
    out = glm::vec4(rgb, 1.0f);
  }
  void Color(const json& p, const Pointer& at, const char* key, glm::vec3& out) {
    Vector<3>(p, at, key, &out.x, 0.0f, 1.0f);
  }

 private:
  static std::string Show(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  std::string file_;
  std::vector<std::string>& problems_;
};

std::optional<json> Parse(const std::filesystem::path& path, std::vector<std::string>& problems) {
  auto text = eng::Files::ReadAll(path);
  if (!text) {
    problems.push_back(path.string() + ": cannot be read");
    return std::nullopt;
  }
  json doc = json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    problems.push_back(path.string() + ": is not a JSON object");
    return std::nullopt;
  }
  return doc;
}

void LoadPools(const std::filesystem::path& path, WorldContent& w,
               std::vector<std::string>& problems) {
  auto doc = Parse(path, problems);
  if (!doc) return;
  Reader r(path.string(), problems);
  const Pointer root;
  const json* pools = r.Array(*doc, root, "pools");
  if (!pools) return;
  std::set<std::string> tags;
  for (size_t i = 0; i < pools->size(); ++i) {
    const json& p = (*pools)[i];
    const Pointer at = root / "pools" / i;
    if (!p.is_object()) {
      r.Problem(at, "must be an object with tag, template and size");
      continue;
    }
    Pooler::Pool pool;
    r.Text(p, at, "tag", pool.tag);
    r.Text(p, at, "template", pool.PoolPrefeab);
    bool known = false;
    for (const char* name : kFxTemplateNames) known = known || pool.PoolPrefeab == name;
    if (!pool.PoolPrefeab.empty() && !known)
      r.Problem(at / "template", "is not a known effect template");
    r.Integer(p, at, "size", pool.PoolCapicty, 1, 1000);
    // The pooler stops building at a repeated tag; content must never get that far.
    if (!pool.tag.empty() && !tags.insert(pool.tag).second)
      r.Problem(at / "tag", "repeats the tag '" + pool.tag + "'; tags must be distinct");
    w.pools.push_back(std::move(pool));
  }
}

void LoadWorld(const std::filesystem::path& path, WorldContent& w,
               std::vector<std::string>& problems) {
  auto doc = Parse(path, problems);
  if (!doc) return;
  Reader r(path.string(), problems);
  const Pointer root;

  if (const json* l = r.Object(*doc, root, "layers")) {
    const Pointer at = root / "layers";
    r.Integer(*l, at, "ground", w.groundLayer, 0, 31);
    r.Integer(*l, at, "player", w.playerLayer, 0, 31);
    r.Integer(*l, at, "scenery", w.sceneryLayer, 0, 31);
    if (w.playerLayer == w.groundLayer || w.playerLayer == w.sceneryLayer)
      r.Problem(at / "player", "must differ from the ground and scenery layers");
  }

  if (const json* t = r.Object(*doc, root, "terrain")) {
    const Pointer at = root / "terrain";
    r.Integer(*t, at, "cellsX", w.cellsX, 1, 512);
    r.Integer(*t, at, "cellsZ", w.cellsZ, 1, 512);
    r.Number(*t, at, "cellSize", w.cellSize, 0.1f, 100.0f);
    r.Color(*t, at, "color", w.terrainColor);
    if (const json* hills = r.Array(*t, at, "hills")) {
      for (size_t i = 0; i < hills->size(); ++i) {
        const Pointer h = at / "hills" / i;
        WorldContent::Hill hill;
        const json& e = (*hills)[i];
        if (!e.is_object()) {
          r.Problem(h, "must be an object");
          continue;
        }
        r.Number(e, h, "x", hill.x);
        r.Number(e, h, "z", hill.z);
        r.Number(e, h, "radius", hill.radius, 0.1f, 1000.0f);
        r.Number(e, h, "height", hill.height, -100.0f, 100.0f);
        w.hills.push_back(hill);
      }
    }
  }

  if (const json* e = r.Object(*doc, root, "environment")) {
    const Pointer at = root / "environment";
    r.Color(*e, at, "ambient", w.ambient);
    r.Color(*e, at, "fogColor", w.fogColor);
    r.Color(*e, at, "skyColor", w.skyColor);
    r.Number(*e, at, "fogStart", w.fogStart, 0.0f, 10000.0f);
    r.Number(*e, at, "fogEnd", w.fogEnd, 0.0f, 10000.0f);
    if (w.fogEnd <= w.fogStart) r.Problem(at / "fogEnd", "must be greater than fogStart");
    r.Vec3(*e, at, "lightEuler", w.lightEuler, -360.0f, 360.0f);
    r.Number(*e, at, "lightIntensity", w.lightIntensity, 0.0f, 10.0f);
  }

  if (const json* p = r.Object(*doc, root, "player")) {
    const Pointer at = root / "player";
    r.Vec3(*p, at, "position", w.playerPosition);
    r.Number(*p, at, "yaw", w.playerYaw, -360.0f, 360.0f);
    if (const json* c = r.Object(*p, at, "controller")) {
      const Pointer cat = at / "controller";
      r.Number(*c, cat, "radius", w.controllerRadius, 0.05f, 20.0f);
      r.Number(*c, cat, "height", w.controllerHeight, 0.1f, 50.0f);
      r.Number(*c, cat, "centerY", w.controllerCenterY, -50.0f, 50.0f);
      r.Number(*c, cat, "skinWidth", w.controllerSkinWidth, 0.0f, 1.0f);
      r.Number(*c, cat, "stepOffset", w.controllerStepOffset, 0.0f, 10.0f);
      r.Number(*c, cat, "slopeLimit", w.controllerSlopeLimit, 0.0f, 90.0f);
      if (w.controllerHeight < 2 * w.controllerRadius)
        r.Problem(cat / "height", "must be at least twice the radius");
    }
    r.Number(*p, at, "cameraTargetHeight", w.cameraTargetHeight, 0.0f, 50.0f);
    if (auto it = p->find("cursorLocked"); it != p->end() && it->is_boolean())
      w.cursorLocked = it->get<bool>();
    else
      r.Problem(at / "cursorLocked", "must be true or false");
    r.Number(*p, at, "SprintSpeed", w.SprintSpeed, 0.0f, 100.0f);
    r.Number(*p, at, "RotationSmoothTime", w.RotationSmoothTime, 0.0f, 10.0f);
    r.Number(*p, at, "SpeedChangeRate", w.SpeedChangeRate, 0.0f, 1000.0f);
    r.Number(*p, at, "JumpHeight", w.JumpHeight, 0.0f, 100.0f);
    // sqrt(JumpHeight * -2 * Gravity) needs a downward gravity.
    r.Number(*p, at, "Gravity", w.Gravity, -1000.0f, -0.001f);
    r.Number(*p, at, "JumpTimeout", w.JumpTimeout, 0.0f, 10.0f);
    r.Number(*p, at, "FallTimeout", w.FallTimeout, 0.0f, 10.0f);
    r.Number(*p, at, "GroundedOffset", w.GroundedOffset, -10.0f, 10.0f);
    r.Number(*p, at, "GroundedRadius", w.GroundedRadius, 0.01f, 10.0f);
    r.Number(*p, at, "TopClamp", w.TopClamp, -90.0f, 90.0f);
    r.Number(*p, at, "BottomClamp", w.BottomClamp, -90.0f, 90.0f);
    if (w.BottomClamp > w.TopClamp) r.Problem(at / "BottomClamp", "must not exceed TopClamp");
    r.Color(*p, at, "bodyColor", w.bodyColor);
    r.Color(*p, at, "bellyColor", w.bellyColor);
  }

  if (const json* c = r.Object(*doc, root, "camera")) {
    const Pointer at = root / "camera";
    r.Number(*c, at, "distance", w.cameraDistance, 0.1f, 100.0f);
    r.Number(*c, at, "height", w.cameraHeight, -50.0f, 50.0f);
    r.Number(*c, at, "followSmoothTime", w.followSmoothTime, 0.0f, 5.0f);
    r.Number(*c, at, "returnSmoothTime", w.returnSmoothTime, 0.0f, 5.0f);
    r.Number(*c, at, "collisionRadius", w.collisionRadius, 0.0f, 5.0f);
    r.Number(*c, at, "minDistance", w.minDistance, 0.0f, 100.0f);
    r.Number(*c, at, "fieldOfView", w.fieldOfView, 1.0f, 179.0f);
    r.Number(*c, at, "nearClipPlane", w.nearClipPlane, 0.01f, 100.0f);
    r.Number(*c, at, "farClipPlane", w.farClipPlane, 1.0f, 100000.0f);
    if (w.farClipPlane <= w.nearClipPlane)
      r.Problem(at / "farClipPlane", "must be greater than nearClipPlane");
  }

  if (const json* props = r.Array(*doc, root, "props")) {
    for (size_t i = 0; i < props->size(); ++i) {
      const Pointer at = root / "props" / i;
      const json& e = (*props)[i];
      if (!e.is_object()) {
        r.Problem(at, "must be an object");
        continue;
      }
      WorldContent::Prop prop;
      r.Text(e, at, "shape", prop.shape);
      if (!prop.shape.empty() && prop.shape != "box" && prop.shape != "rock" &&
          prop.shape != "tree" && prop.shape != "ramp")
        r.Problem(at / "shape", "must be box, rock, tree or ramp");
      r.Vec3(e, at, "position", prop.position);
      r.Vec3(e, at, "size", prop.size, 0.01f, 1000.0f);
      if (e.contains("yaw")) r.Number(e, at, "yaw", prop.yaw, -360.0f, 360.0f);
      if (prop.shape == "ramp") r.Number(e, at, "slope", prop.slope, 0.0f, 60.0f);
      r.Color(e, at, "color", prop.color);
      w.props.push_back(std::move(prop));
    }
  }

  if (const json* c = r.Object(*doc, root, "controls")) {
    const Pointer at = root / "controls";
    if (const json* s = r.Object(*c, at, "stick")) {
      r.Vec2(*s, at / "stick", "position", w.stickPosition);
      r.Number(*s, at / "stick", "size", w.stickSize, 10.0f, 2000.0f);
      r.Number(*s, at / "stick", "knob", w.knobSize, 10.0f, 2000.0f);
      r.Number(*s, at / "stick", "range", w.stickRange, 1.0f, 2000.0f);
    }
    if (const json* l = r.Object(*c, at, "lookZone"))
      r.Number(*l, at / "lookZone", "degreesPerUnit", w.lookDegreesPerUnit, 0.0f, 100.0f);
    r.Number(*c, at, "buttonSize", w.buttonSize, 10.0f, 2000.0f);
    r.Number(*c, at, "mouseDegreesPerPixel", w.mouseDegreesPerPixel, 0.0f, 100.0f);
    r.Number(*c, at, "padLookDegreesPerSecond", w.padLookDegreesPerSecond, 0.0f, 10000.0f);
    r.Number(*c, at, "stickDeadZone", w.stickDeadZone, 0.0f, 0.95f);
    std::set<std::string> seen;
    if (const json* buttons = r.Array(*c, at, "buttons")) {
      for (size_t i = 0; i < buttons->size(); ++i) {
        const Pointer b = at / "buttons" / i;
        const json& e = (*buttons)[i];
        if (!e.is_object()) {
          r.Problem(b, "must be an object");
          continue;
        }
        WorldContent::Button button;
        r.Text(e, b, "name", button.name);
        r.Vec2(e, b, "position", button.position);
        r.Text(e, b, "label", button.label);
        bool known = false;
        for (const char* n : WorldContent::kButtonNames) known = known || button.name == n;
        if (!button.name.empty() && !known)
          r.Problem(b / "name", "is not one of the play buttons");
        else if (!button.name.empty() && !seen.insert(button.name).second)
          r.Problem(b / "name", "repeats '" + button.name + "'");
        w.buttons.push_back(std::move(button));
      }
      for (const char* n : WorldContent::kButtonNames)
        if (!seen.contains(n)) r.Problem(at / "buttons", std::string("has no ") + n);
    }
  }
}

}  // namespace

float WorldContent::TerrainHeight(float x, float z) const {
  float h = 0.0f;
  for (const Hill& hill : hills) {
    const float dx = x - hill.x, dz = z - hill.z;
    // A Gaussian bump reaches ~1% of its height at its radius; smooth, so the controller never
    // meets a crease.
    h += hill.height * std::exp(-4.6f * (dx * dx + dz * dz) / (hill.radius * hill.radius));
  }
  return h;
}

WorldContent WorldContent::Load(const std::filesystem::path& dir,
                                std::vector<std::string>& problems) {
  WorldContent w;
  LoadPools(dir / "pools.json", w, problems);
  LoadWorld(dir / "gameplay_world.json", w, problems);
  return w;
}
