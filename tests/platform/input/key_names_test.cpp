// The key and pad button names known without a device, held against SDL's own: a name the
// content may bind is one the desktop backend reports, and every key it reports may be bound.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "platform/input/KeyNames.h"

namespace {

using eng::KeyNames;

TEST(KeyNames, EveryNamedKeyIsOneSdlNamesSoAndEveryKeySdlNamesIsKnown) {
  for (std::string_view name : KeyNames::NamedKeys()) {
    const SDL_Keycode key = SDL_GetKeyFromName(std::string(name).c_str());
    ASSERT_NE(key, SDLK_UNKNOWN) << name;
    EXPECT_EQ(SDL_GetKeyName(key), name);
  }
  // Without a video device SDL keeps its default layout; every key of it has a known name.
  ASSERT_EQ(SDL_setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  int named = 0;
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
    const char* name = SDL_GetKeyName(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode)));
    if (!name || !*name) continue;
    ++named;
    EXPECT_TRUE(KeyNames::IsKey(name)) << name;
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  EXPECT_GT(named, 100);
}

TEST(KeyNames, KeysAndPadButtonsByNameWhateverTheCase) {
  struct Case {
    const char* name;
    bool key;
    bool pad;
  };
  const Case cases[] = {
      {"J", true, false},
      {"j", true, false},
      {"/", true, false},
      {"Ö", true, false},  // a printable key of another layout
      {"Left Shift", true, false},
      {"left shift", true, false},
      {"Keypad 7", true, false},
      {"Pad A", false, true},
      {"pad rightstick", false, true},
      {"NoSuchKey", false, false},
      {"Pad Nope", false, false},
      {"", false, false},
      {" ", false, false},
      {"JK", false, false},
      {"\t", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyNames::IsKey(c.name), c.key) << c.name;
    EXPECT_EQ(KeyNames::IsPadButton(c.name), c.pad) << c.name;
  }
}

}  // namespace
