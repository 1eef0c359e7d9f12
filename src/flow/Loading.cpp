#include "flow/Loading.h"

#include <cstdio>

#include "ads/AdsBridge.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {

// Writes into `out`, reusing its storage, so the per-frame update does not allocate.
void WritePercent(float progress, std::string& out) {
  // %.7g is the general form with 7 significant digits; for 0..100 it never needs an exponent
  // and drops trailing zeros and a bare decimal point.
  char buffer[32];
  const int n = std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(progress * 100));
  out.assign(buffer, static_cast<size_t>(n > 4 ? 4 : (n < 0 ? 0 : n)));
  out += '%';
}

}  // namespace

std::string Loading::PercentText(float progress) {
  std::string text;
  WritePercent(progress, text);
  return text;
}

void Loading::OnEnable() {
  if (eng::Image* bar = loadingBar.Get()) bar->SetFillAmount(0);
  if (eng::Text* counter = LoadingCounter.Get()) counter->SetText("0");
}

void Loading::Update() {
  if (!a) return;
  if (eng::Image* bar = loadingBar.Get()) bar->SetFillAmount(a->progress);
  if (eng::Text* counter = LoadingCounter.Get()) {
    WritePercent(a->progress, counter_);
    counter->SetText(counter_);
  }
  if (a->isDone) eng::Destroy(gameObject());
}

void Loading::LoadLevel(std::string level, float delay) {
  gameObject().SetActive(true);
  StartCoroutine(loadLevel(std::move(level), delay));
}

void Loading::LoadLevel(int level, float delay) {
  gameObject().SetActive(true);
  StartCoroutine(loadLevel(level, delay));
}

void Loading::LoadLevel(int level) {
  ads_bridge::ShowInterstitial();
  LoadLevel(level, 1.0f);
}

eng::Routine Loading::loadLevel(int level, float delay) {
  co_await eng::WaitSeconds{delay};
  a = eng::Engine::Get().LoadSceneAsync(level);
  KeepThroughTheLoad();
}

eng::Routine Loading::loadLevel(std::string level, float delay) {
  co_await eng::WaitSeconds{delay};
  a = eng::Engine::Get().LoadSceneAsync(level);
  KeepThroughTheLoad();
}

void Loading::KeepThroughTheLoad() {
  // The scene change would destroy the panel with the old scene before it ever saw the load
  // done; kept across it, the panel shows the full bar over the new scene and removes itself.
  if (a && !gameObject().parent()) eng::DontDestroyOnLoad(gameObject());
}

const eng::OpTable& Loading::Ops() const {
  // A table finds one entry per name, so the number forms get names of their own.
  static const eng::OpTable table{
      eng::Op<static_cast<void (Loading::*)(std::string, float)>(&Loading::LoadLevel)>("LoadLevel"),
      eng::Op<static_cast<void (Loading::*)(int, float)>(&Loading::LoadLevel)>("LoadLevel"),
      eng::Op<static_cast<void (Loading::*)(int)>(&Loading::LoadLevel)>("LoadLevel"),
  };
  return table;
}
