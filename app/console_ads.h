#pragma once

namespace dv {

class Console;

// The console's view of the ads: the paths ads.banner, ads.mrec, ads.interstitial,
// ads.rewarded, ads.appopen and ads.count.EVENT, and the commands ads fill|nofill, ads close
// and ads finish.
void addAdsPaths(Console& console);

}  // namespace dv
