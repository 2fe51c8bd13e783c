#pragma once

#include <string>
#include <vector>

#include "engine/math/rect.h"

namespace dv {

class UiSystem;

// What spoils the UI as it is drawn now, one line a fault (none when it reads well), among what
// is drawn over the last opaque cover of the whole screen that takes taps:
// - a text whose lines run over the edge of its box (the nearest drawn image it sits on), or
//   into another image drawn on that box at any depth (the icon beside a label, a button or a
//   padlock on a card; a veil over the whole box does not count);
// - two controls the player can reach (drawn, and under nothing that takes their taps but an
//   ad) that overlap;
// - a reachable control that an ad view covers in part;
// - a reachable control narrower or lower than a fingertip: 10% of the screen's short side
//   (44 CSS pixels on a phone 412 high);
// - a reachable control smaller than the screen, or a text, that reaches out of `safeArea`
//   (screen pixels from the top-left: the screen less its notch's and bars' insets);
// - an ad view smaller than the screen that comes closer than `adMargin` pixels to its edge.
std::vector<std::string> layoutFaults(const UiSystem& ui, int screenWidth, int screenHeight,
                                      float adMargin, const Rect& safeArea);

// The drawn texts whose letters are smaller than `leastPixels` (their em in screen pixels), one
// line each: "\"TEXT\" is N px".
std::vector<std::string> smallTexts(const UiSystem& ui, float leastPixels);

}  // namespace dv
