// Where the data folder is when the command line names none: the device's own answer first
// (SDL_GetPrefPath on a windowed run), then the environment's, always under the app's name.
// Without any home the folder is a private one in the temporary folder; the bad-input tests run
// the game for that, as it changes the process's file mode mask.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

#include "platform/Engine.h"
#include "platform/device/DataFolder.h"
#include "platform/device/DeviceBackends.h"

namespace {

namespace fs = std::filesystem;

// Sets or clears a variable for the life of the test, then puts it back.
class Env {
 public:
  Env(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value->c_str(), 1) : unsetenv(name);
  }
  ~Env() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Backends that only answer the folder question.
class FolderOnlyDevice final : public eng::DeviceBackends {
 public:
  explicit FolderOnlyDevice(fs::path answer) : answer_(std::move(answer)) {}
  std::unique_ptr<eng::Window> OpenWindow(const eng::WindowRequest&, std::string&) override {
    return nullptr;
  }
  std::unique_ptr<eng::EngineModule> CreateRenderer(eng::Window&, const std::string&,
                                                    std::string&) override {
    return nullptr;
  }
  std::unique_ptr<eng::AudioBackend> CreateAudio() override { return nullptr; }
  std::unique_ptr<eng::EngineModule> CreateInput() override { return nullptr; }
  std::unique_ptr<eng::EngineModule> CreateDeviceServices() override { return nullptr; }
  std::unique_ptr<eng::FileSource> CreateFileSource() override { return nullptr; }
  fs::path PrefPath(std::string_view appName) override {
    asked = std::string(appName);
    return answer_;
  }
  std::string asked;

 private:
  fs::path answer_;
};

TEST(DataFolder, TheDevicesAnswerThenTheEnvironmentsUnderTheAppsName) {
  struct Case {
    std::optional<std::string> device;  // nullopt: headless, no device
    std::optional<std::string> xdg, home;
    std::string expected;
  };
  const Case cases[] = {
      {"/device/some-game", "/xdg", "/home/u", "/device/some-game"},
      {"", "/xdg", "/home/u", "/xdg/some-game"},  // the device has none to offer
      {std::nullopt, "/xdg", "/home/u", "/xdg/some-game"},
      {std::nullopt, "", "/home/u", "/home/u/.local/share/some-game"},
      {std::nullopt, std::nullopt, "/home/u", "/home/u/.local/share/some-game"},
  };
  for (const Case& c : cases) {
    Env xdg("XDG_DATA_HOME", c.xdg);
    Env home("HOME", c.home);
    std::optional<FolderOnlyDevice> device;
    if (c.device) device.emplace(*c.device);
    EXPECT_EQ(eng::DefaultDataFolder("some-game", device ? &*device : nullptr), c.expected)
        << c.expected;
    if (device) {
      EXPECT_EQ(device->asked, "some-game");
    }
  }
}

TEST(DataFolder, SdlFindsTheSameFolderAsTheGameAlwaysUsedAndMakesIt) {
  const fs::path xdg = fs::temp_directory_path() / ("data_folder_" + std::to_string(::getpid()));
  fs::remove_all(xdg);
  fs::create_directories(xdg);
  eng::DeviceBackends* sdl = arena_device_backends();
  {
    Env env("XDG_DATA_HOME", xdg.string());
    EXPECT_EQ(sdl->PrefPath("some-game"), xdg / "some-game");
    EXPECT_TRUE(fs::is_directory(xdg / "some-game"));
  }
  {
    Env empty("XDG_DATA_HOME", "");
    Env home("HOME", xdg.string());
    EXPECT_EQ(eng::DefaultDataFolder("some-game", sdl), xdg / ".local" / "share" / "some-game");
  }
  fs::remove_all(xdg);
}

}  // namespace
