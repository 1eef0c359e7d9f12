// The loading screen: its percentage text rule, the reset on activation, the delayed
// asynchronous load and the panel's removal once the load is done.
#include "flow/Loading.h"

#include "flow_fixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using flow_test::FlowTest;

// The fraction is multiplied by 100, written as a plain decimal, cut to four characters and given
// a percent sign. So 0.2631579 becomes 26.31579, then "26.3%"; the point counts as a character,
// and short texts such as "5" are not padded.
TEST(LoadingText, GeneralDecimalTextCutToFourCharacters) {
  const struct {
    float progress;
    const char* text;
  } cases[] = {
      {0.2631579f, "26.3%"}, {0.123f, "12.3%"},  {0.9f, "90%"},       {0.05f, "5%"},
      {1.0f, "100%"},        {0.0f, "0%"},       {0.5f, "50%"},       {0.999f, "99.9%"},
      {0.001f, "0.1%"},      {0.0001f, "0.01%"}, {0.12345f, "12.3%"},
  };
  for (const auto& c : cases) EXPECT_EQ(Loading::PercentText(c.progress), c.text) << c.progress;
}

class LoadingTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    engine_->RegisterScene(0, "Here", [](eng::SceneBuild&) { eng::GameObject::Create("Old"); });
    engine_->RegisterScene(2, "GamePlay", [this](eng::SceneBuild& b) {
      // Eight slices spread the build over several steps, which gives the asynchronous load
      // progress between empty and done for the text to show.
      for (int i = 0; i < 8; ++i) b.Slice([] { eng::GameObject::Create("Piece"); });
      ++builds_;
    });
    // A scene must be active before the panel is made, and its name later shows that a failed load
    // changed nothing.
    engine_->LoadSceneNow(0);
    auto& panel = eng::GameObject::Create("LoadingPanel");
    loading_ = &panel.AddComponent<Loading>();
    bar_ = &eng::GameObject::Create("Bar", &panel).AddComponent<eng::Image>();
    counter_ = &eng::GameObject::Create("Counter", &panel).AddComponent<eng::Text>();
    loading_->loadingBar = bar_;
    loading_->LoadingCounter = counter_;
    // Left inactive so that each test triggers the reset on activation, either directly or through
    // LoadLevel.
    panel.SetActive(false);
  }
  // Refs, not pointers: the panel and its children are destroyed when a load finishes, and the
  // tests check for that.
  eng::Ref<Loading> loading_;
  eng::Ref<eng::Image> bar_;
  eng::Ref<eng::Text> counter_;
  int builds_ = 0;
};

TEST_F(LoadingTest, ActivationResetsTheBarAndTextWhateverTheyShowed) {
  bar_->SetFillAmount(0.7f);
  counter_->SetText("70%");
  loading_->gameObject().SetActive(true);
  EXPECT_EQ(bar_->fillAmount(), 0.0f);
  // The reset text is a bare "0" with no percent sign, unlike PercentText(0), which lets the long
  // test below tell waiting from progress.
  EXPECT_EQ(counter_->text(), "0");
}

TEST_F(LoadingTest, NumberFormWithoutAdManagerLoadsOneSecondLaterAndThenRemovesThePanel) {
  loading_->LoadLevel(2);
  EXPECT_TRUE(loading_->gameObject().activeSelf());
  // Stops just short of the one-second delay, when the build must not have begun.
  RunFor(0.95);
  EXPECT_EQ(builds_, 0);
  EXPECT_EQ(counter_->text(), "0") << "the display waits at empty during the delay";
  std::vector<std::string> seen;
  // Ends as soon as the panel is gone; the limit of 40 keeps a load that never finishes from
  // hanging the test.
  for (int i = 0; i < 40 && loading_; ++i) {
    Frames();
    // The counter is a child of the panel and can vanish during the frames just run, so it is
    // tested before reading.
    if (counter_) seen.push_back(counter_->text());
  }
  EXPECT_EQ(builds_, 1);
  EXPECT_FALSE(loading_) << "the panel's object is gone once the load is done";
  EXPECT_EQ(engine_->ActiveScene()->name(), "GamePlay");
  ASSERT_FALSE(seen.empty());
  // Asks for one percentage of any value, since the exact steps depend on how frames and slices
  // fall.
  EXPECT_NE(std::find_if(seen.begin(), seen.end(),
                         [](const std::string& s) { return s != "0" && s.back() == '%'; }),
            seen.end())
      << "the text followed the progress";
}

TEST_F(LoadingTest, UnknownSceneLeavesThePanelAtEmpty) {
  loading_->LoadLevel("Nowhere", 0.1f);
  // Well past the 0.1 s delay, so the failed load has been tried; the panel stays, as there was no
  // finished load to remove it.
  RunFor(0.5);
  EXPECT_TRUE(loading_);
  EXPECT_EQ(counter_->text(), "0");
  EXPECT_EQ(engine_->ActiveScene()->name(), "Here");
}

}  // namespace
