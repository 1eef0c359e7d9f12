// Where the menus and level play meet the ad manager: they ask for an interstitial and for
// the three links only through here, so a missing ad manager (a test scene, a start past the
// splash) is handled in one place.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ads_bridge {

// ShowAdds of AdsManager::Instance() when there is one; false (nothing asked) otherwise.
bool ShowInterstitial();

// The ad manager's link field ("moreGamesLink", "PrivacyPolicyLink", "RateUsLink"); nullopt,
// with a warning naming `who`, while there is no ad manager to ask or the field is unknown.
std::optional<std::string> FetchLink(std::string_view field, std::string_view who);

}  // namespace ads_bridge
