// Reads the gameplay scene's world (data/pools.json and data/gameplay_world.json) and checks
// everything the scene builds from it: layers, terrain, props, the player, camera and controls.
#pragma once

#include <filesystem>
#include <vector>

#include "fx/Pooler.h"
#include "platform/content/ContentReader.h"
#include "scenes/gameplay/WorldContent.h"

class WorldContentReader {
 public:
  // data/pools.json: the tagged pools of the gameplay scene.
  static std::vector<Pooler::Pool> ReadPools(const nlohmann::json& doc, eng::ContentReader& reader);
  // data/gameplay_world.json: everything but the pools.
  static WorldContent Read(const nlohmann::json& doc, eng::ContentReader& reader);
  // Both files of `dir`, each error naming its file.
  static eng::ContentResult<WorldContent> Load(const std::filesystem::path& dir);
};
