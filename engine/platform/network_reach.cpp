/*
 * Converts between reach values and their short words; matching is exact, so "LAN" gives nullopt.
 */
#include "engine/platform/network_reach.h"

namespace dv {

std::optional<NetworkReach> parseNetworkReach(std::string_view word) {
  if (word == "none") return NetworkReach::None;
  if (word == "carrier") return NetworkReach::Carrier;
  if (word == "lan") return NetworkReach::LocalNetwork;
  return std::nullopt;
}

std::string networkReachName(NetworkReach reach) {
  switch (reach) {
    case NetworkReach::None:
      return "none";
    case NetworkReach::Carrier:
      return "carrier";
    case NetworkReach::LocalNetwork:
      return "lan";
  }
  // Reached only by a value outside the enumerators, which reads as no network.
  return "none";
}

}  // namespace dv
