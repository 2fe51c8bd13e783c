#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dv {

// How the device reaches the network: not at all, through mobile data, or through a local
// network (wired or wireless).
enum class NetworkReach { None, Carrier, LocalNetwork };

// "none", "carrier", "lan".
std::optional<NetworkReach> parseNetworkReach(std::string_view word);
std::string networkReachName(NetworkReach reach);

}  // namespace dv
