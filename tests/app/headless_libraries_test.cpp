// A headless run must not load the window, GL, mixer or font libraries: they cost most of the
// start-up time and a server or test run never uses them. The dynamic loader lists what the
// game program pulls in at start (the window module comes later, with a window).
#include <gtest/gtest.h>

#include <string>

#include "support/GameRun.h"

namespace {

TEST(HeadlessStart, LoadsNoWindowGlMixerOrFontLibrary) {
  // LD_TRACE_LOADED_OBJECTS makes the loader print the libraries and exit, as ldd does; the
  // harness hands it to the emulated program's loader, not the emulator's, in a cross build.
  test_support::GameRun run("headless-libraries");
  run.SetEnv("LD_TRACE_LOADED_OBJECTS", "1");
  ASSERT_EQ(run.RunExactly({ARENA_GAME_BINARY}), 0) << run.err();
  const std::string listing = run.out();
  ASSERT_NE(listing.find("libBulletDynamics"), std::string::npos) << "the game's own list:\n"
                                                                  << listing;
  for (const char* library : {"libSDL2", "libepoxy", "libGL", "libEGL", "libfreetype"})
    EXPECT_EQ(listing.find(library), std::string::npos) << library << " in\n" << listing;
}

}  // namespace
