/*
 * Hands each request on to the ad manager, looked up afresh on every call, so no pointer to it is
 * kept between calls. Link names are matched exactly, case included.
 */
#include "ads/AdsBridge.h"

#include "ads/AdsManager.h"
#include "platform/Log.h"

namespace ads_bridge {

bool ShowInterstitial() {
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return false;
  // ShowAdds reports nothing back, so true means asked, not that an advert appeared.
  ads->ShowAdds();
  return true;
}

std::optional<std::string> FetchLink(std::string_view field, std::string_view who) {
  AdsManager* ads = AdsManager::Instance();
  if (!ads) {
    eng::Log::Warning(std::string(who) + ": no ad manager to give the link " + std::string(field));
    return std::nullopt;
  }
  if (field == "moreGamesLink") return ads->moreGamesLink;
  if (field == "PrivacyPolicyLink") return ads->PrivacyPolicyLink;
  if (field == "RateUsLink") return ads->RateUsLink;
  eng::Log::Warning(std::string(who) + ": the ad manager has no link " + std::string(field));
  return std::nullopt;
}

}  // namespace ads_bridge
