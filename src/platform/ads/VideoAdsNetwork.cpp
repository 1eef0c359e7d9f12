/*
 * Turns a show result into a fixed lower-case word; a value outside the enum gives "failed".
 */
#include "platform/ads/VideoAdsNetwork.h"

namespace eng {

std::string_view VideoAdsNetwork::ResultName(ShowResult result) {
  switch (result) {
    case ShowResult::Failed:
      return "failed";
    case ShowResult::Skipped:
      return "skipped";
    case ShowResult::Finished:
      return "finished";
  }
  return "failed";
}

}  // namespace eng
