// The engine modules a benchmark needs to play a level as the game does, without a device:
// no sound, a recording device, the UI events, tweens, and ad networks whose adverts close
// by themselves so the built-in player is never held behind one.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/ContentLoader.h"
#include "platform/Engine.h"
#include "platform/ads/sim/SimulatedAdNetworks.h"
#include "platform/audio/none/NullAudioBackend.h"
#include "platform/device/none/RecordingDevice.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/EventSystem.h"
#include "scenes/Content.h"

namespace bench_support {

// The shipped content, or nothing after printing its problems: a benchmark that cannot read it
// exits 2 as the game does.
inline std::optional<Content> LoadShippedContent() {
  std::vector<std::string> problems;
  auto content = ContentLoader::Load(ARENA_CONTENT_DIR, problems);
  if (!content)
    for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
  return content;
}

inline void AddHeadlessModules(eng::Engine& engine, const Content& content) {
  engine.AddModule(std::make_unique<eng::NullAudioBackend>());
  engine.AddModule(std::make_unique<eng::RecordingDevice>());
  engine.AddModule(std::make_unique<eng::EventSystem>());
  engine.AddModule(std::make_unique<eng::TweenService>());
  auto ads = std::make_unique<eng::SimulatedAdNetworks>(content.ads.simulation);
  ads->overlay().autoClose = true;
  engine.AddModule(std::move(ads));
}

}  // namespace bench_support
