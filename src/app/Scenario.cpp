#include "app/Scenario.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

#include "app/StepRegistry.h"
#include "platform/automation/JsonValues.h"
#include "platform/content/ContentObject.h"

namespace {

using nlohmann::json;
using Pointer = json::json_pointer;
using eng::ContentObject;
using eng::ContentReader;
using eng::Need;

// A step is {KIND: value}; a kind whose value is the whole step sits among the step's keys
// ({"key": "W", "down": true}). Null when the step names no registered kind.
const StepKind* KindOf(const json& step, std::string& name) {
  for (const auto& [key, _] : step.items()) {
    const StepKind* kind = StepRegistry::Find(key);
    if (kind && kind->wholeStep) {
      name = key;
      return kind;
    }
  }
  name = step.begin().key();
  const StepKind* kind = StepRegistry::Find(name);
  return kind && !kind->wholeStep ? kind : nullptr;
}

// Runs a step's check. One that throws on a value it did not foresee reports that as the
// problem instead of ending the start with an exception.
void Check(const StepKind& kind, ContentReader& r, const json& value, const Pointer& at) {
  try {
    kind.check(r, value, at);
  } catch (const std::exception& e) {
    r.Problem(at, std::string("cannot be checked: ") + e.what());
  } catch (...) {
    r.Problem(at, "cannot be checked");
  }
}

std::optional<Scenario> Read(const json& doc, ContentReader& r) {
  Scenario s;
  const size_t before = r.problems().count();
  {
    ContentObject root(r, doc, Pointer(), "a scenario is a JSON object with \"steps\"");
    if (!root) return std::nullopt;
    if (auto prefs = root.Object("prefs", Need::Optional)) {
      for (const auto& [key, v] : doc["prefs"].items()) {
        std::string error;
        prefs.Known({key});
        if (auto pv = eng::PrefFromJson(v, error))
          s.prefs.emplace_back(key, *pv);
        else
          r.Problem(prefs.at() / key, error);
      }
    }
    if (const json* steps = root.Array("steps")) {
      for (size_t i = 0; i < steps->size(); ++i) {
        const Pointer at = Pointer("/steps") / i;
        const json& step = (*steps)[i];
        if (!step.is_object() || step.empty()) {
          r.Problem(at, "a step is an object with exactly one key");
          continue;
        }
        std::string name;
        const StepKind* kind = KindOf(step, name);
        if (!kind && step.size() == 1) {
          r.Problem(at, "unknown step \"" + name + "\"");
          continue;
        }
        if (!kind || (!kind->wholeStep && step.size() != 1)) {
          r.Problem(at, "a step is an object with exactly one key");
          continue;
        }
        const json& value = kind->wholeStep ? step : step.begin().value();
        const size_t stepBefore = r.problems().count();
        Check(*kind, r, value, at / name);
        if (r.problems().count() == stepBefore) s.steps.push_back({name, value});
      }
    }
  }
  if (r.problems().count() != before) return std::nullopt;
  return s;
}

}  // namespace

std::optional<Scenario> Scenario::Load(const std::filesystem::path& file,
                                       eng::ContentProblems& problems) {
  // A scenario is a file of the machine running the game, not content, so it is read directly
  // rather than through the content file interface. Only a regular file of bounded size: a
  // device or a pipe may never end, and would be read until memory runs out.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat info {};
  if (fd < 0 || ::fstat(fd, &info) != 0) {
    problems.Problem("", std::string("cannot be read: ") + std::strerror(errno));
    if (fd >= 0) ::close(fd);
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode) || info.st_size > static_cast<off_t>(kMaxFileBytes)) {
    ::close(fd);
    problems.Problem("", S_ISREG(info.st_mode)
                             ? "is larger than the " + std::to_string(kMaxFileBytes >> 20) +
                                   " MB a scenario may be"
                             : std::string("is not a regular file"));
    return std::nullopt;
  }
  std::string text;
  // The size may change while it is read: never more than the limit, plus one byte to notice.
  char buffer[65536];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || text.size() + static_cast<size_t>(n) > kMaxFileBytes) {
      ::close(fd);
      problems.Problem("", n < 0 ? std::string("cannot be read: ") + std::strerror(errno)
                                 : "grew beyond the " + std::to_string(kMaxFileBytes >> 20) +
                                       " MB a scenario may be while it was read");
      return std::nullopt;
    }
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  ContentReader r(problems);
  auto doc = problems.Parse(text);
  if (!doc) return std::nullopt;
  return Read(*doc, r);
}

std::optional<Scenario> Scenario::Load(const std::string& file,
                                       std::vector<std::string>& problems) {
  eng::ContentProblems found(file);
  auto s = Load(std::filesystem::path(file), found);
  auto lines = found.Take();
  problems.insert(problems.end(), lines.begin(), lines.end());
  return s;
}

std::optional<Scenario> Scenario::Parse(const json& doc, const std::string& file,
                                        std::vector<std::string>& problems) {
  eng::ContentProblems found(file);
  ContentReader r(found);
  auto s = Read(doc, r);
  auto lines = found.Take();
  problems.insert(problems.end(), lines.begin(), lines.end());
  return s;
}
