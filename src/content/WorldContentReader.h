// Reads the gameplay scene's world (data/pools.json and data/gameplay_world.json) and checks
// everything the scene builds from it: layers, terrain, props, the player, camera and controls.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ContentProblems.h"
#include "scenes/gameplay/WorldContent.h"

class WorldContentReader {
 public:
  // Reads pools.json and gameplay_world.json of `dir`. The world file's problems go to
  // `problems` (which names it), the pools file's are appended under its own name.
  static WorldContent Load(const std::filesystem::path& dir, eng::ContentProblems& problems);
  // The same, appending "file: JSON pointer: what is wrong" lines.
  static WorldContent Load(const std::filesystem::path& dir, std::vector<std::string>& problems);
};
