/*
 * Holds the one settings object of the process and lists its fields by name for an inspector.
 */
#include "engine/vehicle/vehicle_settings.h"

namespace dv {

VehicleSettings& VehicleSettings::instance() {
  // Constructed on the first call, so code that runs during static initialisation can already use
  // it.
  static VehicleSettings settings;
  return settings;
}

void VehicleSettings::inspect(Inspector& in) {
  in.field("inputScheme", inputScheme);
  in.field("mouseLookXAxis", mouseLookXAxis);
  in.field("mouseLookYAxis", mouseLookYAxis);
  in.field("gamepadLookXAxis", gamepadLookXAxis);
  in.field("gamepadLookYAxis", gamepadLookYAxis);
  in.field("lookBackKey", lookBackKey);
  in.field("gamepadLookBackButton", gamepadLookBackButton);
  in.field("gamepadChangeCameraButton", gamepadChangeCameraButton);
  in.field("vehicleLayer", vehicleLayer);
}

}  // namespace dv
