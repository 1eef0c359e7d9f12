// The game process: reads the command line, checks content and scenario, opens the player's
// store, builds the engine with its headless or windowed modules and runs frames until the
// run ends. Returns the process exit status (0 normal, 1 other, 2 bad input, 3 failed step).
#pragma once

#include <string>
#include <vector>

class GameApp {
 public:
  int Run(int argc, const char* const* argv);
};
