/*
 * Advances an image's fill with time and reports it as a percent.
 */
#include "game/core/gauge.h"

#include <cmath>
#include <cstdio>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace dv::game {

std::string percentText(int percent) {
  // The longest int with its sign, the percent sign and the terminator takes 13 characters.
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d%%", percent);
  return buf;
}

int stepGauge(SceneObject* fillObject, float ratePerSecond, Text* readout) {
  Image* image = fillObject ? fillObject->get<Image>() : nullptr;
  if (!image) return -1;
  image->setFill(image->fill() + ratePerSecond * Time::frame);
  // Read back from the image, so the percent reflects the limited fill: 0.358 gives 35.
  int percent = static_cast<int>(std::floor(image->fill() * 100));
  if (readout) readout->text = percentText(percent);
  return percent;
}

}  // namespace dv::game
