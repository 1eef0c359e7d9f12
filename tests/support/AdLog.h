// Records what the ad networks report ("network op kind detail" per event) for the ad tests,
// so they can ask what was asked of which network and in which order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/EngineEvents.h"

namespace test_support {

class AdLog : public eng::EngineListener {
 public:
  AdLog() { eng::EngineEvents::AddListener(this); }
  ~AdLog() override { eng::EngineEvents::RemoveListener(this); }
  AdLog(const AdLog&) = delete;
  AdLog& operator=(const AdLog&) = delete;

  void OnAd(std::string_view network, std::string_view op, std::string_view kind,
            std::string_view detail) override {
    lines.push_back(std::string(network) + " " + std::string(op) + " " + std::string(kind) +
                    (detail.empty() ? "" : " " + std::string(detail)));
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : lines) n += l == line ? 1 : 0;
    return n;
  }
  bool Has(const std::string& line) const { return Count(line) > 0; }

  std::vector<std::string> lines;
};

}  // namespace test_support
