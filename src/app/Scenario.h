// A scenario file for the automation driver: preferences to write before the first scene and
// the steps to carry out. Scenarios are outside input: Parse checks every step up front and
// reports problems as lines, so a malformed file stops the run before anything happens.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ContentProblems.h"
#include "platform/PrefStore.h"

struct ScenarioStep {
  std::string kind;      // the step's key: "wait", "click", "call", ... (StepRegistry)
  nlohmann::json value;  // the step's value, already checked against the kind's shape
};

struct Scenario {
  std::vector<std::pair<std::string, eng::PrefValue>> prefs;
  std::vector<ScenarioStep> steps;

  static constexpr size_t kMaxFileBytes = size_t{16} << 20;  // larger files are refused

  // Reads and checks a scenario file, only a regular one of at most kMaxFileBytes. On failure
  // returns nullopt; every problem goes to `problems`, which names the file ("FILE:
  // /steps/3/click: what is wrong").
  static std::optional<Scenario> Load(const std::filesystem::path& file,
                                      eng::ContentProblems& problems);
  // The same, appending the problem lines.
  static std::optional<Scenario> Load(const std::string& file, std::vector<std::string>& problems);
  static std::optional<Scenario> Parse(const nlohmann::json& doc, const std::string& file,
                                       std::vector<std::string>& problems);
};
