#pragma once

namespace dv {

// Rumbles every open game controller; how many rumbled (0 when the controller layer is not
// running).
int rumbleOpenGamepads(float strength, float seconds);

}  // namespace dv
