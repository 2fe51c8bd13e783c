#pragma once

namespace dv {

class Image;
class Tween;

// Animates an image's fill amount from its value when the tween begins to `to` (kept within
// 0..1) over `duration` seconds; owned by the image's object.
Tween& tweenFill(Image& image, float to, float duration);

}  // namespace dv
