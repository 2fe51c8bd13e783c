/*
 * Checks how the camera rig is put together, what its fields start as, and how the console and the
 * HUD reach it. The first tests use the bare rig from the fixture. RigControls adds a canvas with
 * the camera's controls and a pedal, then injects touch and mouse events into Input, so that a
 * drag passes through the UI before it changes orbitX and orbitY. The injected events take effect
 * in the frame run after them, which the helpers do themselves.
 */
#include <string>

#include "app/console.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_style.h"
#include "engine/ui/ui_system.h"
#include "tests/game/camera/camera_rig_fixture.h"

namespace dv::game {
namespace {

TEST_F(CameraRigTest, TheRigIsTheFollowedObjectWithItsPivotAndTheCameraBelowIt) {
  SceneObject* pivot = rig->findChild("pivot");
  ASSERT_NE(pivot, nullptr);
  EXPECT_EQ(pivot->parent(), rig);
  EXPECT_EQ(cam->pivot, pivot);
  ASSERT_NE(cam->thisCam, nullptr);
  EXPECT_EQ(cam->thisCam->object().parent(), pivot);
  EXPECT_EQ(cam->thisCam->object().tag(), "MainCamera");
  EXPECT_EQ(cam->occlusionLayerMask, ~vehicleLayer());
  EXPECT_EQ(Camera::main(world), cam->thisCam);
}

// The fields are read by name, as the console does, so a renamed or unlisted field fails here as
// well as a changed default.
TEST_F(CameraRigTest, FieldsStartAtTheirDefaults) {
  const struct {
    const char* name;
    double value;
  } numbers[] = {{"isRendering", 1},
                 {"cameraMode", 0},
                 {"useOrbitInTPSCameraMode", 1},
                 {"useOcclusion", 1},
                 {"direction", 1},
                 {"lastDirection", 1},
                 {"TPSDistance", 6},
                 {"TPSHeight", 2},
                 {"TPSRotationDamping", 5},
                 {"TPSTiltMaximum", 15},
                 {"TPSTiltMultiplier", 2},
                 {"TPSTiltAngle", 0},
                 {"TPSYawAngle", 0},
                 {"TPSPitchAngle", 7},
                 {"TPSOffsetX", 0},
                 {"TPSOffsetY", 0.5},
                 {"TPSAutoFocus", 1},
                 {"targetFieldOfView", 60},
                 {"TPSMinimumFOV", 50},
                 {"TPSMaximumFOV", 70},
                 {"cameraSwitchCount", 0},
                 {"index", 0},
                 {"orbitX", 0},
                 {"orbitY", 0},
                 {"minOrbitY", -20},
                 {"maxOrbitY", 80},
                 {"orbitXSpeed", 50},
                 {"orbitYSpeed", 50},
                 {"orbitSmooth", 10},
                 {"orbitResetTimer", 0},
                 {"oldOrbitX", 0},
                 {"oldOrbitY", 0},
                 {"playerSpeed", 0},
                 {"IsSet", 0}};
  for (const auto& n : numbers) {
    Value v = field(n.name);
    // Flags, counts and measures come back as different kinds of Value and are widened to double
    // for one comparison. The defaults are whole numbers or halves, so a float holds them exactly.
    double got = v.kind == Value::Kind::Bool ? v.b : v.kind == Value::Kind::Int ? v.i : v.f;
    EXPECT_DOUBLE_EQ(got, n.value) << n.name;
  }
  // A bare component takes in all layers; leaving out the vehicles' layer is done where the rig is
  // built.
  EXPECT_EQ(static_cast<uint32_t>(VehicleCamera{}.occlusionLayerMask), kAllLayers);
  for (const char* v : {"playerVelocity", "collisionPos", "collisionRot", "orbitRotation",
                        "currentRotation", "wantedRotation"})
    EXPECT_EQ(field(v).v, Vec3::zero()) << v;
  for (const char* ref : {"playerCar", "playerRigid"}) EXPECT_FALSE(field(ref).component) << ref;
  EXPECT_EQ(field("VehicleSettings").kind, Value::Kind::None) << "fetched on first use";
}

TEST_F(CameraRigTest, TheConsoleReachesTheFieldsByTheTypesName) {
  std::string error;
  auto mode = resolveTypePath(world, "VehicleCamera.cameraMode", error);
  ASSERT_TRUE(mode) << error;
  // The console writes the mode as a plain integer, so the enumerator's value matters: 1 is
  // TpsFixed.
  ASSERT_TRUE(mode->set(Value::integer(1)));
  EXPECT_EQ(cam->cameraMode, CameraMode::TpsFixed);

  // playerRigid and VehicleSettings both start empty. With a vehicle to follow, the frames fill
  // them in, and only then can a path lead through them to a field beyond.
  cam->playerCar = vehicle;
  frames(2);
  auto rigid = resolveTypePath(world, "VehicleCamera.playerRigid.kinematic", error);
  ASSERT_TRUE(rigid) << error;
  EXPECT_FALSE(rigid->get().b);
  auto scheme = resolveTypePath(world, "VehicleCamera.VehicleSettings.inputScheme", error);
  ASSERT_TRUE(scheme) << error;
  EXPECT_EQ(scheme->get().i, 0) << "the keyboard scheme";
  auto rotation = resolveTypePath(world, "VehicleCamera.currentRotation", error);
  ASSERT_TRUE(rotation) << error;
  EXPECT_EQ(rotation->get().kind, Value::Kind::Vec3) << "Euler degrees";
}

// The HUD on a 1920x1080 screen, one reference pixel a pixel.
class RigControls : public CameraRigTest {
 protected:
  // The screen size is set before the rig and the canvas are built, so the layout is worked out
  // for 1920x1080 from the start.
  void SetUp() override {
    Screen::width = 1920;
    Screen::height = 1080;
    CameraRigTest::SetUp();
    world.service<UiSystem>();
    SceneObject& canvas = ui::canvas(world, "GameCanvas").object();
    hud = &ui::group(canvas, "GameUI", Layout::fill().inSafeArea());
    controls = buildVehicleCameraControls(*hud, *cam);
    // A pedal made after the camera's controls, as the gameplay HUD makes its own.
    ui::button(*hud, "Accelerate", Layout::at({1, 0}, {0, 0}, {200, 200}), ui_style::kConfirm,
               "Accelerate", [this] { ++pedalTaps; });
    cam->TPSAutoFocus = false;
    cam->playerCar = vehicle;
    frames(2);
  }
  // The size is global state and would otherwise stay in force for the tests that run after this
  // one.
  void TearDown() override {
    Screen::width = 1280;
    Screen::height = 720;
    CameraRigTest::TearDown();
  }
  // Each event gets a frame of its own, so a press, its moves and its release are handled as
  // separate steps. The touch id is 0 throughout: one finger at a time.
  void finger(InputEvent::Type t, Vec2 at) {
    world.service<Input>().inject(InputEvent::touch(t, 0, at));
    frames(1);
  }

  // Enters the free orbit with the input scheme; returns the centre of the look area.
  Vec2 freeOrbitUnder(VehicleSettings::InputScheme scheme) {
    // The scheme is chosen before the orbit starts, because it decides whether the mouse look adds
    // to the drags.
    VehicleSettings::instance().inputScheme = scheme;
    cam->ChangeCamera(CameraMode::TpsFixed);
    frames(1);
    Rect area = controls.lookArea->get<LayoutRect>()->screenRect();
    return {area.x + area.width / 2, area.y + area.height / 2};
  }

  SceneObject* hud = nullptr;
  VehicleCameraControls controls;
  int pedalTaps = 0;
};

// With the touch scheme only the drag turns it: the keyboard scheme's mouse look would add to it.
TEST_F(RigControls, DraggingTheLookAreaTurnsTheOrbit) {
  Vec2 at = freeOrbitUnder(VehicleSettings::InputScheme::Mobile);
  finger(InputEvent::Type::TouchDown, at);
  // Each move counts from the previous position, not from the press. The first is 200 px to the
  // right, a yaw of 10; the second is 100 px upwards, a pitch of -5.
  finger(InputEvent::Type::TouchMove, at + Vec2{200, 0});
  finger(InputEvent::Type::TouchMove, at + Vec2{200, -100});  // upwards
  EXPECT_FLOAT_EQ(cam->orbitX, 10);
  EXPECT_FLOAT_EQ(cam->orbitY, -5);
  finger(InputEvent::Type::TouchUp, at + Vec2{200, -100});

  // A drag that starts on a control above the look area is that control's.
  Rect pedal = world.find("Accelerate")->get<LayoutRect>()->screenRect();
  Vec2 on{pedal.x + pedal.width / 2, pedal.y + pedal.height / 2};
  finger(InputEvent::Type::TouchDown, on);
  // The finger slides off to the left and comes back before it lifts, so the release is over the
  // pedal and still counts as one tap.
  finger(InputEvent::Type::TouchMove, on + Vec2{-60, 0});
  finger(InputEvent::Type::TouchMove, on);
  finger(InputEvent::Type::TouchUp, on);
  EXPECT_FLOAT_EQ(cam->orbitX, 10);
  EXPECT_EQ(pedalTaps, 1);
}

// In the keyboard scheme the mouse looks around too, but a finger or a held mouse button that
// drags the look area turns the orbit once, by the drag alone.
TEST_F(RigControls, OneDragTurnsTheOrbitOnceInTheKeyboardScheme) {
  Vec2 at = freeOrbitUnder(VehicleSettings::InputScheme::Keyboard);
  finger(InputEvent::Type::TouchDown, at);
  finger(InputEvent::Type::TouchMove, at + Vec2{200, 0});
  // 200 px at the drag's 0.05 degrees a pixel. The mouse look on top of it would have added
  // another 20.
  EXPECT_FLOAT_EQ(cam->orbitX, 10);
  finger(InputEvent::Type::TouchUp, at + Vec2{200, 0});

  Input& input = world.service<Input>();
  // The movement is given apart from the position, because the mouse look goes by the event's
  // delta. Presses and releases leave it at zero.
  auto mouse = [&](InputEvent::Type t, Vec2 to, Vec2 by = {}) {
    InputEvent e = InputEvent::mouse(t, to);
    e.delta = by;
    input.inject(e);
    frames(1);
  };
  mouse(InputEvent::Type::MouseDown, at);
  mouse(InputEvent::Type::MouseMove, at + Vec2{100, 0}, {100, 0});
  // The held button makes this a drag: 100 px add 5 to the 10 left by the finger. Counted as mouse
  // look too, it would have come to 25.
  EXPECT_NEAR(cam->orbitX, 15, 1e-4);
  mouse(InputEvent::Type::MouseUp, at + Vec2{100, 0});
  // The mouse moved with no button held is the mouse look: 0.1 degrees a pixel.
  mouse(InputEvent::Type::MouseMove, at, {-100, 0});
  // The same distance back without a button takes off 10, twice what the drag added.
  EXPECT_NEAR(cam->orbitX, 5, 1e-4);
}

// Just one button may be bound to this name, and it must be the one the controls hand back. A
// press and release at its centre is one tap, hence one step of the cycle.
TEST_F(RigControls, TheCameraButtonStepsTheCycle) {
  auto buttons = world.service<UiSystem>().boundTo("ChangeCamera");
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0], &controls.cameraButton->object());
  Rect r = controls.cameraButton->object().get<LayoutRect>()->screenRect();
  EXPECT_GE(r.width, 110);
  Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
  finger(InputEvent::Type::TouchDown, at);
  finger(InputEvent::Type::TouchUp, at);
  EXPECT_EQ(cam->cameraMode, CameraMode::TpsFixed);
  EXPECT_EQ(cam->cameraSwitchCount, 1);
}

}  // namespace
}  // namespace dv::game
