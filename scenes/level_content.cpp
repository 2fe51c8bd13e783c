#include "scenes/level_content.h"

#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/level/fail_collide.h"
#include "game/level/game_manager.h"
#include "game/level/level_five_script.h"
#include "game/level/level_trigger.h"
#include "game/setpieces/camera_cut.h"
#include "game/setpieces/camera_holder.h"
#include "game/setpieces/crate_glide.h"
#include "game/setpieces/fan_rotate.h"
#include "game/setpieces/fill_level1.h"
#include "game/setpieces/goal_beam.h"
#include "game/setpieces/l3_cam_script.h"
#include "game/setpieces/l8_trigger.h"
#include "game/setpieces/level5_cap.h"
#include "game/setpieces/lift_crate.h"
#include "game/setpieces/pulse_scale.h"
#include "game/setpieces/soundsband.h"
#include "game/setpieces/unload_milk.h"
#include "scenes/arrow_lift.h"
#include "scenes/failure_note.h"
#include "scenes/farm_ground.h"
#include "scenes/farm_terrain.h"
#include "scenes/farmer.h"
#include "scenes/level_layout.h"
#include "scenes/scene_kit.h"
#include "scenes/sounds.h"

namespace dv::farm {

namespace {

using namespace kit::palette;
using game::GameManager;

// A band round the up axis from the circle (r0, at y0) to (r1, at y1), its colour's alpha
// going from a0 to a1: a flat ring on the ground, or an open tube of light.
Mesh band(Vec2 from, Vec2 to, int sides, Color color, float a0, float a1) {
  Mesh m;
  for (int i = 0; i <= sides; ++i) {
    float a = 2 * kPi * i / sides;
    Vec3 dir{std::sin(a), 0, std::cos(a)};
    for (auto [edge, alpha] : {std::pair{from, a0}, std::pair{to, a1}}) {
      m.positions.push_back(dir * edge.x + Vec3{0, edge.y, 0});
      m.normals.push_back(Vec3::up());
      m.colors.push_back({color.r, color.g, color.b, alpha});
      m.uvs.push_back({0, 0});
    }
  }
  for (uint32_t i = 0; i < static_cast<uint32_t>(sides); ++i) {
    uint32_t v = i * 2;
    m.indices.insert(m.indices.end(), {v, v + 1, v + 2, v + 1, v + 3, v + 2});
  }
  m.changed();
  return m;
}

Mesh ringMesh(float inner, float outer, int sides, Color color) {
  return band({inner, 0}, {outer, 0}, sides, color, 1, 1);
}

std::shared_ptr<Material> glowMaterial() {
  static std::shared_ptr<Material> m = [] {
    auto made = Material::make({1, 1, 1}, false);
    made->blended = true;
    made->doubleSided = true;
    return made;
  }();
  return m;
}

SceneObject& unlitMesh(World& w, SceneObject* parent, const char* name, Mesh mesh, Vec3 at,
                       Color tint) {
  SceneObject& o = w.createObject(name, parent);
  o.transform().setLocalPosition(at);
  o.addBehaviour<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), kit::material(tint, false),
                               false);
  return o;
}

// A scene camera, hidden until the finale or a cut shows it; drawn over the player's camera.
SceneObject& sceneCamera(World& w, SceneObject* parent, const char* name, const CameraShot& shot) {
  SceneObject& o = w.createObject(name, parent);
  o.transform().setPosition(shot.position);
  o.transform().lookAt(shot.lookAt);
  auto& cam = o.addBehaviour<Camera>();
  cam.depth = 5;
  cam.fieldOfView = 55;
  o.setActive(false);
  return o;
}

// The farmer's figure that walks into the finale: a still holder where the walk starts,
// facing the goal, and under it the figure that strolls four metres ahead over five seconds.
// Where no first finale camera frames it, the figure carries its own that moves with it: over
// its shoulder as it walks into the goal, or, walking away from a parked vehicle, ahead of it
// looking back at the two.
SceneObject& walkingFigure(World& w, SceneObject* parent, Vec3 at, Vec3 towards, bool ownCamera,
                           bool leavesVehicle) {
  SceneObject& o = w.createObject("WalkDummy", parent);
  o.transform().setPosition(at);
  Vec3 d = towards - at;
  o.transform().setRotation(Quat::lookRotation({d.x, 0, d.z}));
  SceneObject& walker = w.createObject("Walker", &o);
  buildFarmerFigure(w, walker);
  auto clip = std::make_shared<AnimationClip>();
  AnimationTrack walk;
  walk.target = "Walker";
  walk.channels[2] = Curve::linear(0, 0, 5, 4);
  clip->tracks.push_back(walk);
  o.addBehaviour<Animator>().clip = clip;
  if (ownCamera) {
    SceneObject& follow = w.createObject("WalkCam", &walker);
    const Vec3 eye = leavesVehicle ? Vec3{-2.0f, 2.6f, 7.5f} : Vec3{1.6f, 2.4f, -4.2f};
    const Vec3 ahead = leavesVehicle ? Vec3{1.5f, 1.2f, -2.0f} : Vec3{0, 1.0f, 5.0f};
    follow.transform().setLocalPosition(eye);
    follow.transform().setLocalRotation(Quat::lookRotation(ahead - eye));
    auto& cam = follow.addBehaviour<Camera>();
    cam.depth = 5;
    cam.fieldOfView = 55;
  }
  o.setActive(false);
  return o;
}

// The finale hides the driven vehicle; each of its shots shows it again, parked square in the
// ring facing the way it came in, as a still copy that goes with that shot.
void parkedInFinale(World& w, const SceneObject& vehicle, const LevelLayout& l,
                    std::initializer_list<SceneObject*> shots) {
  Vec3 goal = l.route.back();
  Vec3 at{goal.x, surfaceHeight(goal.x, goal.z), goal.z};
  Quat facing = Quat::lookRotation(l.arrival);
  for (SceneObject* shot : shots) {
    if (!shot) continue;
    SceneObject& copy = kit::copyLook(w, vehicle, shot);
    copy.setName("Parked");
    copy.transform().setPosition(at);
    copy.transform().setRotation(facing);
  }
}

// A coin as big as a hand: a darker milled rim round a raised face with a bar struck across
// it, so that it glints as it turns.
Mesh coinMesh() {
  Mesh m;
  kit::part(m, MeshBuilder::cylinder(0.55f, 0.12f, 20, Color::hex(0xC98B17)), {});
  kit::part(m, MeshBuilder::cylinder(0.43f, 0.17f, 20, coinGold), {});
  kit::part(m, MeshBuilder::box({0.12f, 0.2f, 0.4f}, Color::hex(0xFFE27A)), {});
  return m;
}

SceneObject& coin(World& w, SceneObject* parent, Vec3 at) {
  // One mesh for every coin of every level.
  static const auto look = std::make_shared<Mesh>(coinMesh());
  SceneObject& o = w.createObject("Coin", parent);
  o.transform().setLocalPosition(at);
  o.addBehaviour<MeshRenderer>(look, kit::material({1, 1, 1}), false);
  o.transform().setLocalRotation(Quat::euler(0, 0, 90));
  o.setTag("Coin");
  o.addBehaviour<SphereCollider>(0.7f).setTrigger(true);
  auto& spin = o.addBehaviour<game::FanRotate>();
  spin.RotateAxis = game::FanRotate::Axis::X;
  spin.speed = 120;
  return o;
}

Mesh crateMesh() {
  Mesh crate;
  MeshBuilder::append(crate, MeshBuilder::box({0.6f, 0.3f, 0.4f}, Color::hex(0x3A6EA5)),
                      Mat4::translation({0, 0.15f, 0}));
  for (float x : {-0.2f, 0.0f, 0.2f})
    for (float z : {-0.1f, 0.1f})
      MeshBuilder::append(crate, MeshBuilder::cylinder(0.06f, 0.28f, 6, white),
                          Mat4::translation({x, 0.42f, z}));
  return crate;
}

std::vector<SceneObject*> crates(World& w, SceneObject* parent, Vec3 first, int n, float gap) {
  std::vector<SceneObject*> out;
  for (int i = 0; i < n; ++i)
    out.push_back(
        &kit::meshObject(w, parent, "Crate", crateMesh(), first + Vec3{0, 0, -gap * i}, 0));
  return out;
}

// The dairy plant's raised conveyor, its top at the crates' height.
void conveyor(World& w, SceneObject* parent, float x, float z0, float z1) {
  const float top = 59.77f;
  Mesh belt;
  MeshBuilder::append(belt, MeshBuilder::box({1.6f, 0.2f, z1 - z0}, Color::hex(0x4A4F57)),
                      Mat4::translation({0, -0.1f, (z0 + z1) * 0.5f}));
  for (float z = z0 + 1; z < z1; z += 4)
    for (float side : {-0.7f, 0.7f})
      MeshBuilder::append(belt, MeshBuilder::box({0.12f, top - kGroundHeight, 0.12f}, steel),
                          Mat4::translation({side, -(top - kGroundHeight) * 0.5f, z}));
  kit::meshObject(w, parent, "Conveyor", std::move(belt), {x, top, 0});
}

// A level's own overlay (its fade or gauge), shown with `parent`.
SceneObject& levelCanvas(World& w, SceneObject& parent) {
  return ui::canvas(w, "LevelCanvas", 1, &parent).object();
}

// The tanker's milk gauge, draining as it unloads: it shows (and runs) with `shownWith`.
void milkGauge(World& w, SceneObject& shownWith, float startFill) {
  SceneObject& canvas = levelCanvas(w, shownWith);
  Image& back = ui::panel(canvas, "MilkGauge", Layout::at({0, 0.5f}, {40, 80}, {120, 420}));
  Image& fill = ui::image(back.object(), "Milk", Layout::fill(14), Color::hex(0xF4F1EA));
  fill.fillMethod = FillMethod::Vertical;
  fill.cornerRadius = 18;
  fill.setFill(startFill);
  Text& readout =
      ui::text(back.object(), "Percent", Layout::at({0.5f, 0}, {0, -50}, {160, 50}), "100%", 36);
  readout.bold = true;
  readout.outlineWidth = 3;
  auto& gauge = canvas.addBehaviour<game::UnloadMilk>();
  gauge.FillImg = &fill.object();
  gauge.TextObj = &readout;
}

// The bottle filler: a steel cabinet under its milk tank, a row of nozzles over a short belt
// of bottles, and the control panel the farmer starts it from.
Mesh fillingMachine() {
  Mesh m;
  kit::part(m, MeshBuilder::box({3, 1.1f, 2}, steel), {0, 0.55f, 0});
  kit::part(m, MeshBuilder::box({3.1f, 0.08f, 2.1f}, Color::hex(0x7E8791)), {0, 1.12f, 0});
  kit::part(m, MeshBuilder::cylinder(0.8f, 1.2f, 14, plantWhite), {0, 2.3f, -0.3f});
  kit::part(m, MeshBuilder::cone(0.8f, 0.35f, 14, steel), {0, 3.08f, -0.3f});
  kit::part(m, MeshBuilder::box({2.6f, 0.12f, 0.5f}, Color::hex(0x4A4F57)), {0, 1.22f, 0.6f});
  for (float x = -1.0f; x <= 1.01f; x += 0.5f) {
    kit::part(m, MeshBuilder::box({0.08f, 0.5f, 0.08f}, steel), {x, 1.75f, 0.6f});
    kit::part(m, MeshBuilder::cylinder(0.09f, 0.32f, 8, white), {x, 1.44f, 0.6f});
  }
  kit::part(m, MeshBuilder::box({0.7f, 0.5f, 0.12f}, Color::hex(0x3A6EA5)), {1.15f, 0.75f, 1.04f});
  kit::part(m, MeshBuilder::cylinder(0.07f, 0.05f, 8, goalRing), {1.0f, 0.8f, 1.12f}, {90, 0, 0});
  kit::part(m, MeshBuilder::cylinder(0.07f, 0.05f, 8, Color::hex(0xD9534F)), {1.3f, 0.8f, 1.12f},
            {90, 0, 0});
  return m;
}

void plantSetPieces(World& w, SceneObject& root, int level) {
  conveyor(w, &root, 2376.2f, 420, 468);
  if (level == 5) {
    SceneObject& cap = kit::meshObject(
        w, &root, "Bottle Cap", MeshBuilder::cylinder(0.12f, 0.06f, 12, Color::hex(0x3E8E41)),
        {2333.087f, 57.031f, 392});
    kit::meshObject(w, &root, "Filling Machine", fillingMachine(), {2333, kGroundHeight, 384});
    auto& capScript = root.addBehaviour<game::Level5Cap>();
    capScript.bottlecap = &cap;
    capScript.Crate = crates(w, &root, {2374.81f, 59.77f, 430}, 1, 1)[0];
    capScript.Crate2 = crates(w, &root, {2374.81f, 59.77f, 427}, 1, 1)[0];
    auto& move = root.addBehaviour<game::BottlesMove>();
    move.crates = crates(w, &root, {2374.81f, 59.77f, 445}, 3, 0.8f);
    move.crates22 = crates(w, &root, {2377.57f, 59.77f, 446}, 3, 0.8f);
    // The machine hums for a while as the line starts.
    auto& hum = root.addBehaviour<AudioSource>();
    hum.clip = gameSound("MachineHum");
    hum.loop = true;
    hum.volume = 0.5f;
    hum.playOnStart = true;
    root.addBehaviour<game::soundsband>().Machs = &hum;
  }
  if (level == 6) {
    auto& glide = root.addBehaviour<game::BottlesL6>();
    glide.crates = crates(w, &root, {2374.81f, 59.77f, 440}, 4, 0.8f);
    glide.crates22 = crates(w, &root, {2377.57f, 59.77f, 442}, 4, 0.8f);
    glide.crates3 = crates(w, &root, {2377.57f, 59.77f, 425}, 4, 0.8f);
    // The crane at the store room lifts a crate onto the stack.
    SceneObject& base =
        kit::meshObject(w, &root, "Crane Base", MeshBuilder::box({1.2f, 0.4f, 1.2f}, steel),
                        {2368, kGroundHeight + 0.2f, 452});
    Mesh mast = MeshBuilder::box({0.3f, 2.6f, 0.3f}, Color::hex(0xE0823A));
    SceneObject& crane = kit::meshObject(w, &base, "Crane", std::move(mast), {0, 0, -1.846f});
    SceneObject& arm = kit::meshObject(w, &crane, "Arm",
                                       MeshBuilder::box({0.2f, 0.2f, 2.2f}, Color::hex(0xE0823A)),
                                       {0, 1.3f, -0.6f});
    arm.transform().setLocalEulerAngles({10, -2.162f, 0.97f});
    SceneObject& lifted =
        kit::meshObject(w, &crane, "Lifted Crate", crateMesh(), {0.196f, 0, -0.7f});
    auto& lift = root.addBehaviour<game::LiftCrate>();
    lift.Crane = &crane;
    lift.banda = &arm;
    lift.dabba = &lifted;
  }
}

void buildLevel(World& w, GameManager& gm, SceneObject& arrow, int index, const LevelLayout& l) {
  SceneObject& root = w.createObject("Level " + std::to_string(index + 1));
  gm.LevelNumber.push_back(&root);

  SceneObject& start = w.createObject("Start " + std::to_string(index + 1), &root);
  start.transform().setPosition(l.start + Vec3{0, 0.6f, 0});
  start.transform().setRotation(Quat::euler(0, l.startYaw, 0));
  gm.PlayerPositions.push_back(&start);

  // The goal: a glowing ring and a soft beam, and its trigger volume.
  SceneObject& goal = w.createObject("Goal", &root);
  goal.transform().setPosition(l.goal.centre);
  auto& box = goal.addBehaviour<BoxCollider>(l.goal.size);
  box.setTrigger(true);
  float ringRadius = std::max(l.goal.size.x, l.goal.size.z) * 0.5f;
  Vec3 floor{0, -l.goal.size.y * 0.5f + 0.08f, 0};
  // The ring stands on the ground as drawn, which can sit a little off the curve on slopes.
  Vec3 centre = l.goal.centre;
  floor.y = surfaceHeight(centre.x, centre.z) - centre.y + 0.08f;
  SceneObject& ring = unlitMesh(
      w, &goal, "Ring", ringMesh(ringRadius - 0.6f, ringRadius, 40, goalRing), floor, {1, 1, 1});
  Mesh inner = ringMesh(ringRadius * 0.3f, ringRadius * 0.3f + 0.25f, 24, Color::hex(0xB8F5C8));
  kit::part(inner, band({ringRadius, 0}, {ringRadius + 1.6f, 0}, 40, goalRing, 0.55f, 0),
            {0, -0.01f, 0});
  ring.addBehaviour<game::PulseScale>();
  SceneObject& glow = w.createObject("Glow", &goal);
  glow.transform().setLocalPosition(floor + Vec3{0, 0.01f, 0});
  glow.addBehaviour<MeshRenderer>(std::make_shared<Mesh>(std::move(inner)), glowMaterial(), false);
  // The beam: a tall soft tube fading upwards, a paler core inside it.
  Mesh beam = band({ringRadius - 0.3f, 0}, {ringRadius - 0.3f, 14}, 24, goalRing, 0.45f, 0);
  kit::part(
      beam,
      band({ringRadius * 0.55f, 0}, {ringRadius * 0.55f, 22}, 16, Color::hex(0xB8F5C8), 0.3f, 0),
      {});
  SceneObject& beamObject = w.createObject("Beam", &goal);
  beamObject.transform().setLocalPosition(floor);
  beamObject.addBehaviour<MeshRenderer>(std::make_shared<Mesh>(std::move(beam)), glowMaterial(),
                                        false);
  beamObject.addBehaviour<game::GoalBeam>().armedBy = &box;
  goal.addBehaviour<game::ArrowDestination>().Arrow = &arrow;
  auto& trigger = goal.addBehaviour<game::LevelTrigger>();
  trigger.LevelDone = &gm;
  if (l.hasCamOn) trigger.CamOn = &sceneCamera(w, &root, "CamOn", l.camOn);
  trigger.CamEnd = &sceneCamera(w, &root, "CamEnd", l.camEnd);
  trigger.WalkDummy = &walkingFigure(w, &root, l.walkDummy, l.walkTowards, !l.hasCamOn, l.driven);

  auto& script = root.addBehaviour<game::LevelFiveScript>();
  script.Pickuppoints.push_back(&goal);
  // Traffic cones mark the parking place; they go when the job is done.
  Mesh cones;
  for (float side : {-1.0f, 1.0f})
    for (float along : {-1.0f, 1.0f})
      MeshBuilder::append(
          cones, MeshBuilder::cone(0.25f, 0.7f, 8, Color::hex(0xE0823A)),
          Mat4::translation({side * (ringRadius + 0.6f), 0.35f, along * (l.goal.size.z * 0.5f)}));
  script.ParkObject.push_back(
      &kit::meshObject(w, &root, "Park", std::move(cones), l.goal.centre + floor, 0, false));

  // The failure volumes stand outside the level root: the time-out hides the root, and the
  // volumes' own failure sequence must run on. Only the level being played has them.
  SceneObject& hazards = w.createObject("Hazards " + std::to_string(index + 1));
  SceneObject* failMessage = gm.FailLevel ? gm.FailLevel->findChild("FailMessage") : nullptr;
  for (const Volume& v : l.fails) {
    SceneObject& fail = kit::triggerBox(w, &hazards, "Fail", v.centre, v.size);
    fail.addBehaviour<game::FailCollide>();
    auto& note = fail.addBehaviour<FailureNote>();
    note.what = v.what;
    note.message = failMessage ? failMessage->get<Text>() : nullptr;
  }
  hazards.setActive(index == GameManager::currentLevel);
  for (Vec3 p : l.coins) coin(w, &root, p);

  // The levels' own set pieces.
  if (index == 0) {
    root.addBehaviour<game::FillLevel1>();
  }
  if (index == 1) {
    root.addBehaviour<game::FillLevel1>();
    // The unloading shot of the finale shows the gauge draining.
    if (trigger.CamOn) milkGauge(w, *trigger.CamOn, 1.0f);
    // The tanker's first look at the plant, then the player's camera: from behind and above
    // the tanker, on the line from the plant through it, so that both are in the picture.
    Vec3 towardsGoal = Vec3{l.goal.centre.x - l.start.x, 0, l.goal.centre.z - l.start.z};
    float toGoal = towardsGoal.length();
    towardsGoal = towardsGoal / toGoal;
    SceneObject& intro = sceneCamera(
        w, &root, "Intro",
        {l.start - towardsGoal * 14 + Vec3{0, 7, 0}, l.start + towardsGoal * (toGoal * 0.4f)});
    intro.setActive(true);
    // It draws over the player's camera for the first seconds: keep its view short.
    intro.get<Camera>()->farClip = 160;
    auto& cut = root.addBehaviour<game::Cutscript>();
    cut.cam1 = &intro;
    cut.cam2 = gm.vehicleCameraRig;
  }
  if (index == 3) {
    SceneObject& cows =
        sceneCamera(w, &root, "Cows", {l.start + Vec3{-8, 3, 6}, l.start + Vec3{-20, 1, -8}});
    cows.setActive(true);
    SceneObject& canvas = levelCanvas(w, root);
    Image& fade = ui::image(canvas, "Fadeimg", Layout::fill(), Color::hex(0x0E1116, 0.85f));
    fade.object().setActive(false);
    auto& cut = root.addBehaviour<game::L3CamScript>();
    cut.Cam1 = &cows;
    cut.Cam2 = gm.CamCharacterl;
    cut.Fadeimg = &fade.object();
  }
  if (index == 5 || index == 6) plantSetPieces(w, root, index);
  if (index == 8) {
    // A neighbour's cart parked by the road drives off once the pickup passes.
    Vec3 by{2300, terrainHeight(2300, 540), 540};
    SceneObject& cart = kit::meshObject(w, &root, "Cart", MeshBuilder::box({1.8f, 1.2f, 3}, wood),
                                        by + Vec3{0, 0.8f, 0});
    SceneObject& passing =
        kit::triggerBox(w, &root, "Cart Trigger", {2290, by.y + 2, 540}, {10, 4, 6});
    passing.addBehaviour<game::L8Trigger>().Gaari = &cart;
  }
  // The finale's last shot cuts to a closer camera after a moment.
  if (trigger.CamEnd) {
    auto& last = trigger.CamEnd->addBehaviour<game::LASTSCRIPT>();
    last.cam1 = trigger.CamEnd;
    last.cam2 = &sceneCamera(w, &root, "CamEnd Close", l.camClose);
    // Once the close-up is on, a drag turns it about the goal and the wheel draws it nearer:
    // the player can look round the finished job while the panel comes up.
    auto& orbit = last.cam2->addBehaviour<game::CameraHolder>();
    orbit.Holder = &goal;
    orbit.currDistance = distance(l.camClose.position, l.goal.centre);
  }
  if (const SceneObject* vehicle = gm.vehicleOf(index)) {
    SceneObject* close = trigger.CamEnd ? trigger.CamEnd->get<game::LASTSCRIPT>()->cam2 : nullptr;
    parkedInFinale(w, *vehicle, l, {trigger.WalkDummy, trigger.CamEnd, close});
  }
  root.setActive(false);
}

// The flat arrow's outline, pointing along +z, grown by `g` on every side.
std::pair<std::vector<Vec2>, std::vector<Vec2>> arrowOutline(float g) {
  return {{{-0.2f - g, -0.75f - g}, {0.2f + g, -0.75f - g}, {0.2f + g, 0.02f}, {-0.2f - g, 0.02f}},
          {{-0.55f - g * 1.6f, 0}, {0.55f + g * 1.6f, 0}, {0, 0.75f + g * 1.8f}}};
}

// A flat arrow lying in its own x-z plane, gold on both faces over a dark rim that stands out
// round its edge: whichever face the camera sees, it sees the arrow's outline drawn.
void flatArrow(Mesh& into, Vec3 degrees, Vec3 scale, Color face, Color sides, Color rim) {
  Mesh flat;
  auto [shaft, head] = arrowOutline(0);
  for (const auto* piece : {&shaft, &head}) {
    Mesh slab = kit::extrude(*piece, 0.09f, face, sides);
    kit::part(flat, slab, {0, 0.01f, 0});
    kit::part(flat, slab, {0, -0.01f, 0}, {0, 0, 180});  // the same face, turned downwards
  }
  auto [shaftRim, headRim] = arrowOutline(0.07f);
  kit::part(flat, kit::extrude(shaftRim, 0.05f, rim, rim), {0, -0.025f, 0});
  kit::part(flat, kit::extrude(headRim, 0.05f, rim, rim), {0, -0.025f, 0});
  kit::part(into, flat, {}, degrees, scale);
}

}  // namespace

SceneObject& buildGuidanceArrow(World& w) {
  // Two flat arrows crossed along one line, one lying and one standing: from behind, above and
  // below the lying one reads, from the side the standing one does, whichever way the path
  // bends. Head-on a cone at the tip, pale at its point and darker at its base, shows the point
  // coming at the camera in the middle of the cross. Unlit, so that it stays bright whichever
  // way it turns against the sun.
  const Color top = coinGold, sides = Color::hex(0xE0823A), rim = Color::hex(0x7A3414);
  Mesh arrow;
  flatArrow(arrow, {}, Vec3::one(), top, sides, rim);
  flatArrow(arrow, {0, 0, 90}, {0.75f, 1, 1}, top, sides, rim);
  // Round shapes stand along y: laid down, y runs forward.
  const float coneHeight = 0.7f;
  Mesh cone = MeshBuilder::cone(0.26f, coneHeight, 12, top);
  for (size_t i = 0; i < cone.positions.size(); ++i)
    cone.colors[i] = lerp(rim, Color::hex(0xFFF4C2), cone.positions[i].y / coneHeight + 0.5f);
  cone.changed();
  MeshBuilder::append(arrow, cone, Mat4::trs({0, 0, 0.65f}, Quat::euler(90, 0, 0), Vec3::one()));
  SceneObject& o = w.createObject("ArrowPointer");
  SceneObject& shapeObject = w.createObject("Shape", &o);
  // Tipped towards the camera behind the player, so that it sees the top and its outline.
  shapeObject.transform().setLocalRotation(Quat::euler(-30, 0, 0));
  shapeObject.addBehaviour<MeshRenderer>(std::make_shared<Mesh>(std::move(arrow)),
                                         kit::material({1, 1, 1}, false), false);
  shapeObject.addBehaviour<ArrowLift>();
  return o;
}

void buildLevels(World& w, GameManager& gm, SceneObject& arrow) {
  const auto& layouts = levelLayouts();
  for (int i = 0; i < static_cast<int>(layouts.size()); ++i) {
    gm.Starttext.push_back(layouts[i].task);
    buildLevel(w, gm, arrow, i, layouts[i]);
  }
}

}  // namespace dv::farm
