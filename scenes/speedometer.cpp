/*
 * Shows the driven vehicle's speed as text. The builder hands the meter its vehicle and text, and
 * each frame rounds the speed to the nearest whole number: 49.6 gives "50 km/h".
 */
#include "scenes/speedometer.h"

#include <cmath>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_style.h"
#include "engine/vehicle/vehicle_controller.h"

namespace dv {

void Speedometer::onFrame() {
  if (!vehicle || !figures) return;
  int kmh = static_cast<int>(std::lround(vehicle->speed()));
  // Most frames leave the whole number unchanged, so the string is rebuilt only when it moves.
  if (kmh == shown_) return;
  shown_ = kmh;
  figures->text = std::to_string(kmh) + " km/h";
}

void buildSpeedometer(SceneObject& driving, const VehicleController& vehicle) {
  Image& panel = ui::panel(driving, "Speedometer", Layout::at({0, 1}, {0, -290}, {210, 90}));
  Text& figures =
      ui::text(panel.object(), "SpeedText", Layout::fill(10), "0 km/h", ui_style::kBodySize);
  figures.bold = true;
  auto& meter = panel.object().addBehaviour<Speedometer>();
  meter.vehicle = &vehicle;
  meter.figures = &figures;
}

}  // namespace dv
