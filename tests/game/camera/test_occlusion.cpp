#include <cmath>
#include <functional>

#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh_builder.h"
#include "tests/game/camera/camera_rig_fixture.h"

namespace dv::game {
namespace {

// The vehicle at rest facing +z, the rig about 6 m behind it; obstacles go between them: a
// wall whose near face is 3.8 m behind the vehicle, and in front of it a trigger volume or a
// part of the vehicle.
class Occlusion : public CameraRigTest {
 public:
  void SetUp() override {
    CameraRigTest::SetUp();
    cam->TPSAutoFocus = false;
    settleAndFollow();
    seconds(1);
    free = rigPlace().position();
  }
  SceneObject& box(const char* name, Vec3 at, Vec3 size, SceneObject* parent = nullptr,
                   int layer = 0) {
    SceneObject& o = world.createObject(name, parent);
    o.setLayer(layer);
    if (parent)
      o.transform().setLocalPosition(at);
    else
      o.transform().setPosition(at);
    o.addBehaviour<BoxCollider>(size);
    return o;
  }
  SceneObject& wall(int layer = 0) {
    return box("BarnWall", {0, 2, -4}, {12, 4, 0.4f}, nullptr, layer);
  }
  SceneObject& trigger() {
    SceneObject& o = box("GateVolume", {0, 2, -2.5f}, {12, 4, 0.4f});
    o.get<BoxCollider>()->setTrigger(true);
    return o;
  }
  // A rack on the vehicle's back, below the vehicle's object on the default layer. With a body
  // of its own casts see it apart from the vehicle; without, it is part of the vehicle's body.
  SceneObject& rack(bool ownBody = true) {
    SceneObject& o = world.createObject("Rack", car);
    o.transform().setLocalPosition({0, 1.2f, -2.8f});
    if (ownBody) o.addBehaviour<RigidBody>().setKinematic(true);
    o.addBehaviour<BoxCollider>(Vec3{1, 1, 0.4f});
    return o;
  }

  // Where the line from the vehicle to the rig's unblocked place meets the wall's near face,
  // then 0.2 m out along the face's normal.
  Vec3 pulledIn() {
    Vec3 C = car->transform().position();
    float face = C.z - 3.8f;
    Vec3 hit = C + (free - C) * ((face - C.z) / (free.z - C.z));
    return hit + Vec3{0, 0, 0.2f};
  }

  Vec3 free;
};

// OccludeRay pulls the rig in front of the nearest hit on the occlusion layers; the query form
// Occluding casts against every layer but the vehicles' (asked with the pull-in off, so that
// the rig stays where the follow step put it).
TEST_F(Occlusion, OnlyASolidObstacleNearestTheVehicleCounts) {
  const struct {
    const char* what;
    std::function<void(Occlusion&)> place;
    bool pulledIn, occluding;
  } cases[] = {
      {"nothing", [](Occlusion&) {}, false, false},
      {"a wall", [](Occlusion& t) { t.wall(); }, true, true},
      {"a trigger before the wall",
       [](Occlusion& t) {
         t.wall();
         t.trigger();
       },
       false, false},
      {"a part of the vehicle with a body of its own before the wall",
       [](Occlusion& t) {
         t.wall();
         t.rack();
       },
       false, false},
      {"a part of the vehicle's own body, the mask taking in the vehicles' layer",
       [](Occlusion& t) {
         t.wall();
         t.rack(false);
         t.cam->occlusionLayerMask = kAllLayers;
       },
       false, true},
      {"a wall on a layer outside the mask",
       [](Occlusion& t) {
         t.wall(9);
         t.cam->occlusionLayerMask = ~(t.vehicleLayer() | layerBit(9));
       },
       false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.place(*this);
    frames(2);
    Vec3 p = rigPlace().position();
    EXPECT_NEAR(distance(p, c.pulledIn ? pulledIn() : free), 0, 0.01f);
    cam->useOcclusion = false;
    frames(1);
    EXPECT_EQ(cam->Occluding(car->transform().position()), c.occluding);

    for (const char* name : {"BarnWall", "GateVolume", "Rack"})
      for (SceneObject* o : world.findAll(name)) o->destroy();
    cam->occlusionLayerMask = ~vehicleLayer();
    cam->useOcclusion = true;
    frames(2);
  }
}

// Parked on a terrain mesh (as the farm's), whose surface the vehicle's origin sits on or a
// few centimetres under, the line to the rig starts at or below the ground: the ground there
// must not count as an obstacle, or the camera would be pulled under the vehicle.
TEST_F(CameraRigTest, TheGroundUnderAVehicleOnATerrainMeshNeverPullsTheRigIn) {
  world.findAll("Ground").front()->destroy();
  SceneObject& terrain = world.createObject("Terrain");
  Mesh flat = MeshBuilder::terrain(
      {400, 400}, 40, 40, [](float, float) { return 0.0f; }, Color::hex(0x7DB65A));
  terrain.addBehaviour<MeshCollider>(flat.positions, flat.indices);
  cam->TPSAutoFocus = false;
  cam->playerCar = vehicle;
  seconds(2);
  int pulledIn = 0;
  for (int i = 0; i < 300; ++i) {
    frames(1);
    if (distance(rigPlace().position(), car->transform().position()) < 5) ++pulledIn;
  }
  EXPECT_EQ(pulledIn, 0);
}

}  // namespace
}  // namespace dv::game
