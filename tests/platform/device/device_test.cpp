// Device services on the headless backend: which links may be opened, and that every request
// is recorded and reported in order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/EngineEvents.h"
#include "platform/Log.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/none/RecordingDevice.h"

namespace eng::test {
namespace {

// Checks which links the headless device services agree to open, and that requests are kept and
// reported in order. A request made on the device module shows up in two places: the module's own
// call list, and this listener's list, which EngineEvents fills through OnDevice. The tests
// compare the two with one expected sequence. The listener is registered for exactly its own
// lifetime, so it must be destroyed before anything can report to a dead object.
class DeviceRecorder : public EngineListener {
 public:
  DeviceRecorder() { EngineEvents::AddListener(this); }
  ~DeviceRecorder() override { EngineEvents::RemoveListener(this); }
  void OnDevice(std::string_view op, std::string_view arg) override {
    events.push_back({std::string(op), std::string(arg)});
  }
  // Uses the device's own Call type so that the two lists compare directly. The text is copied
  // because a string_view need not outlive the callback.
  std::vector<RecordingDevice::Call> events;
};

class Device : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetStderrEnabled(false); }
  void TearDown() override { Log::SetStderrEnabled(true); }
  Engine engine_;
  // Must stay below engine_: members are initialised in declaration order, and this one hands its
  // module to the engine, which then owns it.
  RecordingDevice& device_ = engine_.AddModule(std::make_unique<RecordingDevice>());
  DeviceRecorder recorder_;
};

struct UrlCase {
  std::string url;
  bool opens;
};

TEST_F(Device, OpensOnlyWebAndStoreLinks) {
  const std::vector<UrlCase> cases = {
      {"https://play.google.com/store/apps/details?id=com.example.arena", true},
      {"http://example.com", true},
      {"market://details?id=x", true},
      {"HTTPS://EXAMPLE.COM/Path", true},
      {"Market://details?id=x", true},
      {"https://example.com/a;b&c=d#frag", true},  // no shell ever sees it
      {"javascript:alert(document.cookie)", false},
      {"file:///etc/passwd", false},
      {"https://x; rm -rf /", false},
      {"https://x\nrm -rf /", false},
      {"https://x\trm", false},
      {" https://example.com", false},
      {"https://example.com ", false},
      {std::string("https://x\0y", 11), false},
      {"https://x\x7f", false},
      {"https://exa\xC2\xA0mple.com", false},  // a no-break space
      {"", false},
      {"https://", false},
      {"market://", false},
      {"https:/example.com", false},
      {"httpss://example.com", false},
      {"//example.com", false},
      {"ftp://example.com", false},
      {"mailto:someone@example.com", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"data:text/html,<script>", false},
      {"market:details?id=x", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.url));
    device_.Clear();
    recorder_.events.clear();
    // Made anew for each link, so a refused one must account for exactly one warning across both
    // calls below.
    LogCapture log;
    EXPECT_EQ(DeviceServices::IsOpenableURL(c.url), c.opens);
    EXPECT_EQ(device_.OpenURL(c.url), c.opens);
    if (c.opens) {
      const std::vector<RecordingDevice::Call> opened{{"open_url", c.url}};
      EXPECT_EQ(device_.calls(), opened);
      EXPECT_EQ(recorder_.events, opened);
      EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    } else {
      EXPECT_TRUE(device_.calls().empty());
      EXPECT_TRUE(recorder_.events.empty());
      EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    }
  }
}

TEST_F(Device, RecordsAndReportsEveryRequestInOrder) {
  device_.Vibrate();
  device_.SetPointerLock(true);
  device_.SetSleepTimeout(DeviceServices::kNeverSleep);
  device_.OpenURL("market://details?id=x");
  device_.SetPointerLock(false);
  device_.SetSleepTimeout(30);
  EXPECT_FALSE(engine_.quitRequested());
  device_.Quit();

  const std::vector<RecordingDevice::Call> expected = {
      {"vibrate", ""},
      {"pointer_lock", "true"},
      {"sleep_timeout", "-1"},
      {"open_url", "market://details?id=x"},
      {"pointer_lock", "false"},
      {"sleep_timeout", "30"},
      {"quit", ""},
  };
  EXPECT_EQ(device_.calls(), expected);
  EXPECT_EQ(recorder_.events, expected);
  EXPECT_TRUE(engine_.quitRequested());
  EXPECT_FALSE(device_.pointerLocked());
  EXPECT_EQ(device_.sleepTimeout(), 30);
}

// A headless run vibrates at every hit for hours: the record keeps the latest requests in
// order and stays the same size, while the trace still hears every one.
TEST_F(Device, KeepsTheLatestRequestsInABoundedRecord) {
  const size_t total = 10 * RecordingDevice::kKept + 7;
  // The argument is the request's own number, so an entry shows which request it came from.
  for (size_t i = 0; i < total; ++i) device_.SetSleepTimeout(static_cast<int>(i));
  const std::vector<RecordingDevice::Call>& calls = device_.calls();
  ASSERT_GE(calls.size(), RecordingDevice::kKept);
  EXPECT_LE(calls.size(), 2 * RecordingDevice::kKept);
  // With n entries kept, they must be requests total - n to total - 1, so entry i holds total - n
  // + i.
  for (size_t i = 0; i < calls.size(); ++i)
    EXPECT_EQ(calls[i].arg, std::to_string(total - calls.size() + i)) << i;
  EXPECT_LE(calls.capacity(), 2 * RecordingDevice::kKept) << "the record never grew its room";
  EXPECT_EQ(device_.recorded(), total);
  EXPECT_EQ(recorder_.events.size(), total);
}

// Uses no fixture, since the first lookup has to happen while no engine exists.
TEST(DeviceCurrent, IsTheInstalledModuleElseOneRecordingFallback) {
  DeviceServices& outside = DeviceServices::Current();
  EXPECT_NE(dynamic_cast<RecordingDevice*>(&outside), nullptr);
  outside.Quit();  // no engine: nothing to end, nothing to crash
  Engine engine;
  EXPECT_EQ(&DeviceServices::Current(), &outside);
  // The same fallback object now ends the engine created after it, so it finds the engine when
  // called, not when built.
  outside.Quit();
  EXPECT_TRUE(engine.quitRequested());
  auto& installed = engine.AddModule(std::make_unique<RecordingDevice>());
  EXPECT_EQ(&DeviceServices::Current(), &installed);
}

}  // namespace
}  // namespace eng::test
