/*
 * Assembles each cow from boxes as two objects: a body with a collider under the still root, and a
 * head under the moving root that an animator turns. One random sequence passes through the whole
 * herd and decides patches, head colour and grazing times. Its seed is fixed, so the herd comes
 * out the same in each run, but adding a cow or a draw changes the cows built after it.
 */
#include "scenes/farm_animals.h"

#include <memory>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_builder.h"
#include "engine/tween/animator.h"
#include "scenes/farm_ground.h"
#include "scenes/scene_kit.h"

namespace dv::farm {

namespace {

using namespace kit::palette;
using kit::part;

constexpr Color kMuzzle = Color::hex(0xE3A99B);
constexpr float kNeckHeight = 1.3f, kNeckForward = 0.8f;

// A cow standing on y = 0 facing +z, without its head: about 1.6 m of body, 1.45 m high.
Mesh cowBody(kit::Scatter& rnd) {
  Mesh m;
  part(m, MeshBuilder::box({0.9f, 0.8f, 1.6f}, cowWhite), {0, 1.05f, 0});
  // Patches stand a little proud of the hide; a saddle patch also covers the back.
  int patches = 2 + static_cast<int>(rnd.next() * 2);
  for (int i = 0; i < patches; ++i) {
    float len = rnd.range(0.35f, 0.6f);
    // The margin of half a length keeps the patch on the body: at length 0.6 the centre stays
    // within 0.45 of the middle, so the ends reach 0.75 at most, short of the hide's 0.8.
    float z = rnd.range(-0.75f + len * 0.5f, 0.75f - len * 0.5f);
    if (rnd.next() < 0.5f)
      part(m, MeshBuilder::box({0.94f, 0.45f, len}, cowPatch), {0, 1.255f, z});
    else
      part(m, MeshBuilder::box({0.94f, 0.35f, len}, cowPatch), {0, rnd.range(0.9f, 1.1f), z});
  }
  for (float x : {-0.28f, 0.28f})
    for (float z : {-0.62f, 0.62f}) {
      // Legs span 0.10 to 0.68, running into the belly at 0.65 and into the hooves, which end at
      // 0.12, so that no gap shows.
      part(m, MeshBuilder::box({0.18f, 0.58f, 0.18f}, cowWhite), {x, 0.39f, z});
      part(m, MeshBuilder::box({0.2f, 0.12f, 0.2f}, cowPatch), {x, 0.06f, z});
    }
  part(m, MeshBuilder::box({0.36f, 0.16f, 0.36f}, kMuzzle), {0, 0.6f, -0.42f});
  part(m, MeshBuilder::box({0.06f, 0.7f, 0.06f}, cowWhite), {0, 1.05f, -0.83f});
  part(m, MeshBuilder::box({0.1f, 0.16f, 0.1f}, cowPatch), {0, 0.66f, -0.83f});
  return m;
}

// The head from the neck forward (+z), the pivot at the neck.
Mesh cowHead(bool dark) {
  Mesh m;
  Color hide = dark ? cowPatch : cowWhite;
  part(m, MeshBuilder::box({0.4f, 0.45f, 0.4f}, cowWhite), {0, -0.05f, 0.1f});
  part(m, MeshBuilder::box({0.42f, 0.45f, 0.5f}, hide), {0, -0.08f, 0.5f});
  part(m, MeshBuilder::box({0.36f, 0.24f, 0.2f}, kMuzzle), {0, -0.2f, 0.82f});
  for (float side : {-1.0f, 1.0f}) {
    part(m, MeshBuilder::box({0.22f, 0.07f, 0.12f}, hide), {side * 0.3f, 0.08f, 0.38f},
         {0, 0, side * -15});
    part(m, MeshBuilder::box({0.06f, 0.14f, 0.06f}, trim), {side * 0.13f, 0.2f, 0.4f});
  }
  return m;
}

// Grazing: the head goes down, stays, comes up and looks about.
std::shared_ptr<AnimationClip> grazing(kit::Scatter& rnd) {
  float wait = rnd.range(0.5f, 3.0f), down = rnd.range(2.5f, 5.0f), look = rnd.range(2, 4);
  // Each time builds on the one before, which keeps the keys in order. With wait 1, down 3 and
  // look 3 they are 1, 1.9, 4.9, 5.8 and 8.8 seconds.
  float t1 = wait, t2 = t1 + 0.9f, t3 = t2 + down, t4 = t3 + 0.9f, t5 = t4 + look;
  float dip = rnd.range(35, 48), turn = rnd.range(12, 25) * (rnd.next() < 0.5f ? -1 : 1);
  AnimationTrack head;
  head.property = AnimationTrack::Property::LocalRotation;
  head.channels[0] = Curve{{0, 0}, {t1, 0}, {t2, dip}, {t3, dip}, {t4, 0}, {t5, 0}};
  // The turn takes 0.8 s and the return 0.6 s, so look has to stay above 1.4 s or these keys would
  // cross; its minimum is 2. Both curves start and end at 0, so the loop joins without a jump.
  head.channels[1] = Curve{{0, 0}, {t4, 0}, {t4 + 0.8f, turn}, {t5 - 0.6f, turn}, {t5, 0}};
  auto clip = std::make_shared<AnimationClip>();
  clip->tracks.push_back(head);
  clip->loop = true;
  return clip;
}

void cow(World& w, SceneObject& still, SceneObject& moving, Vec2 at, float yaw, kit::Scatter& rnd) {
  // The second component of `at` is the world's z.
  Vec3 ground{at.x, surfaceHeight(at.x, at.y), at.y};
  SceneObject& body = kit::meshObject(w, &still, "Cow", cowBody(rnd), ground, yaw);
  body.addBehaviour<BoxCollider>(Vec3{1.0f, 1.5f, 2.4f}, Vec3{0, 0.75f, 0.1f});
  // The neck carries the cow's place and yaw because the animator writes the head's own local
  // rotation and would overwrite a yaw stored there.
  SceneObject& neck = w.createObject("Cow Neck", &moving);
  neck.transform().setLocalPosition(ground);
  neck.transform().setLocalRotation(Quat::euler(0, yaw, 0));
  SceneObject& head = kit::meshObject(w, &neck, "Cow Head", cowHead(rnd.next() < 0.35f),
                                      {0, kNeckHeight, kNeckForward});
  head.addBehaviour<Animator>().clip = grazing(rnd);
}

}  // namespace

void buildCows(World& w, SceneObject& still, SceneObject& moving) {
  kit::Scatter rnd{777};
  // In the shed's stalls, heads through the rails to the feed passages.
  for (float x : {2183.0f, 2191.0f, 2203.0f}) cow(w, still, moving, {x, 354.8f}, 180, rnd);
  // Facing +z, the neck pivot lies at 369.2 + 0.8 = 370.0 and the muzzle ends 0.92 further on,
  // past the rail at 370.5.
  for (float x : {2179.0f, 2195.0f, 2207.0f}) cow(w, still, moving, {x, 369.2f}, 0, rnd);
  // Out in the paddock.
  const struct {
    Vec2 at;
    float yaw;
  } paddock[] = {{{2186, 318}, 30},
                 {{2197, 327}, 200},
                 {{2207, 312}, 110},
                 {{2190, 333}, 290},
                 {{2204, 334}, 160}};
  for (const auto& c : paddock) cow(w, still, moving, c.at, c.yaw, rnd);
}

}  // namespace dv::farm
