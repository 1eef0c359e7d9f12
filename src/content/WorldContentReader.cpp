/*
 * Builds a WorldContent from two JSON files, one for the object pools and one for the rest of the
 * scene. Field tables pair JSON keys with members and ranges; a Read function per section applies
 * them and then checks rules that span several fields, which a single range cannot express.
 * Problems are collected in the reader with a JSON pointer to the place, and reading goes on, so
 * one run can show many of them. Load joins both results and hands back an empty world if either
 * file had an error.
 */
#include "content/WorldContentReader.h"

#include <algorithm>

#include <cmath>
#include <set>

#include "platform/content/ContentFields.h"
#include "scenes/templates/FxTemplates.h"

namespace {

using nlohmann::json;
using Pointer = json::json_pointer;
using Field = eng::ContentField<WorldContent>;
using eng::ContentObject;
using eng::Need;

// Wide enough for any scene, narrow enough that a typing slip (an extra zero run) shows.
constexpr eng::NumberRange kPlace{-1e9, 1e9};
constexpr eng::NumberRange kPosition{-1e6, 1e6};
constexpr eng::NumberRange kCanvas{-1e5, 1e5};

constexpr Field kLayers[] = {
    Field::Integer("ground", &WorldContent::groundLayer, {0, 31}),
    Field::Integer("player", &WorldContent::playerLayer, {0, 31}),
    Field::Integer("scenery", &WorldContent::sceneryLayer, {0, 31}),
};
constexpr Field kTerrain[] = {
    Field::Integer("cellsX", &WorldContent::cellsX, {1, 512}),
    Field::Integer("cellsZ", &WorldContent::cellsZ, {1, 512}),
    Field::Number("cellSize", &WorldContent::cellSize, {0.1, 100}),
    Field::Color("color", &WorldContent::terrainColor),
};
// Both fog distances share one range, so their order is checked in ReadEnvironment.
constexpr Field kEnvironment[] = {
    Field::Color("ambient", &WorldContent::ambient),
    Field::Color("fogColor", &WorldContent::fogColor),
    Field::Color("skyColor", &WorldContent::skyColor),
    Field::Number("fogStart", &WorldContent::fogStart, {0, 10000}),
    Field::Number("fogEnd", &WorldContent::fogEnd, {0, 10000}),
    Field::Vec3("lightEuler", &WorldContent::lightEuler, {-360, 360}),
    Field::Number("lightIntensity", &WorldContent::lightIntensity, {0, 10}),
};
// The jump's take-off speed shows why JumpHeight may not be negative and Gravity must be: a height
// of 1.2 with gravity -15 gives sqrt(1.2 * -2 * -15) = 6, while a positive gravity would put a
// negative number under the root.
constexpr Field kPlayer[] = {
    Field::Vec3("position", &WorldContent::playerPosition, kPosition),
    Field::Number("yaw", &WorldContent::playerYaw, {-360, 360}),
    Field::Number("cameraTargetHeight", &WorldContent::cameraTargetHeight, {0, 50}),
    Field::Bool("cursorLocked", &WorldContent::cursorLocked),
    Field::Number("SprintSpeed", &WorldContent::SprintSpeed, {0, 100}),
    Field::Number("RotationSmoothTime", &WorldContent::RotationSmoothTime, {0, 10}),
    Field::Number("SpeedChangeRate", &WorldContent::SpeedChangeRate, {0, 1000}),
    Field::Number("JumpHeight", &WorldContent::JumpHeight, {0, 100}),
    // sqrt(JumpHeight * -2 * Gravity) needs a downward gravity.
    Field::Number("Gravity", &WorldContent::Gravity, {-1000, -0.001}),
    Field::Number("JumpTimeout", &WorldContent::JumpTimeout, {0, 10}),
    Field::Number("FallTimeout", &WorldContent::FallTimeout, {0, 10}),
    Field::Number("GroundedOffset", &WorldContent::GroundedOffset, {-10, 10}),
    Field::Number("GroundedRadius", &WorldContent::GroundedRadius, {0.01, 10}),
    Field::Number("TopClamp", &WorldContent::TopClamp, {-90, 90}),
    Field::Number("BottomClamp", &WorldContent::BottomClamp, {-90, 90}),
    Field::Color("bodyColor", &WorldContent::bodyColor),
    Field::Color("bellyColor", &WorldContent::bellyColor),
    Field::Color("plateColor", &WorldContent::plateColor),
    Field::Color("eyeColor", &WorldContent::eyeColor),
};
// These keys sit in the "controller" object inside "player". The smallest radius, 0.05, needs a
// height of 0.1, which is just the height's lower bound.
constexpr Field kController[] = {
    Field::Number("radius", &WorldContent::controllerRadius, {0.05, 20}),
    Field::Number("height", &WorldContent::controllerHeight, {0.1, 50}),
    Field::Number("centerY", &WorldContent::controllerCenterY, {-50, 50}),
    Field::Number("skinWidth", &WorldContent::controllerSkinWidth, {0, 1}),
    Field::Number("stepOffset", &WorldContent::controllerStepOffset, {0, 10}),
    Field::Number("slopeLimit", &WorldContent::controllerSlopeLimit, {0, 90}),
};
// The ranges of the two clip planes overlap between 1 and 100, so ReadCamera still has to compare
// them.
constexpr Field kCamera[] = {
    Field::Number("distance", &WorldContent::cameraDistance, {0.1, 100}),
    Field::Number("height", &WorldContent::cameraHeight, {-50, 50}),
    Field::Number("followSmoothTime", &WorldContent::followSmoothTime, {0, 5}),
    Field::Number("returnSmoothTime", &WorldContent::returnSmoothTime, {0, 5}),
    Field::Number("collisionRadius", &WorldContent::collisionRadius, {0, 5}),
    Field::Number("minDistance", &WorldContent::minDistance, {0, 100}),
    Field::Number("fieldOfView", &WorldContent::fieldOfView, {1, 179}),
    Field::Number("nearClipPlane", &WorldContent::nearClipPlane, {0.01, 100}),
    Field::Number("farClipPlane", &WorldContent::farClipPlane, {1, 100000}),
};
constexpr Field kControls[] = {
    Field::Number("buttonSize", &WorldContent::buttonSize, {10, 2000}),
    Field::Number("mouseDegreesPerPixel", &WorldContent::mouseDegreesPerPixel, {0, 100}),
    Field::Number("padLookDegreesPerSecond", &WorldContent::padLookDegreesPerSecond, {0, 10000}),
    Field::Number("stickDeadZone", &WorldContent::stickDeadZone, {0, 0.95}),
};
constexpr Field kStick[] = {
    Field::Vec2("position", &WorldContent::stickPosition, kCanvas),
    Field::Number("size", &WorldContent::stickSize, {10, 2000}),
    Field::Number("knob", &WorldContent::knobSize, {10, 2000}),
    Field::Number("range", &WorldContent::stickRange, {1, 2000}),
};
// ReadProps compares against "ramp" by its text, so a renamed shape must change there too.
constexpr std::string_view kShapes[] = {"box", "rock", "tree", "ramp"};
constexpr size_t kMaxPools = 32;
// A cap on the sum over all pools: 32 pools of 1000 would each pass their own limits and still ask
// for 32000 objects.
constexpr long long kMaxPooledObjects = 4000;

void ReadLayers(ContentObject& root, WorldContent& w) {
  auto l = root.Object("layers");
  if (!l) return;
  eng::ReadFields<WorldContent>(l, kLayers, w);
  // Ground and scenery may share a layer; only the player's has to stand apart from both.
  if (w.playerLayer == w.groundLayer || w.playerLayer == w.sceneryLayer)
    l.reader().Problem(l.at() / "player", "must differ from the ground and scenery layers");
}

void ReadTerrain(ContentObject& root, WorldContent& w) {
  auto t = root.Object("terrain");
  if (!t) return;
  eng::ReadFields<WorldContent>(t, kTerrain, w);
  const json* hills = t.Array("hills");
  // A null array means no hills to read, and the test in the loop condition covers it.
  for (size_t i = 0; hills && i < hills->size(); ++i) {
    ContentObject e(t.reader(), (*hills)[i], t.at() / "hills" / i);
    // An entry that is not an object is skipped, so w.hills can be shorter than the array.
    // Problems still name the entry's index in the document, for example /terrain/hills/2.
    if (!e) continue;
    WorldContent::Hill hill;
    e.Number("x", hill.x, kPlace);
    e.Number("z", hill.z, kPlace);
    // A negative height is accepted, but the radius has to be above zero.
    e.Number("radius", hill.radius, {0.1, 1000});
    e.Number("height", hill.height, {-100, 100});
    w.hills.push_back(hill);
  }
}

void ReadEnvironment(ContentObject& root, WorldContent& w) {
  auto e = root.Object("environment");
  if (!e) return;
  eng::ReadFields<WorldContent>(e, kEnvironment, w);
  // Equal distances are refused as well: start 50 and end 50 would leave the fog no depth to fade
  // over.
  if (w.fogEnd <= w.fogStart)
    e.reader().Problem(e.at() / "fogEnd", "must be greater than fogStart");
}

void ReadPlayer(ContentObject& root, WorldContent& w) {
  auto p = root.Object("player");
  if (!p) return;
  eng::ReadFields<WorldContent>(p, kPlayer, w);
  if (auto c = p.Object("controller")) {
    eng::ReadFields<WorldContent>(c, kController, w);
    // A capsule's two round ends alone take up twice the radius: with radius 0.6 a height of 1.0
    // is reported, 1.2 passes.
    if (w.controllerHeight < 2 * w.controllerRadius)
      c.reader().Problem(c.at() / "height", "must be at least twice the radius");
  }
  // Stands outside the controller block, so the clamps are compared even when "controller" is
  // absent. Equal clamps pass.
  if (w.BottomClamp > w.TopClamp)
    p.reader().Problem(p.at() / "BottomClamp", "must not exceed TopClamp");
}

void ReadCamera(ContentObject& root, WorldContent& w) {
  auto c = root.Object("camera");
  if (!c) return;
  eng::ReadFields<WorldContent>(c, kCamera, w);
  // Equal planes are refused too, since a perspective projection divides by the distance between
  // them.
  if (w.farClipPlane <= w.nearClipPlane)
    c.reader().Problem(c.at() / "farClipPlane", "must be greater than nearClipPlane");
}

void ReadProps(ContentObject& root, WorldContent& w) {
  const json* props = root.Array("props");
  for (size_t i = 0; props && i < props->size(); ++i) {
    ContentObject e(root.reader(), (*props)[i], Pointer("/props") / i);
    if (!e) continue;
    WorldContent::Prop prop;
    // Has to be read before the slope, because the shape decides whether "slope" is a value to
    // read or just a key to accept.
    e.Name("shape", prop.shape, kShapes);
    e.Vec3("position", prop.position, kPosition);
    e.Vec3("size", prop.size, {0.01, 1000});
    // Optional: a prop without this key keeps the yaw that Prop starts with.
    e.Number("yaw", prop.yaw, {-360, 360}, Need::Optional);
    // Only a ramp has a slope; on another shape the key is allowed and means nothing.
    if (prop.shape == "ramp")
      e.Number("slope", prop.slope, {0, 60});
    else
      e.Known({"slope"});
    e.Color("color", prop.color);
    w.props.push_back(std::move(prop));
  }
}

// Reads the stick, the look zone, the general settings and the play buttons. The button list must
// name each entry of kButtonNames exactly once, in any order, and is sorted into the order of
// kButtonNames at the end.
void ReadControls(ContentObject& root, WorldContent& w) {
  auto c = root.Object("controls");
  if (!c) return;
  eng::ContentReader& r = c.reader();
  if (auto s = c.Object("stick")) eng::ReadFields<WorldContent>(s, kStick, w);
  if (auto l = c.Object("lookZone")) l.Number("degreesPerUnit", w.lookDegreesPerUnit, {0, 100});
  eng::ReadFields<WorldContent>(c, kControls, w);
  const json* buttons = c.Array("buttons");
  // Without the array the function stops here, so the buttons are not also reported as missing one
  // by one.
  if (!buttons) return;
  // Holds only names that are in kButtonNames: an unknown name takes the first branch below and is
  // never inserted.
  std::set<std::string> seen;
  for (size_t i = 0; i < buttons->size(); ++i) {
    ContentObject e(r, (*buttons)[i], c.at() / "buttons" / i);
    if (!e) continue;
    WorldContent::Button button;
    e.Text("name", button.name);
    e.Vec2("position", button.position, kCanvas);
    e.Text("label", button.label);
    bool known = false;
    for (const char* n : WorldContent::kButtonNames) known = known || button.name == n;
    // An empty name skips both checks. For the others, insert returns false in second when the
    // name is already there, which is how a repeat is found.
    if (!button.name.empty() && !known)
      r.Problem(e.at() / "name", "is not one of the play buttons");
    else if (!button.name.empty() && !seen.insert(button.name).second)
      r.Problem(e.at() / "name", "repeats '" + button.name + "'");
    // Kept even after a problem; the sort below copes with unknown and repeated names.
    w.buttons.push_back(std::move(button));
  }
  // Runs after the whole list is read, so a button counts as present wherever it stands in the
  // array.
  for (const char* n : WorldContent::kButtonNames)
    if (!seen.contains(n)) r.Problem(c.at() / "buttons", std::string("has no ") + n);
  // A name's place in kButtonNames. For an unknown or empty name find returns the end, so its rank
  // is the number of names and it sorts last.
  const auto rank = [](const std::string& name) {
    const auto& names = WorldContent::kButtonNames;
    return std::find(names.begin(), names.end(), name) - names.begin();
  };
  // With each name present once, w.buttons[k] is the button called kButtonNames[k], whatever the
  // order in the file. Repeats have equal rank and stay in file order.
  std::stable_sort(w.buttons.begin(), w.buttons.end(),
                   [&](const auto& a, const auto& b) { return rank(a.name) < rank(b.name); });
}

}  // namespace

// Reads the pools, checking each one alone and then the tags and the object total across all of
// them.
std::vector<Pooler::Pool> WorldContentReader::ReadPools(const json& doc, eng::ContentReader& r) {
  std::vector<Pooler::Pool> out;
  ContentObject root(r, doc, Pointer());
  const json* pools = root.Array("pools");
  if (!pools) return out;
  // Every pooled object is built at the scene's start: without a bound, a short file could ask
  // for hundreds of thousands of them.
  if (pools->size() > kMaxPools) {
    r.Problem(Pointer("/pools"), "holds " + std::to_string(pools->size()) + " pools; at most " +
                                     std::to_string(kMaxPools) + " are allowed");
    // Gives up before looking at a single entry, so an oversized list yields one problem and no
    // pools.
    return out;
  }
  std::set<std::string> tags;
  long long objects = 0;
  for (size_t i = 0; i < pools->size(); ++i) {
    ContentObject p(r, (*pools)[i], Pointer("/pools") / i,
                    "must be an object with tag, template and size");
    // A skipped entry adds neither a tag nor objects to the total.
    if (!p) continue;
    Pooler::Pool pool;
    p.Text("tag", pool.tag);
    p.Text("template", pool.PoolPrefeab);
    bool known = false;
    // The template must be one of kFxTemplateNames; an empty name is left out of this check.
    for (const char* name : kFxTemplateNames) known = known || pool.PoolPrefeab == name;
    if (!pool.PoolPrefeab.empty() && !known)
      r.Problem(p.at() / "template", "is not a known effect template");
    p.Integer("size", pool.PoolCapicty, {1, 1000});
    // Summed here and judged after the loop, so the message can give the full total: four pools of
    // 1000 make 4000 and pass, a fifth makes 5000 and is reported.
    objects += pool.PoolCapicty;
    // The pooler stops building at a repeated tag; content must never get that far.
    if (!pool.tag.empty() && !tags.insert(pool.tag).second)
      r.Problem(p.at() / "tag", "repeats the tag '" + pool.tag + "'; tags must be distinct");
    out.push_back(std::move(pool));
  }
  if (objects > kMaxPooledObjects)
    r.Problem(Pointer("/pools"), "the pools hold " + std::to_string(objects) +
                                     " objects in all; at most " +
                                     std::to_string(kMaxPooledObjects) + " are allowed");
  return out;
}

// The ground, scenery, player, camera and on-screen controls, each part read on its own.
WorldContent WorldContentReader::Read(const json& doc, eng::ContentReader& r) {
  WorldContent w;
  ContentObject root(r, doc, Pointer());
  // A document that is not an object gives a default world, and no section is read.
  if (!root) return w;
  ReadLayers(root, w);
  ReadTerrain(root, w);
  ReadEnvironment(root, w);
  ReadPlayer(root, w);
  ReadCamera(root, w);
  ReadProps(root, w);
  ReadControls(root, w);
  return w;
}

// Reads both files before looking at any error, so one run reports the problems of both.
eng::ContentResult<WorldContent> WorldContentReader::Load(const std::filesystem::path& dir) {
  auto pools = eng::ContentReader::LoadTable(dir / "pools.json", ReadPools);
  auto world = eng::ContentReader::LoadTable(dir / "gameplay_world.json", Read);
  // The pools travel inside the world, so callers get one value and one error list.
  world.value.pools = std::move(pools.value);
  // The pools file's errors come first, each naming its own file.
  world.errors.insert(world.errors.begin(), pools.errors.begin(), pools.errors.end());
  // Tested after the errors are merged, so a problem in the pools file alone also empties the
  // world, and no caller gets half-checked content.
  if (!world.ok()) world.value = {};
  return world;
}
