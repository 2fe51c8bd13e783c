/*
 * Tweens an image's fill through two callbacks that hold a pointer to the image.
 */
#include "engine/ui/tween_fill.h"

#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace dv {

Tween& tweenFill(Image& image, float to, float duration) {
  Image* i = &image;
  return tweenFloat(
      image.object(), [i] { return i->fill(); }, [i](float v) { i->setFill(v); }, to, duration);
}

}  // namespace dv
