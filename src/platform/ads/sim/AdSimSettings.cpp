#include "platform/ads/sim/AdSimSettings.h"

#include <cassert>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace eng {
namespace {

using nlohmann::json;

// An hour is far beyond any ad or load; larger values are typing mistakes.
constexpr double kMaxSeconds = 3600;

// A key as one JSON-pointer step: "~" and "/" are escaped so the pointer still leads to it.
std::string Step(const std::string& key) {
  std::string out = "/";
  for (char c : key)
    out += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
  return out;
}

struct Checker {
  std::vector<AdSimSettings::Problem> problems;

  void Add(const std::string& at, std::string what) { problems.push_back({at, std::move(what)}); }

  // Returns false, noting why, unless `v` is an object whose keys are all in `keys`.
  bool Object(const json& v, const std::string& at, std::initializer_list<const char*> keys) {
    if (!v.is_object()) {
      Add(at, "must be an object");
      return false;
    }
    for (const auto& item : v.items()) {
      bool known = false;
      for (const char* k : keys) known = known || item.key() == k;
      if (!known) Add(at + Step(item.key()), "unknown key");
    }
    return true;
  }
  void Bool(const json& parent, const char* key, const std::string& at) {
    if (auto it = parent.find(key); it != parent.end() && !it->is_boolean())
      Add(at + "/" + key, "must be true or false");
  }
  void Seconds(const json& parent, const char* key, const std::string& at, bool zeroAllowed) {
    auto it = parent.find(key);
    if (it == parent.end()) return;
    const double s = it->is_number() ? it->get<double>() : NAN;
    if (!std::isfinite(s) || s < 0 || (!zeroAllowed && s == 0) || s > kMaxSeconds)
      Add(at + "/" + key, std::string("must be a number of seconds, ") +
                              (zeroAllowed ? "0" : "above 0") + " to 3600");
  }
};

bool ResultFrom(const std::string& name, VideoAdsNetwork::ShowResult& out) {
  using R = VideoAdsNetwork::ShowResult;
  for (R r : {R::Finished, R::Skipped, R::Failed})
    if (name == VideoAdsNetwork::ResultName(r)) return out = r, true;
  return false;
}

template <class T>
void Take(const json& parent, const char* key, T& out) {
  if (auto it = parent.find(key); it != parent.end()) out = it->get<T>();
}

}  // namespace

std::vector<AdSimSettings::Problem> AdSimSettings::Check(const json& value) {
  Checker c;
  if (!c.Object(value, "", {"length", "mobile", "video", "cache"})) return c.problems;
  c.Seconds(value, "length", "", false);
  if (auto m = value.find("mobile"); m != value.end()) {
    if (c.Object(*m, "/mobile", {"fill", "load_delay", "earn", "init_delay"})) {
      c.Bool(*m, "fill", "/mobile");
      c.Bool(*m, "earn", "/mobile");
      c.Seconds(*m, "load_delay", "/mobile", true);
      c.Seconds(*m, "init_delay", "/mobile", true);
    }
  }
  if (auto v = value.find("video"); v != value.end()) {
    if (c.Object(*v, "/video", {"ready", "result"})) {
      c.Bool(*v, "ready", "/video");
      VideoAdsNetwork::ShowResult r;
      if (auto it = v->find("result");
          it != v->end() && !(it->is_string() && ResultFrom(it->get<std::string>(), r)))
        c.Add("/video/result", "must be \"finished\", \"skipped\" or \"failed\"");
    }
  }
  if (auto k = value.find("cache"); k != value.end()) {
    if (c.Object(*k, "/cache", {"ready", "load_delay"})) {
      c.Bool(*k, "ready", "/cache");
      c.Seconds(*k, "load_delay", "/cache", true);
    }
  }
  return c.problems;
}

void AdSimSettings::Apply(const json& value) {
  assert(Check(value).empty() && "AdSimSettings::Apply: check the value first");
  Take(value, "length", length);
  if (auto m = value.find("mobile"); m != value.end()) {
    Take(*m, "fill", mobile.fill);
    Take(*m, "load_delay", mobile.loadDelay);
    Take(*m, "earn", mobile.earn);
    Take(*m, "init_delay", mobile.initDelay);
  }
  if (auto v = value.find("video"); v != value.end()) {
    Take(*v, "ready", video.ready);
    if (auto it = v->find("result"); it != v->end())
      ResultFrom(it->get<std::string>(), video.result);
  }
  if (auto k = value.find("cache"); k != value.end()) {
    Take(*k, "ready", cache.ready);
    Take(*k, "load_delay", cache.loadDelay);
  }
}

AdSimSettings AdSimSettings::Offline() {
  AdSimSettings s;
  s.mobile.fill = false;
  s.mobile.initDelay = std::numeric_limits<float>::infinity();
  s.video.ready = false;
  s.cache.ready = false;
  return s;
}

}  // namespace eng
