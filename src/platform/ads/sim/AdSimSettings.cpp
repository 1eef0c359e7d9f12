/*
 * Reads, checks and applies the JSON that steers the simulated networks. The field tables tie keys
 * to members and their allowed ranges, and Read fills a working copy that replaces the object only
 * when nothing was reported. Check runs the same Read on a scratch object, so it applies the same
 * rules as Apply without changing any live settings.
 */
#include "platform/ads/sim/AdSimSettings.h"

#include <cassert>
#include <limits>

#include "platform/content/ContentFields.h"

namespace eng {
namespace {

using nlohmann::json;
using Pointer = json::json_pointer;

// An hour is far beyond any ad or load; larger values are typing mistakes.
constexpr NumberRange kDelay{0, 3600};
constexpr NumberRange kLength{0, 3600, true};

using MobileField = ContentField<AdSimSettings::Mobile>;
constexpr MobileField kMobile[] = {
    MobileField::Bool("fill", &AdSimSettings::Mobile::fill, Need::Optional),
    MobileField::Number("load_delay", &AdSimSettings::Mobile::loadDelay, kDelay, Need::Optional),
    MobileField::Bool("earn", &AdSimSettings::Mobile::earn, Need::Optional),
    MobileField::Number("init_delay", &AdSimSettings::Mobile::initDelay, kDelay, Need::Optional),
};
using CacheField = ContentField<AdSimSettings::Cache>;
constexpr CacheField kCache[] = {
    CacheField::Bool("ready", &AdSimSettings::Cache::ready, Need::Optional),
    CacheField::Number("load_delay", &AdSimSettings::Cache::loadDelay, kDelay, Need::Optional),
};

using R = VideoAdsNetwork::ShowResult;
constexpr R kResults[] = {R::Finished, R::Skipped, R::Failed};

}  // namespace

bool AdSimSettings::Read(const json& value, ContentReader& reader, const Pointer& at) {
  // The reader may already hold problems from elsewhere, so success means that the count has not
  // grown, not that it is zero.
  const size_t before = reader.problems().count();
  // Starting from the current values keeps whatever the absent keys do not mention: {"length": 10}
  // changes the length alone.
  AdSimSettings s = *this;
  {
    ContentObject o(reader, value, at);
    o.Number("length", s.length, kLength, Need::Optional);
    if (auto m = o.Object("mobile", Need::Optional)) ReadFields<Mobile>(m, kMobile, s.mobile);
    if (auto v = o.Object("video", Need::Optional)) {
      v.Bool("ready", s.video.ready, Need::Optional);
      // The accepted words come from ResultName, and the loop below maps the match back through
      // it, so both directions agree.
      std::string_view names[std::size(kResults)];
      for (size_t i = 0; i < std::size(kResults); ++i)
        names[i] = VideoAdsNetwork::ResultName(kResults[i]);
      std::string result;
      if (v.Name("result", result, names, Need::Optional))
        for (R r : kResults)
          if (result == VideoAdsNetwork::ResultName(r)) s.video.result = r;
    }
    if (auto c = o.Object("cache", Need::Optional)) ReadFields<Cache>(c, kCache, s.cache);
  }
  if (reader.problems().count() != before) return false;
  *this = s;
  return true;
}

std::vector<AdSimSettings::Problem> AdSimSettings::Check(const json& value) {
  ContentProblems problems("");
  ContentReader reader(problems);
  AdSimSettings scratch;
  scratch.Read(value, reader, Pointer());
  std::vector<Problem> out;
  for (const auto& e : problems.errors()) out.push_back({e.pointer, e.what});
  return out;
}

void AdSimSettings::Apply(const json& value) {
  ContentProblems problems("");
  ContentReader reader(problems);
  [[maybe_unused]] const bool ok = Read(value, reader, Pointer());
  // Without asserts a bad value is dropped whole, since Read then leaves the object as it was.
  assert(ok && "AdSimSettings::Apply: check the value first");
}

AdSimSettings AdSimSettings::Offline() {
  AdSimSettings s;
  s.mobile.fill = false;
  // Added to a clock time this stays infinite, so no frame ever reaches it.
  s.mobile.initDelay = std::numeric_limits<float>::infinity();
  s.video.ready = false;
  s.cache.ready = false;
  return s;
}

}  // namespace eng
