/*
 * Orbits a camera around Holder from mouse input. afterFrame turns drags into yaw and pitch and
 * scrolling into distance, and apply rebuilds the whole transform from those three values, so a
 * rotation set elsewhere is overwritten at the next apply.
 */
#include "game/setpieces/camera_holder.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"

namespace dv::game {

namespace {
const bool registered = [] {
  InspectorRegistry::global().registerType<CameraHolder>("CameraHolder");
  return true;
}();
}  // namespace

void CameraHolder::onFirstFrame() {
  Vec3 e = transform().eulerAngles();
  x = e.y;
  // Without the wrap a slight upward tilt read as 350 would be clamped to yMaxLimit; as -10 it
  // lies within the default limits.
  y = wrapAngle(e.x);  // pitch in -180..180
}

void CameraHolder::apply() {
  if (!Holder) return;
  Quat rotation = Quat::euler(y, x, 0);
  transform().setRotation(rotation);
  // The offset is rotated with the camera, which keeps Holder straight ahead at currDistance.
  transform().setPosition(Holder->transform().position() + rotation * Vec3{0, 0, -currDistance});
}

void CameraHolder::afterFrame() {
  Input& input = world().service<Input>();
  if (currDistance < 2.0f) currDistance = 2.0f;
  // A scroll reading of 0.1 brings the camera 2 units closer, from 5 to 3.
  currDistance += input.axis("Mouse ScrollWheel") * -20;
  bool held = input.mouseButton(MouseButton::Left) || input.mouseButton(MouseButton::Right);
  if (Holder && held) {
    // At 400 dpi s is 2, so the reserved corner grows to 760 by 500 pixels.
    float s = Screen::dpi < 200 ? 1.0f : Screen::dpi / 200;
    Vec2 p = input.pointerPosition();
    // The top-left corner is kept for the on-screen buttons.
    if (p.x < 380 * s && p.y < 250 * s) return;
    input.setPointerLocked(true);
    // With the default 250 one unit of mouse movement turns the yaw by 5 degrees.
    x += input.axis("Mouse X") * xRotate * 0.02f;
    y -= input.axis("Mouse Y") * yRotate * 0.02f;
    if (y < -360) y += 360;
    if (y > 360) y -= 360;
    y = std::clamp(y, yMinLimit, yMaxLimit);
    apply();
  }
  if (!held) input.setPointerLocked(false);
  // prevDistance starts at 0, so with the defaults the camera is placed without any input.
  if (currDistance != prevDistance) {
    prevDistance = currDistance;
    apply();
  }
}

void CameraHolder::inspect(Inspector& in) {
  in.field("Holder", Holder);
  in.field("currDistance", currDistance);
  in.field("prevDistance", prevDistance);
  in.field("xRotate", xRotate);
  in.field("yRotate", yRotate);
  in.field("yMinLimit", yMinLimit);
  in.field("yMaxLimit", yMaxLimit);
  in.field("x", x);
  in.field("y", y);
}

}  // namespace dv::game
