#pragma once

namespace dv {

class Console;

// The console's view of the platform services: the net command and the paths
// haptics.count, url.last, url.count and storage.persistent.
void addPlatformPaths(Console& console);

}  // namespace dv
