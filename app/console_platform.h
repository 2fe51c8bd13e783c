#pragma once

namespace dv {

class Console;

// The console's view of the platform services: the net command and the paths
// haptics.count, url.last and url.count.
void addPlatformPaths(Console& console);

}  // namespace dv
