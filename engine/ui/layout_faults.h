#pragma once

#include <string>
#include <vector>

namespace dv {

class UiSystem;

// What spoils the UI as it is drawn now, one line a fault (none when it reads well):
// - a text whose lines run over the edge of its box (the nearest drawn image it sits on), or
//   into another image drawn on that box (the icon beside a label, a button on a card);
// - two controls the player can reach (drawn, and under nothing that takes their taps but an
//   ad) that overlap;
// - a reachable control that an ad view covers in part;
// - an ad view smaller than the screen that comes closer than `adMargin` pixels to its edge.
std::vector<std::string> layoutFaults(const UiSystem& ui, int screenWidth, int screenHeight,
                                      float adMargin);

}  // namespace dv
