#include "scenes/gameplay/GameplayWorld.h"

#include <cmath>
#include <vector>

#include <glm/trigonometric.hpp>

#include "combat/FightCamera.h"
#include "combat/TargetLock.h"
#include "fx/OccluderFade.h"
#include "fx/Pooler.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/controls/CameraRig.h"
#include "platform/fx/HitFeedback.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/render/RenderSettings.h"
#include "scenes/Content.h"
#include "scenes/templates/FxTemplates.h"
#include "scenes/templates/PlayerMonster.h"
#include "scenes/templates/TestEnemy.h"

namespace {

using eng::GameObject;
using glm::vec3;

void Draw(GameObject& o, std::shared_ptr<const eng::Mesh> mesh, glm::vec4 color) {
  auto& r = o.AddComponent<eng::MeshRenderer>();
  r.mesh = std::move(mesh);
  r.color = color;
}

void BuildTerrain(const WorldContent& w, GameObject& parent) {
  const float width = static_cast<float>(w.cellsX) * w.cellSize;
  const float depth = static_cast<float>(w.cellsZ) * w.cellSize;
  auto& ground = GameObject::Create("Terrain", &parent);
  ground.SetLayer(w.groundLayer);
  // The mesh is centred on its object; the height field starts at its object's corner. Both
  // sample the same function of world x and z, so what is drawn is what is walked on.
  Draw(ground,
       eng::Meshes::Terrain(w.cellsX, w.cellsZ, w.cellSize,
                            [&w](float x, float z) { return w.TerrainHeight(x, z); }),
       w.terrainColor);
  // The ground only receives the sun's shadows: its gentle hills would cast almost none, and
  // it is the largest thing to draw into the shadow map.
  ground.GetComponent<eng::MeshRenderer>()->castShadows = false;
  ground.GetComponent<eng::MeshRenderer>()->ground = true;
  auto& field = GameObject::Create("Ground", &ground);
  field.SetLayer(w.groundLayer);
  field.transform().localPosition = vec3(-width * 0.5f, 0.0f, -depth * 0.5f);
  std::vector<float> heights;
  heights.reserve(static_cast<size_t>((w.cellsX + 1) * (w.cellsZ + 1)));
  for (int iz = 0; iz <= w.cellsZ; ++iz)
    for (int ix = 0; ix <= w.cellsX; ++ix)
      heights.push_back(w.TerrainHeight(static_cast<float>(ix) * w.cellSize - width * 0.5f,
                                        static_cast<float>(iz) * w.cellSize - depth * 0.5f));
  field.AddComponent<eng::TerrainCollider>().SetHeights(w.cellsX, w.cellsZ, w.cellSize,
                                                        std::move(heights));
}

void BuildProp(const WorldContent& w, const WorldContent::Prop& p, GameObject& parent, int index) {
  auto& prop = GameObject::Create(p.shape + std::to_string(index), &parent);
  prop.SetLayer(w.sceneryLayer);
  const vec3 base(p.position.x, p.position.y + w.TerrainHeight(p.position.x, p.position.z),
                  p.position.z);
  if (p.shape == "tree") {
    prop.transform().SetPosition(base);
    const float trunk = p.size.y * 0.45f;
    auto& stem = GameObject::Create("Trunk", &prop);
    stem.SetLayer(w.sceneryLayer);
    stem.transform().localPosition = vec3(0, trunk * 0.5f, 0);
    // Every tree draws the same unit trunk and crown, scaled: one instanced draw for all the
    // trunks and one for all the crowns instead of two for each tree. The trunk's scale is on a
    // child of its own, so the collider keeps its size.
    auto& bark = GameObject::Create("Bark", &stem);
    bark.SetLayer(w.sceneryLayer);
    bark.transform().localScale = vec3(p.size.x * 0.25f, trunk, p.size.x * 0.25f);
    Draw(bark, eng::Meshes::Cylinder(1.0f, 1.0f), glm::vec4(0.40f, 0.28f, 0.18f, 1));
    auto& capsule = stem.AddComponent<eng::CapsuleCollider>();
    capsule.radius = p.size.x * 0.25f;
    capsule.height = std::max(trunk, 2 * capsule.radius);
    auto& crown = GameObject::Create("Crown", &prop);
    crown.SetLayer(w.sceneryLayer);
    const float crownHeight = p.size.y - trunk;
    crown.transform().localPosition = vec3(0, trunk + crownHeight * 0.5f, 0);
    crown.transform().localScale = vec3(p.size.x * 1.6f, crownHeight, p.size.x * 1.6f);
    Draw(crown, eng::Meshes::Cone(1.0f, 1.0f), p.color);
    return;
  }
  if (p.shape == "ramp") {
    // A tilted slab rising along its local +Z, its low edge on the ground.
    const float rise = std::sin(glm::radians(p.slope)) * p.size.z * 0.5f;
    prop.transform().SetPosition(base + vec3(0, rise, 0));
    prop.transform().SetEulerAngles(vec3(-p.slope, p.yaw, 0));
  } else {
    prop.transform().SetPosition(base + vec3(0, p.size.y * 0.5f, 0));
    prop.transform().SetEulerAngles(vec3(0, p.yaw, 0));
  }
  prop.transform().localScale = p.size;
  Draw(prop, p.shape == "rock" ? eng::Meshes::Sphere(0.5f, 10) : eng::Meshes::Box(vec3(1.0f)),
       p.color);
  // A box collider scaled with the object: rocks are boulders, close enough to walk around.
  prop.AddComponent<eng::BoxCollider>().size = p.shape == "rock" ? vec3(0.85f) : vec3(1.0f);
}

// A glowing arrow that floats, turning, over the locked enemy's head. Hidden until a lock.
GameObject& BuildLockMarker() {
  auto& marker = GameObject::Create("LockMarker");
  auto& arrow = GameObject::Create("Arrow", &marker);
  arrow.transform().localPosition = vec3(0, -0.35f, 0);
  Draw(arrow, eng::Meshes::Cone(0.45f, 0.9f, 4), glm::vec4(1.0f, 0.78f, 0.15f, 1.0f));
  arrow.GetComponent<eng::MeshRenderer>()->material = eng::MaterialKind::Emissive;
  arrow.GetComponent<eng::MeshRenderer>()->castShadows = false;
  marker.SetActive(false);
  return marker;
}

}  // namespace

void BuildArenaScenery(const Content& content) {
  const WorldContent& w = content.world;
  eng::RenderSettings::ambientColor = w.ambient;
  eng::RenderSettings::fogEnabled = true;
  eng::RenderSettings::fogColor = w.fogColor;
  eng::RenderSettings::fogStart = w.fogStart;
  eng::RenderSettings::fogEnd = w.fogEnd;

  auto& sun = GameObject::Create("Directional Light");
  sun.transform().SetEulerAngles(w.lightEuler);
  sun.AddComponent<eng::Light>().intensity = w.lightIntensity;

  auto& environment = GameObject::Create("Enviornment");
  BuildTerrain(w, environment);
  auto& scenery = GameObject::Create("Scenery", &environment);
  for (size_t i = 0; i < w.props.size(); ++i)
    BuildProp(w, w.props[i], scenery, static_cast<int>(i));
}

GameObject& BuildArenaCamera(const Content& content) {
  const WorldContent& w = content.world;
  auto& camera = GameObject::Create("Main Camera");
  camera.SetTag("MainCamera");
  auto& lens = camera.AddComponent<eng::Camera>();
  lens.fieldOfView = w.fieldOfView;
  lens.nearClipPlane = w.nearClipPlane;
  lens.farClipPlane = w.farClipPlane;
  lens.clearColor = glm::vec4(w.skyColor, 1.0f);
  return camera;
}

void BuildGameplayWorld(const Content& content) {
  const WorldContent& w = content.world;
  RegisterFxTemplates(eng::Engine::Get());
  BuildArenaScenery(content);

  // The player comes before the camera: the rig's LateUpdate must follow the controller's,
  // which turns the camera target.
  GameObject& player = BuildPlayerMonster(content);
  auto& lock = player.AddComponent<TargetLock>();
  lock.marker = &BuildLockMarker();
  // Before the camera exists: its LateUpdate runs between the look step and the rig's.
  auto& fight = player.AddComponent<FightCamera>();

  GameObject& camera = BuildArenaCamera(content);
  auto& rig = camera.AddComponent<eng::CameraRig>();
  rig.target = player.FindChild("CameraTarget");
  rig.distance = w.cameraDistance;
  rig.height = w.cameraHeight;
  rig.followSmoothTime = w.followSmoothTime;
  rig.returnSmoothTime = w.returnSmoothTime;
  rig.collisionRadius = w.collisionRadius;
  rig.minDistance = w.minDistance;
  rig.obstacleLayers = eng::LayerMask::Of({w.groundLayer, w.sceneryLayer});
  rig.targetBelow = w.cameraTargetHeight;
  rig.fieldOfView = w.fieldOfView;
  fight.rig = &rig;
  // After the rig: it fades what stands between where the camera is now and the player.
  auto& occluders = camera.AddComponent<OccluderFade>();
  occluders.target = &player;
  occluders.targetHeight = w.cameraTargetHeight * 0.6f;
  occluders.layers = eng::LayerMask::Of({w.sceneryLayer, content.enemies.layer});

  // After the camera: its numbers are placed where this frame's view puts them.
  auto& feedback = GameObject::Create("HitFeedback").AddComponent<eng::HitFeedback>();
  feedback.rig = &rig;
  feedback.holdScale = content.combat.holdScale;
  feedback.numberSize = content.combat.numberSize;
  feedback.heavyNumberSize = content.combat.heavyNumberSize;
  feedback.heavyShake = content.combat.heavyShake;
  feedback.maxShake = content.combat.maxShake;

  // Stand-in enemies at data/combat.json's positions. None ship (the level places its own
  // monsters); the fight's scenario tests add some in a copy of the content.
  RegisterTestEnemyTemplate(eng::Engine::Get(), content);
  const CombatContent& combat = content.combat;
  for (const vec3& at : combat.enemyPositions) {
    const vec3 ground(at.x, at.y + w.TerrainHeight(at.x, at.z), at.z);
    GameObject& enemy = BuildTestEnemy(content);
    enemy.transform().SetPosition(ground);
    enemy.transform().SetEulerAngles(vec3(0, 180, 0));
    WireTestEnemy(enemy, player);
  }

  auto& pools = GameObject::Create("Pooler");
  pools.AddComponent<Pooler>().Pools = w.pools;
}
