// A headless run must not load the window, GL, mixer or font libraries: they cost most of the
// start-up time and a server or test run never uses them. The dynamic loader lists what the
// game program pulls in at start (the window module comes later, with a window).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

TEST(HeadlessStart, LoadsNoWindowGlMixerOrFontLibrary) {
  // LD_TRACE_LOADED_OBJECTS makes the loader print the libraries and exit, as ldd does. Under
  // an emulator it must reach the emulated program's loader, not the emulator's.
  const std::string cmd =
      *ARENA_GAME_EMULATOR
          ? std::string(ARENA_GAME_EMULATOR) + " -E LD_TRACE_LOADED_OBJECTS=1 " + ARENA_GAME_BINARY
          : std::string("LD_TRACE_LOADED_OBJECTS=1 ") + ARENA_GAME_BINARY;
  FILE* pipe = popen(cmd.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string listing;
  char buffer[512];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) listing.append(buffer, n);
  pclose(pipe);
  ASSERT_NE(listing.find("libsqlite3"), std::string::npos) << "the game's own list:\n" << listing;
  for (const char* library : {"libSDL2", "libepoxy", "libGL", "libEGL", "libfreetype"})
    EXPECT_EQ(listing.find(library), std::string::npos) << library << " in\n" << listing;
}

}  // namespace
