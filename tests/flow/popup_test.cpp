// The message popups as the ad manager uses them: showing by name, the OK button, the
// 3-second self-hide, the sound key and the one-time additional object.
#include "flow/GenericPopup.h"

#include <map>

#include "flow_fixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using flow_test::FlowTest;

class PopupTest : public FlowTest {
 protected:
  // The test's own handles to a popup's pieces, kept by popup name, so checks and clicks need no
  // search through the scene.
  struct Parts {
    eng::Ref<eng::GameObject> panel;
    eng::Ref<eng::Text> heading, description;
    eng::Ref<eng::Button> ok;
    eng::Ref<eng::GameObject> extra;
  };

  // Builds a Fail and a Success popup plus one with a default name. Calling it again makes a
  // second set and overwrites the handles in parts_, so a test that needs the earlier ones must
  // copy them first.
  GenericPopup& MakePopups(bool withExtra = false) {
    auto& root = Build([this, withExtra]() -> eng::GameObject& {
      auto& o = eng::GameObject::Create("GenericPopup");
      auto& source = o.AddComponent<eng::AudioSource>();
      std::vector<GenericPopup::Popup> list;
      for (const char* name : {"Fail", "Success"}) {
        Parts& p = parts_[name];
        // Panels are created active on purpose: it is the component's job to hide them, and the
        // first test checks that.
        auto& panel = eng::GameObject::Create(std::string(name) + "Panel", &o);
        p.panel = &panel;
        p.heading = &eng::GameObject::Create("Heading", &panel).AddComponent<eng::Text>();
        p.description = &eng::GameObject::Create("Description", &panel).AddComponent<eng::Text>();
        auto& ok = eng::GameObject::Create("OkButton", &panel);
        ok.AddComponent<eng::Image>();
        p.ok = &ok.AddComponent<eng::Button>();
        GenericPopup::Popup popup;
        popup.popupName = name;
        popup.panel = &panel;
        popup.heading = p.heading;
        popup.description = p.description;
        popup.btn_ok = p.ok;
        popup.audio = std::make_shared<eng::AudioClip>(std::string(name) + "Clip", "x.wav", 0.2f);
        if (withExtra && std::string(name) == "Success") {
          auto& extra = eng::GameObject::Create("Burst", &panel);
          // The burst starts hidden inside the Success panel, so its later active flag shows that
          // ShowPopup switched it on.
          extra.SetActive(false);
          p.extra = &extra;
          popup.additionalObjs.emplace_back(&extra);
        }
        list.push_back(popup);
      }
      // A popup whose name is the "no popup" marker can never be shown.
      GenericPopup::Popup marker;
      marker.panel = &eng::GameObject::Create("MarkerPanel", &o);
      list.push_back(marker);
      auto& popups = o.AddComponent<GenericPopup>();
      popups.startAudioSource = &source;
      popups.popups = list;
      return o;
    });
    return *root.GetComponent<GenericPopup>();
  }
  // Sends the click straight to the button, with no pointer position. The name must be one that
  // MakePopups filled: the map would create an empty entry for another, with no button to click.
  void ClickOk(const char* name) {
    eng::PointerData d;
    parts_[name].ok->OnPointerClick(d);
  }
  bool Shown(const char* name) { return parts_[name].panel->activeSelf(); }

  std::map<std::string, Parts> parts_;
};

TEST_F(PopupTest, FailShowsBothTextsUntilOkAndEveryPanelStartsHidden) {
  GenericPopup& popups = MakePopups();
  EXPECT_EQ(GenericPopup::instance(), &popups);
  EXPECT_FALSE(Shown("Fail"));
  EXPECT_FALSE(Shown("Success"));

  EXPECT_TRUE(popups.ShowPopup("Fail", "Error", "Sorry No Ad available at the moment", false));
  EXPECT_EQ(parts_["Fail"].heading->text(), "Error");
  EXPECT_EQ(parts_["Fail"].description->text(), "Sorry No Ad available at the moment");
  // More than three times the self-hide delay, so a routine started despite the false argument
  // would have closed the panel by now.
  RunFor(10);
  EXPECT_TRUE(Shown("Fail")) << "without DisablePopup it stays";
  ClickOk("Fail");
  EXPECT_FALSE(Shown("Fail"));
  // The path shows that the component moved its object under the root that survives scene changes.
  EXPECT_EQ(popups.gameObject().Path(), "DontDestroyOnLoad/GenericPopup");
}

TEST_F(PopupTest, UnknownNamesAndTheNullMarkerAreNotAvailable) {
  GenericPopup& popups = MakePopups();
  // "fail" shows that the lookup is case-sensitive; "null" is the marker's name, so it is refused
  // although an entry with that name is in the list.
  for (const char* name : {"Nope", "fail", "null"}) {
    eng::LogCapture log;
    EXPECT_FALSE(popups.ShowPopup(name, "h", "d", true)) << name;
    // An ASSERT, because the next lines index the first entry and must not run on an empty log.
    ASSERT_EQ(log.Lines().size(), 1u) << name;
    EXPECT_EQ(log.Lines()[0].level, eng::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, std::string("popup ") + name + " not available.");
  }
  EXPECT_FALSE(popups.gameObject().FindChild("MarkerPanel")->activeSelf());
}

TEST_F(PopupTest, SelfHideComesThreeSecondsAfterTheCallEvenIfClosedAndReopened) {
  GenericPopup& popups = MakePopups();
  // Timeline: this call starts a 3 s routine, the panel is closed and reopened at 1 s without one,
  // is still open at 2.9 s and is gone at 3.1 s. Closing does not cancel the routine.
  ASSERT_TRUE(popups.ShowPopup("Success", "Done", "Reward granted", true));
  RunFor(1.0);
  ClickOk("Success");
  ASSERT_TRUE(popups.ShowPopup("Success", "Done", "again", false));
  RunFor(1.9);
  EXPECT_TRUE(Shown("Success"));
  RunFor(0.2);
  EXPECT_FALSE(Shown("Success")) << "the first call's routine hides the second showing";
}

TEST_F(PopupTest, ClipPlaysOncePerShowingOnlyWhenSoundKeyIsOne) {
  GenericPopup& popups = MakePopups();
  // An absent key counts as sound off, and so does 2: the test is for exactly 1, not for non-zero.
  const struct {
    std::optional<int> key;
    int plays;
  } cases[] = {{std::nullopt, 0}, {0, 0}, {2, 0}, {1, 2}};
  for (const auto& c : cases) {
    if (c.key)
      eng::PlayerPrefs::SetInt("Sound", *c.key);
    else
      eng::PlayerPrefs::DeleteKey("Sound");
    recorder_.Clear();
    popups.ShowPopup("Fail", "a", "b", false);
    // Calling again while the panel is still open counts as another showing, which is why key 1
    // expects two plays.
    popups.ShowPopup("Fail", "a", "b", false);
    EXPECT_EQ(Count("one_shot:FailClip"), c.plays) << (c.key ? *c.key : -1);
  }
}

TEST_F(PopupTest, AdditionalObjectShowsWithFirstShowingAndIsGoneASecondLater) {
  GenericPopup& popups = MakePopups(true);
  popups.ShowPopup("Success", "a", "b", false);
  ASSERT_TRUE(parts_["Success"].extra);
  EXPECT_TRUE(parts_["Success"].extra->activeSelf());
  RunFor(0.9);
  EXPECT_TRUE(parts_["Success"].extra) << "still there before 1 s";
  RunFor(0.2);
  // The Ref is empty, so the object was destroyed, not just hidden.
  EXPECT_FALSE(parts_["Success"].extra);
  ClickOk("Success");
  // The list still has an entry for the destroyed object, and a second showing must pass over it
  // and succeed.
  EXPECT_TRUE(popups.ShowPopup("Success", "a", "b", false)) << "showing again skips it";
}

TEST_F(PopupTest, NewerComponentTakesOverAndTheFirstKeepsWorking) {
  GenericPopup& first = MakePopups();
  auto& firstFail = parts_["Fail"];
  // Copied by value because firstFail refers to the map entry, which the next MakePopups call
  // points at the second set's panel.
  const eng::Ref<eng::GameObject> firstPanel = firstFail.panel;
  GenericPopup& second = MakePopups();
  // The latest component becomes the instance, but nothing is removed: the first still opens its
  // own panel when called directly.
  EXPECT_EQ(GenericPopup::instance(), &second);
  EXPECT_TRUE(first.ShowPopup("Fail", "a", "b", false));
  EXPECT_TRUE(firstPanel->activeSelf());
}

}  // namespace
