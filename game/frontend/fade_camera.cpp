/*
 * Each GUI pass writes the current opacity into a one-pixel texture, stretches it over the screen
 * and samples the curve for the next pass. Once a sample is 0 or less, passes return early until
 * RedoFade starts them again.
 */
#include "game/frontend/fade_camera.h"

#include <cmath>
#include <cstdint>

#include "engine/core/time.h"
#include "engine/render/texture.h"
#include "engine/ui/gui.h"

namespace dv::game {

namespace {

const bool registered = [] {
  InspectorRegistry::global().registerType<FadeCamera>("FadeCamera");
  return true;
}();

uint8_t byteOf(float unit) {
  // Limited before scaling, since a curve value outside 0..1 would not fit the byte; 0.5 becomes
  // 128.
  float c = unit < 0 ? 0 : (unit > 1 ? 1 : unit);
  return static_cast<uint8_t>(std::lround(c * 255));
}

}  // namespace

void FadeCamera::onGuiPass() {
  if (_done) return;
  const uint8_t black[4] = {0, 0, 0, byteOf(_alpha)};
  if (!_texture)
    _texture = Texture::fromPixels(1, 1, black, false);
  else
    _texture->setPixels(black);
  _time += Time::frame;
  _alpha = FadeCurve.evaluate(_time);
  // Drawn with the opacity from before this pass's step.
  gui::drawTexture(
      {0, 0, static_cast<float>(gui::screenWidth()), static_cast<float>(gui::screenHeight())},
      _texture);
  if (_alpha <= 0) _done = true;
}

void FadeCamera::RedoFade() {
  _done = false;
  _alpha = 1;
  _time = 2;
}

void FadeCamera::inspect(Inspector& in) {
  in.field("_alpha", _alpha);
  in.field("_done", _done);
  in.field("_time", _time);
}

}  // namespace dv::game
