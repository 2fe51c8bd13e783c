#pragma once

#include "app/console.h"

namespace dv {

// `pref.KEY`: a saved key; prints its integer, its float, or `absent`.
void addPrefPaths(Console& console);

}  // namespace dv
