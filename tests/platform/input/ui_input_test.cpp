// Key state as the game reads it during a frame: held, pressed this frame, released this frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace {

// Samples one key in every Update as "held/down/up", e.g. "1/1/0".
class KeyWatcher : public eng::Behaviour {
  ENG_COMPONENT(KeyWatcher)
 public:
  void Update() override {
    seen.push_back(std::to_string(eng::Input::GetKey("Left Shift")) + "/" +
                   std::to_string(eng::Input::GetKeyDown("left shift")) + "/" +
                   std::to_string(eng::Input::GetKeyUp("LEFT SHIFT")));
  }
  std::vector<std::string> seen;
};
const eng::OpTable& KeyWatcher::Ops() const {
  static const eng::OpTable t;
  return t;
}

TEST(UiInput, KeyEdgesLastOneFrameAndNamesIgnoreCase) {
  eng::Engine engine;
  engine.AddModule(std::make_unique<eng::EventSystem>());
  auto& watcher = eng::GameObject::Create("W").AddComponent<KeyWatcher>();
  engine.Frame(1.0f / 60);
  eng::Input::SetKey("Left Shift", true);
  EXPECT_FALSE(eng::Input::GetKey("Left Shift")) << "applied at the next frame's input phase";
  engine.Frame(1.0f / 60);
  engine.Frame(1.0f / 60);
  eng::Input::SetKey("Left Shift", false);
  engine.Frame(1.0f / 60);
  engine.Frame(1.0f / 60);
  // Pressed and released between two frames: both edges in one frame, and the key ends up.
  eng::Input::SetKey("LEFT SHIFT", true);
  eng::Input::SetKey("Left Shift", false);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(watcher.seen,
            (std::vector<std::string>{"0/0/0", "1/1/0", "1/0/0", "0/0/1", "0/0/0", "0/1/1"}));
  EXPECT_FALSE(eng::Input::GetKey("Escape"));
}

}  // namespace
