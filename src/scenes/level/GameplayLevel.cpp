/*
 * Assembles the playable level inside the gameplay scene from the arena, world and level-table
 * content. It walls the arena in, turns the configured x, z pairs into point objects on the
 * terrain, and creates the manager, the spawner, the level's UI and the fall guard. The big
 * monsters are built once, and the same list of references goes to the camera, manager, target bar
 * and guard. The player, environment and canvases are looked up by tag or name, so they must be
 * built first.
 */
#include "scenes/level/GameplayLevel.h"

#include <string>
#include <vector>

#include <glm/trigonometric.hpp>

#include "combat/FightCamera.h"
#include "combat/PlayerHealthControl.h"
#include "combat/attacks.h"
#include "controls/UICustomization.h"
#include "core/Constants.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/ui/Image.h"
#include "platform/ui/PortraitLayout.h"
#include "platform/ui/RectTransform.h"
#include "play/GamePlayUi.h"
#include "play/GameplayManager.h"
#include "play/Spwaningobject.h"
#include "play/TargetBar.h"
#include "play/WorldFallGuard.h"
#include "scenes/Content.h"
#include "scenes/SceneRoots.h"
#include "scenes/gameplay/TargetHud.h"
#include "scenes/level/LevelEnemies.h"
#include "scenes/level/LevelPanels.h"

namespace {

using eng::GameObject;
using eng::Ref;
using glm::vec2;
using glm::vec3;

constexpr float kWallThickness = 3.0f;  // metres
constexpr float kWallFooting = 3.0f;    // metres sunk below y = 0, so hills meet no gap

// Makes an empty marker object standing on the terrain. The pair holds world x and z, so xz.y is
// the z coordinate, not a height.
GameObject& Point(std::string_view name, GameObject& parent, const WorldContent& w, vec2 xz) {
  auto& o = GameObject::Create(name, &parent);
  o.transform().SetPosition(vec3(xz.x, w.TerrainHeight(xz.x, xz.y), xz.y));
  return o;
}

// Four walls and corner towers round the arena: nothing walks off the terrain's edge.
void BuildWalls(const ArenaContent& a, const WorldContent& w, GameObject& parent) {
  auto& walls = GameObject::Create("Walls", &parent);
  walls.SetLayer(w.sceneryLayer);
  const float reach = a.halfSize + kWallThickness * 0.5f;
  // Each wall runs to the outer corners, so neighbours overlap there and leave no gap. A halfSize
  // of 50 gives a reach of 51.5 and a length of 106, with the inner faces exactly at 50.
  const float length = 2.0f * (a.halfSize + kWallThickness);
  const float height = a.wallHeight + kWallFooting;
  const struct {
    const char* name;
    vec3 at;
    float yaw;
  } sides[] = {{"North", {0, 0, reach}, 0},
               {"South", {0, 0, -reach}, 0},
               {"East", {reach, 0, 0}, 90},
               {"West", {-reach, 0, 0}, 90}};
  for (const auto& side : sides) {
    auto& wall = GameObject::Create(side.name, &walls);
    wall.SetLayer(w.sceneryLayer);
    // The box is centred on its object: a wallHeight of 6 makes it 9 m high with its centre at y =
    // 1.5, so it spans -3 to 6.
    wall.transform().SetPosition(side.at + vec3(0, height * 0.5f - kWallFooting, 0));
    wall.transform().SetEulerAngles(vec3(0, side.yaw, 0));
    wall.transform().localScale = vec3(length, height, kWallThickness);
    auto& r = wall.AddComponent<eng::MeshRenderer>();
    r.mesh = eng::Meshes::Box(vec3(1.0f));
    r.color = a.wallColor;
    wall.AddComponent<eng::BoxCollider>().size = vec3(1.0f);
    // A darker coping along the top reads as masonry rather than a grey slab.
    auto& top = GameObject::Create("Coping", &wall);
    top.SetLayer(w.sceneryLayer);
    // Local 0.5 is the top face of the wall's unit box. The coping inherits the wall's scale, so
    // dividing by height keeps it 0.8 m thick for any wall, while 1.35 makes it 4.05 m across,
    // overhanging both faces.
    top.transform().localPosition = vec3(0, 0.5f, 0);
    top.transform().localScale = vec3(1.0f, 0.8f / height, 1.35f);
    auto& tr = top.AddComponent<eng::MeshRenderer>();
    tr.mesh = eng::Meshes::Box(vec3(1.0f));
    tr.color = a.wallColor * glm::vec4(0.72f, 0.72f, 0.72f, 1.0f);
  }
  for (int i = 0; i < 4; ++i) {
    auto& tower = GameObject::Create("Tower" + std::to_string(i), &walls);
    tower.SetLayer(w.sceneryLayer);
    // The two low bits of i pick the corner: 0 is (-x, -z), 1 is (+x, -z), 2 is (-x, +z) and 3 is
    // (+x, +z).
    const float sx = (i & 1) ? 1.0f : -1.0f, sz = (i & 2) ? 1.0f : -1.0f;
    tower.transform().SetPosition(vec3(sx * reach, -kWallFooting, sz * reach));
    auto& r = tower.AddComponent<eng::MeshRenderer>();
    const float towerHeight = height + 3.0f;
    r.mesh = eng::Meshes::Cylinder(kWallThickness * 1.3f, towerHeight);
    r.color = a.wallColor * glm::vec4(0.85f, 0.85f, 0.85f, 1.0f);
    // Lifts the cylinder by half its height so that it starts at the walls' footing. With 9 m
    // walls a tower is 12 m high and ends at y = 9, 3 m above them. Towers get no collider; the
    // crossing walls already close the corners.
    tower.transform().SetPosition(vec3(sx * reach, towerHeight * 0.5f - kWallFooting, sz * reach));
  }
}

}  // namespace

void BuildGameplayLevel(const Content& content) {
  const ArenaContent& a = content.arena;
  const WorldContent& w = content.world;
  // Created before the lookups because they take an object of the scene being built. If the player
  // is missing, this empty object is all the level adds.
  auto& arena = GameObject::Create("Arena");
  GameObject* player = scene_roots::Tagged(arena, "Player");
  if (!player) {
    eng::Log::Error("GamePlay: the level needs the player");
    return;
  }

  // The misspelt name is the one BuildArenaScenery gives the object; change both together or the
  // arena stays outside the environment.
  if (GameObject* environment = scene_roots::Named(arena, "Enviornment"))
    arena.transform().SetParent(&environment->transform(), false);
  BuildWalls(a, w, arena);

  // Each content group becomes one entry holding references to its player point and enemy points.
  // The player points are also gathered in startPoints, which the fall guard receives below.
  std::vector<PlayerPostion> groups;
  std::vector<Ref<GameObject>> startPoints;
  auto& starts = GameObject::Create("StartPositions", &arena);
  for (size_t g = 0; g < a.groups.size(); ++g) {
    auto& group = GameObject::Create("Group" + std::to_string(g), &starts);
    PlayerPostion p;
    auto& spot = Point("PlayerPoint", group, w, a.groups[g].player);
    spot.transform().SetEulerAngles(vec3(0, a.groups[g].yaw, 0));
    p.plaPostions = &spot;
    startPoints.emplace_back(&spot);
    for (size_t e = 0; e < a.groups[g].enemies.size(); ++e)
      p.enyPostion.emplace_back(
          &Point("EnemyPoint" + std::to_string(e), group, w, a.groups[g].enemies[e]));
    groups.push_back(std::move(p));
  }
  auto& spawnRoot = GameObject::Create("SpawnPoints", &arena);
  std::vector<Ref<GameObject>> spawnPoints;
  for (size_t i = 0; i < a.spawnPoints.size(); ++i)
    spawnPoints.emplace_back(&Point("Point" + std::to_string(i), spawnRoot, w, a.spawnPoints[i]));

  auto& enemies = GameObject::Create("Enemies");
  // The level table refers to big monsters by their index in this list, so its order matters to
  // the manager.
  std::vector<Ref<GameObject>> monsters = BuildBigMonsters(content, enemies, *player);
  if (auto* camera = player->GetComponent<FightCamera>()) camera->bigMonsters = monsters;

  auto& managerObject = GameObject::Create("GameplayManager");
  auto& manager = managerObject.AddComponent<GameplayManager>();
  if (GameObject* environment = scene_roots::Named(managerObject, "Enviornment"))
    manager.Enviornment = environment;
  manager.PostionsInGameplay = groups;
  // This member takes the player object itself; it is not the PlayerPostion struct filled above,
  // despite the shared name.
  manager.PlayerPostion = player;
  // One entry per level, in the order of the level table.
  for (const LevelEntry& level : content.levels)
    manager.levelinfo.push_back(PerLevelInfo{level.EnimesAmount, level.EnemyPrefeabNum});
  manager.Enimes = monsters;
  manager.playerHealth = player->GetComponent<PlayerHealthControl>();
  manager.starGrade = StarGrade{a.starHealth, a.starParSecondsPerKill};

  auto& spawnerObject = GameObject::Create("Spwaningobject");
  auto& spawner = spawnerObject.AddComponent<Spwaningobject>();
  // The selected level is read once, while the scene is being built, so the count is fixed for
  // this spawner. Levels beyond the list use its last entry.
  spawner.ObjectsToSpawnAtSatart = a.SmallAtStart(Constants::selectedLevel);
  spawner.Spwan.SmallEnimey = RegisterSmallEnemyTemplates(content, *player);
  spawner.Spwan.RandomPostions = spawnPoints;

  auto& uiObject = GameObject::Create("GamePlayUi");
  auto& ui = uiObject.AddComponent<GamePlayUi>();
  ui.levelCount = static_cast<int>(content.levels.size());
  // These canvases come from the HUD and menu builders. A null result is kept, and the wiring that
  // needs the canvas is skipped.
  GameObject* playCanvas = scene_roots::Named(uiObject, "PlayCanvas");
  GameObject* menus = scene_roots::Named(uiObject, "MenuCanvas");
  // The same canvas the editor hides and shows again: opened from the pause panel, the editor
  // must bring back what this hid, or the level goes on with no controls.
  ui.playerControllCanvas = playCanvas;
  GameObject* editorCanvas = scene_roots::Named(uiObject, "CustomizeCanvas");
  ui.CustomizeUICanvas = editorCanvas;
  if (playCanvas) {
    // This call also refills WorldBarView::keepClear from the canvas's children as they stand now,
    // so controls added to the play canvas afterwards are not kept clear of world-space bars.
    TargetBar& target = BuildTargetHud(*playCanvas, monsters);
    // A tall screen gives the top of its narrow canvas to the player's bars and the LAYOUT
    // button: the target's bar goes below them there.
    if (auto* portrait = playCanvas->GetComponent<eng::PortraitLayout>())
      if (auto* rt = target.gameObject().GetComponent<eng::RectTransform>())
        portrait->Add(*rt, {{0.0f, -300.0f}, {}, {}});
    if (GameObject* bar = playCanvas->FindChild("PlayerHealth/GreenBar"))
      ui.greenPH = bar->GetComponent<eng::Image>();
    if (GameObject* bar = playCanvas->FindChild("PlayerHealth/RedBar"))
      ui.redPh = bar->GetComponent<eng::Image>();
  }
  // Comes after the manager and the UI's fields are set, as the panels are built against both. The
  // pause panel it returns is needed for the editor just below.
  const LevelPanels panels = BuildLevelPanels(
      ui, manager, playCanvas, menus ? menus->FindChild("PauseSettingsPanel") : nullptr,
      player->GetComponent<attacks>());
  if (auto* editor = editorCanvas ? editorCanvas->GetComponent<UICustomization>() : nullptr)
    editor->coveredPanels.emplace_back(panels.pausePanel);

  // Watches the player and every big monster directly. Small enemies are not in the list; the
  // guard gets the spawner instead. The default limit of -20 lies well below the walls' footing at
  // -3.
  auto& guard = GameObject::Create("WorldFallGuard").AddComponent<WorldFallGuard>();
  guard.watched.emplace_back(player);
  for (const auto& m : monsters) guard.watched.push_back(m);
  guard.spawner = &spawner;
  guard.startPoints = startPoints;
  guard.fallLimit = a.fallLimit;
}
