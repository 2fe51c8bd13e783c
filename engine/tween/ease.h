#pragma once

namespace dv {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InOutSine, OutBack };
// The ease of a tween that names none.
constexpr Ease kDefaultEase = Ease::OutQuad;

// Maps progress 0..1 to eased progress (0 at 0, 1 at 1).
float applyEase(Ease ease, float t);

}  // namespace dv
